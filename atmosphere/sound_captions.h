#pragma once
// Captions for the sounds that matter: with "Captions" on (PreferenceStore, int 0/1, off when
// absent), a line at the bottom of the screen names the last such sound heard and the side it came
// from (left, right, behind, ahead), in the current language, for a few seconds of real time.
// Which sounds carry a caption, and by which term, is data: the captions list of the template.
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

struct SoundCaption {
  MURK_RECORD(SoundCaption)
  MURK_FIELD(std::string, clip);
  MURK_FIELD(std::string, term);
  // Steps: the player's own are not worth a line, only someone else's.
  MURK_FIELD(bool, notFromListener) = false;
};

class SoundCaptions : public engine::Component {
  MURK_COMPONENT(SoundCaptions, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, captionLine);  // shown while a caption lasts
  MURK_FIELD(engine::Ref<engine::Text>, captionText);
  MURK_FIELD(float, showTime) = 3;
  MURK_FIELD(std::vector<SoundCaption>, captions);

  static constexpr const char* kKey = "Captions";
  // Within this many metres a sound comes from no side.
  static constexpr float kNoSideWithin = 0.5f;

  enum class Side { None, Left, Right, Behind, Ahead };
  // Where a point lies for a listener at `from` facing along its rotation.
  static Side SideOf(engine::Vec3 from, engine::Quat rotation, engine::Vec3 point);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Heard(const engine::AudioSystem::SoundStarted& sound);

 private:
  void Hide();
  int listener_ = 0;
  float remaining_ = 0;
};
