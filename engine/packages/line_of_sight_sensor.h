#pragma once
// A sight cone for monsters: every frame it lists the objects it can see, nearest first. An object is
// seen when it carries one of the sensor's tags, sits on one of its detected layers, has a live,
// enabled collider reaching into range, lies inside the field of view, and no blocking collider stands
// on the straight line from the sensor to it. An object that changes tag or layer, or switches its
// collider off (a player hiding in a locker), drops out of the list at the next refresh.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Collider;

class LineOfSightSensor : public Component {
  MURK_COMPONENT(LineOfSightSensor, Component)
 public:
  MURK_FIELD(float, range) = 15;
  MURK_FIELD(float, fieldOfView) = 110;       // whole angle of the cone, degrees, around forward
  MURK_FIELD(std::vector<std::string>, detectsTags);  // empty: any tag
  MURK_FIELD(LayerMask, detectsOnLayers);
  MURK_FIELD(LayerMask, blocksLineOfSight);  // what hides an object (walls, doors)
  MURK_FIELD(Vec3, eyeOffset);               // the eye, in the sensor object's space
  // What the last refresh saw, nearest first; read by the game and the runner.
  MURK_FIELD(std::vector<Ref<GameObject>>, detected);
  MURK_FIELD(int, detectedCount) = 0;

  // Looks again now; the frame loop calls it once a frame.
  void Pulse();
  MURK_OP(Pulse)
  // The live objects of the last refresh (destroyed ones are left out).
  std::vector<GameObject*> GetDetected() const;
  bool IsDetected(const GameObject* go) const;

  Vec3 EyePosition() const;
  void Update() override;
  void OnDisable() override;

 private:
  bool Wanted(const GameObject* go) const;
  bool InView(Vec3 eye, Vec3 point) const;
  bool LineClear(Vec3 eye, Vec3 point, const GameObject* target) const;
};

}  // namespace engine
