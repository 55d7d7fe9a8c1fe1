#pragma once
// The dark halls' levers: each can be pulled down once, which lights its lamp; when every lever of
// the level is down, the locked door unlocks.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class Lever : public engine::Component {
  MURK_COMPONENT(Lever, engine::Component)
 public:
  // Levers lowered and levers present in this visit of the level (the first lever of a newly
  // loaded level starts them again).
  static int Lowered;
  static int totalLevers;

  MURK_FIELD(engine::Ref<engine::GameObject>, IndicatorLight);
  MURK_FIELD(engine::MaterialRef, newMaterial);
  MURK_FIELD(engine::Ref<engine::GameObject>, LockedDoor);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, pickUP);
  MURK_FIELD(engine::Ref<engine::Animator>, doorAnimator);
  MURK_FIELD(bool, isLowered) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioLever);

  void LeverLower();
  MURK_OP(LeverLower)
  int LoweredCount() const { return Lowered; }
  MURK_OP(LoweredCount)
  int TotalLevers() const { return totalLevers; }
  MURK_OP(TotalLevers)

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FindPartners();
  static int countedScene_;
};

// Marks the scene object that holds the lever puzzle; it has no behaviour of its own.
class LeverPuzzle : public engine::Component {
  MURK_COMPONENT(LeverPuzzle, engine::Component)
};
