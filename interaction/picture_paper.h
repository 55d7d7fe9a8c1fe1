#pragma once
// A picture paper in a level: tapped, it flies to the player's eyes, is read (its clip and a
// rustle), applies its effect to the level and, once in the corner, counts towards the picture goal.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_assets.h"
#include "play/picture_paper_effect.h"

class PicturePaper : public engine::Component {
  MURK_COMPONENT(PicturePaper, engine::Component)
 public:
  using effectType = PicturePaperEffect::effectType;

  MURK_FIELD(effectType, m_pictureEffectType) = PicturePaperEffect::Null;
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, m_paperAnimation);
  MURK_FIELD(int32_t, pictureLayer) = 0;
  MURK_FIELD(std::string, m_idleAnimationName);
  MURK_FIELD(std::string, m_showAnimationName);
  MURK_FIELD(std::string, m_readAnimationName);
  MURK_FIELD(engine::AudioClipRef, m_pickupSound);
  MURK_FIELD(std::vector<engine::AudioClipRef>, m_readSound);
  MURK_FIELD(engine::SpriteRef, m_pictureIconUI);

  void ShowPaper();
  MURK_OP(ShowPaper)
  void ReadPaper();
  MURK_OP(ReadPaper)

  void Awake() override;

 private:
  void PlayClip(const std::string& name);
};

// Marks the object that opens the security-camera view when tapped.
class SecurityComputer : public engine::Component {
  MURK_COMPONENT(SecurityComputer, engine::Component)
};
