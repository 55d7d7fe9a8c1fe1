/*
 * Decides whether to ask the player for a rating and delivers the answer. Awake counts the launch,
 * Show checks the stored count and flags, and every answer ends in Choose, from a dialog button or
 * from Update. The session count and the rated flag persist in PreferenceStore; the two launch
 * flags are shared by all instances.
 */
#include "engine/device/rate_prompt.h"

#include "engine/base/log.h"
#include "engine/device/device_panels.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

namespace engine {

MURK_REGISTER(RatePrompt)

namespace {

constexpr const char* kSessionsKey = "RatePrompt.Sessions";
constexpr const char* kRatedKey = "RatePrompt.Rated";
bool countedThisLaunch = false;
bool askedThisLaunch = false;

}  // namespace

int RatePrompt::Sessions() { return PreferenceStore::GetInt(kSessionsKey); }

void RatePrompt::NewLaunch() {
  countedThisLaunch = false;
  askedThisLaunch = false;
}

void RatePrompt::Awake() {
  // Several prompts, or one created again, still count as one launch.
  if (countedThisLaunch) return;
  countedThisLaunch = true;
  PreferenceStore::SetInt(kSessionsKey, PreferenceStore::GetInt(kSessionsKey) + 1);
  PreferenceStore::Save();
}

bool RatePrompt::Show(bool force) {
  if (showing) return false;
  if (!force) {
    // With minSessions at 2, the first launch reads 1 and is refused; the second reads 2 and
    // passes.
    if (PreferenceStore::GetInt(kRatedKey) != 0 || askedThisLaunch || Sessions() < minSessions) return false;
  }
  askedThisLaunch = true;
  showing = true;
  ++promptsShown;
  if (!dialogs) {
    pendingHeadless_ = true;
    return true;
  }
  Ref<RatePrompt> self(this);
  dialog_ = DevicePanels::OpenDialog({"RatePrompt", title, body, {rateLabel, laterLabel}}, [self](int i) {
    if (RatePrompt* p = self.Get()) p->Choose(i == 0 ? Answer::Rate : Answer::Later);
  });
  return true;
}

void RatePrompt::Choose(Answer answer) {
  if (!showing) return;
  // Cleared before the rest so that a second answer to the same prompt stops at the check above.
  showing = false;
  DevicePanels::Close(dialog_);
  if (answer == Answer::Rate) {
    PreferenceStore::SetInt(kRatedKey, 1);
    PreferenceStore::Save();
  }
  Log::Message("Rate prompt: the player chose {}", answer == Answer::Rate ? "to rate" : "later");
  if (onAnswered) onAnswered(answer);
}

void RatePrompt::Update() {
  if (!pendingHeadless_) return;
  pendingHeadless_ = false;
  Choose(scriptedAnswer);
}

void RatePrompt::OnDestroy() { DevicePanels::Close(dialog_); }

}  // namespace engine
