/*
 * Runs a key row as a small state machine: Listen arms it, Update scans the known keys while it
 * listens, and Bind changes the engine's bindings and stores the result. ApplyStored replays the
 * stored keys into the bindings, and ResetAll clears both. The bindings are shared between rows,
 * so an idle row keeps refreshing its label.
 */
#include "menus/key_bind_button.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/key_names.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"

MURK_REGISTER(KeyBindButton)

using engine::PreferenceStore;

namespace {
bool IsAction(std::string_view action) {
  return std::find(KeyBindButton::kActions.begin(), KeyBindButton::kActions.end(), action) !=
         KeyBindButton::kActions.end();
}
}  // namespace

bool KeyBindButton::Bind(std::string_view action, std::string_view key) {
  if (!IsAction(action) || !engine::IsKnownKey(key) || key == "Escape" || key == "Mouse0") return false;
  std::string old(engine::PrimaryKey(action));
  if (old == key) return true;
  // With Run on X and Crouch on Y, Bind("Run", "Y") first puts Crouch on X, then Run on Y. Both
  // sides are stored, so ApplyStored can replay them without swapping.
  for (std::string_view other : kActions)
    if (other != action && engine::PrimaryKey(other) == key) {
      engine::RebindPrimaryKey(other, old);
      PreferenceStore::SetString(StoreKey(other), old);
    }
  engine::RebindPrimaryKey(action, key);
  PreferenceStore::SetString(StoreKey(action), key);
  PreferenceStore::Save();
  return true;
}

void KeyBindButton::ApplyStored() {
  for (std::string_view action : kActions) {
    std::string key = StoreKey(action);
    if (!PreferenceStore::HasKey(key)) continue;
    std::string stored = PreferenceStore::GetString(key);
    if (stored == "Escape" || stored == "Mouse0" || !engine::RebindPrimaryKey(action, stored))
      engine::Log::Warning("Keys: '{}' for {} is no key the game can use; it keeps {}", stored, action,
                           engine::PrimaryKey(action));
  }
}

void KeyBindButton::ResetAll() {
  engine::ResetKeyBindings();
  for (std::string_view action : kActions) PreferenceStore::DeleteKey(StoreKey(action));
  PreferenceStore::Save();
}

bool KeyBindButton::Busy() const { return listening || engine::Time::frameCount() == endedFrame_; }

void KeyBindButton::Listen() {
  // The key that just ended a listen may also press the row (Return submits it): not again.
  if (listening || engine::Time::frameCount() == endedFrame_) return;
  listening = true;
  armedFrames_ = 1;
  Show();
}

void KeyBindButton::Show() {
  if (engine::Text* t = keyText.Get()) t->SetText(listening ? waitingText : std::string(engine::PrimaryKey(action)));
}

void KeyBindButton::Update() {
  if (!listening) {
    Show();  // another row may have taken this one's key
    return;
  }
  // Listen sets the count to 1, so the first Update here only lowers it to 0 and the scan begins
  // with the next one.
  if (armedFrames_ > 0) {
    --armedFrames_;
    return;
  }
  for (const std::string& key : engine::KnownKeys()) {
    // Mouse0 is passed over and the row goes on listening. Any other key ends the listen, even
    // Escape or one that Bind refuses, and the old binding then stays.
    if (!engine::Input::GetKeyDown(key) || key == "Mouse0") continue;
    if (key != "Escape" && !Bind(action, key)) engine::Log::Warning("Keys: {} cannot take {}", action, key);
    listening = false;
    endedFrame_ = engine::Time::frameCount();
    Show();
    return;
  }
}
