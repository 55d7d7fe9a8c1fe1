#pragma once
// Plays named clips on its object: play and cross-fade by name, speed, stop, is-playing.
// A clip plays for its length divided by the speed, unless it loops; its keyframes drive the local
// pose of this object and of the parts its tracks name, and its events call operations by name on the
// components of this object (or of a part) as their times pass.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/game_object.h"

namespace engine {

class AnimationPlayer : public Component {
  MURK_COMPONENT(AnimationPlayer, Component)
 public:
  MURK_FIELD(std::vector<AnimationClip>, clips);
  MURK_FIELD(std::string, clip);  // played when enabled if playAutomatically
  MURK_FIELD(bool, playAutomatically) = true;
  MURK_FIELD(float, speed) = 1;
  // Playback, written by the player.
  MURK_FIELD(std::string, currentClip);
  MURK_FIELD(float, time) = 0;
  MURK_FIELD(bool, playing) = false;
  MURK_FIELD(std::string, fadingClip);  // fading out during a cross-fade
  MURK_FIELD(float, fadeWeight) = 1;    // weight of currentClip, 0..1

  // Starts the clip from its beginning (its end at a negative speed). False, logged, for an unknown name.
  bool Play(const std::string& name);
  MURK_OP_SIG(Play, bool (Self::*)(const std::string&))
  bool Play();  // the default clip
  // Switches to the clip at once and fades the old one out over fadeLength seconds.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  MURK_OP_SIG(Stop, void (Self::*)())
  void Stop(const std::string& name);
  bool IsPlaying() const;
  MURK_OP_SIG(IsPlaying, bool (Self::*)() const)
  bool IsPlaying(const std::string& name) const;
  const AnimationClip* GetClip(const std::string& name) const;
  float ClipLength(const std::string& name) const;  // 0 when unknown
  void AddClip(AnimationClip c);

  // Advances playback by dt game seconds; the animation system calls it every frame.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin(const AnimationClip& c);
  // Fires the events in the open-closed span (from, to] (or [to, from) backwards); false if playback changed.
  bool FireEvents(const AnimationClip& c, float from, float to);
  void ApplyPose();
  float fadeLength_ = 0, fadeElapsed_ = 0, fadingTime_ = 0;
  int playId_ = 0;
  bool atStart_ = false;
};

}  // namespace engine
