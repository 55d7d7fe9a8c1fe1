#pragma once
// The small pieces level designers stage scares with: monsters revealed on a timer, a monster that
// ducks away once seen, a tagged volume relaying its events, bystanders that react while an enemy
// is near, a call that brings every stalker over, a noisy loose object, a one-shot scary noise and
// something that falls when the player walks in.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class monsteractive : public engine::Component {
  MURK_COMPONENT(monsteractive, engine::Component)
 public:
  static constexpr float kFirstDelay = 10;
  static constexpr float kSecondDelay = 60;  // after the first

  MURK_FIELD(engine::Ref<engine::GameObject>, monster1);
  MURK_FIELD(engine::Ref<engine::GameObject>, monster2);

  engine::Task Reveal();
  MURK_OP(Reveal)

  void Start() override;
};

class MonsterEventHandler : public engine::Component {
  MURK_COMPONENT(MonsterEventHandler, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::MeshRenderer>, monster);
  MURK_FIELD(engine::Ref<engine::Animator>, animationscare);

  void Update() override;
};

class MonsterTrigger : public engine::Component {
  MURK_COMPONENT(MonsterTrigger, engine::Component)
 public:
  MURK_FIELD(std::string, otherTagName);
  MURK_FIELD(engine::EventList, onTriggerEnter);
  MURK_FIELD(engine::EventList, onTriggerExit);
  MURK_FIELD(engine::EventList, onTriggerStay);

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  bool Counts(const engine::Collider* other) const;
};

class EnemyReactionTrigger : public engine::Component {
  MURK_COMPONENT(EnemyReactionTrigger, engine::Component)
 public:
  MURK_FIELD(std::vector<engine::Ref<engine::AnimationPlayer>>, m_reactor);
  MURK_FIELD(std::string, m_idleAnimationName);
  MURK_FIELD(std::string, m_reactionAnimationName);
  MURK_FIELD(engine::AudioClipRef, m_reactionSound);
  MURK_FIELD(engine::Ref<engine::AudioSource>, m_AS);
  MURK_FIELD(float, m_animationFade) = 0.3f;
  MURK_FIELD(bool, m_enemyHere) = false;
  MURK_FIELD(int, state) = 0;  // 0 idle, 1 reacting

  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FadeAll(const std::string& clip);
};

class EnemyCall : public engine::Component {
  MURK_COMPONENT(EnemyCall, engine::Component)
 public:
  // Every object tagged "Enemy" when this was created; only the stalkers among them answer.
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, enemy);

  // Returns how many stalkers were called.
  int CallEnemy();
  MURK_OP(CallEnemy)

  void Awake() override;
};

class CollideEvent : public engine::Component {
  MURK_COMPONENT(CollideEvent, engine::Component)
 public:
  static constexpr float kKnockSpeed = 2;  // metres a second; softer contacts are silent

  MURK_FIELD(engine::AudioClipRef, collideSound);
  MURK_FIELD(int, knocks) = 0;  // loud contacts heard, for scripts and tests

  void OnCollisionEnter(const engine::Collision& collision) override;
};

class SCARE : public engine::Component {
  MURK_COMPONENT(SCARE, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

class Fal : public engine::Component {
  MURK_COMPONENT(Fal, engine::Component)
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::AudioSource> audioSource_;
};
