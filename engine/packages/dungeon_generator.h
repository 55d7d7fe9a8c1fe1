#pragma once
// The dungeon generator's run-time component: builds a fresh layout of its tile set into its scene
// (the scene's level geometry, so it is drawn, solid and walkable), creates the tiles' marker objects
// and templates under its object, and reports each stage of the work to its listeners.
#include <functional>
#include <memory>
#include <string>

#include "engine/packages/dungeon_layout.h"
#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(GenerationStatus, NotStarted, PreProcessing, TileInjection, MainPath, Branching, PostProcessing, Complete,
          Failed)

class DungeonGenerator : public Component {
  MURK_COMPONENT(DungeonGenerator, Component)
 public:
  MURK_FIELD(std::string, tileSet) = "dungeon/level0_tiles.json";  // under content/
  MURK_FIELD(int, seed) = 0;         // 0: a new seed from the game's random generator every time
  MURK_FIELD(int, tileCount) = 40;
  MURK_FIELD(std::string, wallLayer) = "Wall";  // the layer of the walls' colliders; empty: Default
  MURK_FIELD(bool, generateOnStart) = false;
  MURK_FIELD(int, lastSeed) = 0;     // the seed of the layout now built

  // Builds a new layout, replacing the previous one. Runs to the end before it returns; the walkable
  // mesh is baked last, after the listeners have heard Complete and placed their obstacles.
  void Generate();
  MURK_OP(Generate)

  using StatusHandler = std::function<void(DungeonGenerator*, GenerationStatus)>;
  int OnGenerationStatusChanged(StatusHandler handler);
  void RemoveStatusHandler(int id);

  GenerationStatus Status() const { return status_; }
  const DungeonLayout& Layout() const { return layout_; }
  // The object holding this layout's markers and templates (null before the first layout).
  GameObject* LayoutRoot() const { return root_.Get(); }
  // Milliseconds the last layout took: all of it, and the walkable mesh's part.
  double lastGenerateMs = 0, lastBakeMs = 0;

  void Start() override;
  void OnDestroy() override;

 private:
  void SetStatus(GenerationStatus s);
  bool Build(uint64_t seedToUse);
  std::vector<std::pair<int, StatusHandler>> handlers_;
  int nextHandler_ = 1;
  GenerationStatus status_ = GenerationStatus::NotStarted;
  DungeonLayout layout_;
  Ref<GameObject> root_;
};

}  // namespace engine
