#pragma once
// A light zone of the pool halls: walking in fades its light up to full (or down to dark) over two
// seconds.
#include "engine/render/light.h"
#include "engine/scene/game_object.h"

class PoolroomsLight : public engine::Component {
  MURK_COMPONENT(PoolroomsLight, engine::Component)
 public:
  static constexpr float kFadeTime = 2.f;

  MURK_FIELD(engine::Ref<engine::Light>, poolroomLight);
  MURK_FIELD(bool, setOn) = false;  // true: this zone lights the pool; false: it darkens it

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task Fade(float target);
};
