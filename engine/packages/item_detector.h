#pragma once
// The item detector: while its object is on it scans for marked things (papers, items, exits)
// within reach of the main camera and shows a screen marker for each, held at the screen's edge
// when the thing is off screen or behind, and a compass heading. The markers are widgets it makes
// under its own rectangle and reuses.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace engine {

// A thing the detector finds; its colour is its marker's.
class DetectableItem : public Component {
  MURK_COMPONENT(DetectableItem, Component)
 public:
  MURK_FIELD(std::string, kind) = "item";
  MURK_FIELD(Color, markerColor) = Color{1, 0.85f, 0.3f, 1};
};

class ItemDetector : public Component {
  MURK_COMPONENT(ItemDetector, Component)
 public:
  MURK_FIELD(float, scanRange) = 60;
  MURK_FIELD(float, markerSize) = 22;
  MURK_FIELD(float, edgeMargin) = 36;  // pixels kept between an edge marker and the screen's edge
  MURK_FIELD(Ref<Text>, compass);

  struct Mark {
    Ref<DetectableItem> item;
    Vec2 screen;       // pixels, origin at the bottom left
    bool onScreen = false;
    float distance = 0;
  };
  const std::vector<Mark>& marks() const { return marks_; }
  // The compass text for a view direction: the nearest of eight points and the bearing, 0 = +z.
  static std::string Heading(Vec3 forward);

  void Scan();
  MURK_OP(Scan)

  void Update() override;
  void OnDisable() override;

 private:
  void ShowMarkers();
  std::vector<Mark> marks_;
  std::vector<Ref<GameObject>> markerPool_;
};

}  // namespace engine
