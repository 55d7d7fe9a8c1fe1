#pragma once
// One row of the key list in the settings: shows the key an action is on and, once pressed,
// takes the next key the player presses as its new key ("Escape" gives up). The keys are kept as
// "Key <action>" in the preferences and put in force at every start.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class KeyBindButton : public engine::Component {
  MURK_COMPONENT(KeyBindButton, engine::Component)
 public:
  // What a player may move: the four walking directions and the actions of play.
  static constexpr std::array<std::string_view, 9> kActions = {
      "Vertical+", "Vertical-", "Horizontal-", "Horizontal+", "Run", "Crouch", "Interact", "Flashlight", "Inventory"};

  MURK_FIELD(std::string, action);
  MURK_FIELD(engine::Ref<engine::Text>, keyText);
  MURK_FIELD(std::string, waitingText) = "...";  // shown while it listens
  MURK_FIELD(bool, listening) = false;

  void Listen();
  MURK_OP(Listen)
  // Gives the action this key; the action that had it takes this one's old key, so no key
  // drives two actions and none is left without. False for an unknown action or key, and for
  // Escape (pause and back).
  static bool Bind(std::string_view action, std::string_view key);
  static void ApplyStored();
  static void ResetAll();
  static std::string StoreKey(std::string_view action) { return "Key " + std::string(action); }

  // Listening, or it took a key this frame: that key is not the menu's.
  bool Busy() const;

  void OnEnable() override { Show(); }
  void Update() override;

 private:
  void Show();
  int armedFrames_ = 0;  // the press that started listening is not the new key
  int64_t endedFrame_ = -1;
};
