// Level 0: a 40-tile maze laid out, compiled and its walkable mesh baked (two layouts of one size),
// the whole rebuild inside the running level, and a frame with the spawning run's full budget of
// monsters about. Run on one core (taskset -c N) for the figures that matter.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/level1_session.h"
#include "engine/files/data_folders.h"
#include "engine/files/file_io.h"
#include "engine/files/json.h"
#include "engine/navigation/nav_level_input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/packages/dungeon_generator.h"
#include "engine/packages/dungeon_layout.h"
#include "engine/scene/level_geometry.h"
#include "engine/scene/scene_file.h"
#include "levels/dungeon_level_manager_level0.h"

namespace {

using namespace engine;

const DungeonTileSet& Tiles() {
  static DungeonTileSet set = [] {
    DungeonTileSet s;
    auto text = ReadWholeFile(DataFolders::ContentFolder() / "dungeon/level0_tiles.json", nullptr);
    std::vector<std::string> errors;
    if (text) ReadDungeonTileSet(*ParseJson(*text, "level0_tiles.json"), s, errors);
    return s;
  }();
  return set;
}

void BM_Level0LayoutAndBake(benchmark::State& state) {
  NavMesh mesh;
  size_t triangles = 0;
  for (auto _ : state) {
    NavMesh::ClearMemoryCache();
    DungeonLayout layout;
    std::string error;
    if (!GenerateDungeonLayout(Tiles(), uint64_t(state.range(0)), 40, layout, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    LevelGeometry geometry;
    std::vector<std::string> errors;
    CompileLevelGeometry(layout.geometry, geometry, errors);
    NavInputBuilder input;
    AddLevelGeometry(input, geometry);
    triangles = input.Input().TriangleCount();
    benchmark::DoNotOptimize(mesh.Bake(input.Input()));
  }
  state.counters["tiles"] = double(mesh.TileCount());
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_Level0LayoutAndBake)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The generator's whole work in the level (layout, geometry, colliders, walkable mesh, markers and
// tile templates), a new seed each time so no cache helps.
void BM_Level0RegenerateInLevel(benchmark::State& state) {
  Level1Session session(state, "level0-regenerate", "Level 0");
  auto* generator = FindObjectOfType<DungeonGenerator>();
  if (!generator) return state.SkipWithError("no generator");
  int seed = 100;
  double bake = 0;
  for (auto _ : state) {
    NavMesh::ClearMemoryCache();
    generator->seed = ++seed;
    generator->Generate();
    bake += generator->lastBakeMs;
  }
  state.counters["bake_ms"] = bake / double(state.iterations());
}
BENCHMARK(BM_Level0RegenerateInLevel)->Unit(benchmark::kMillisecond)->Iterations(8);

// Duller + Duller + Hound spend the whole budget of 16.
void BM_Level0FrameFullMonsterBudget(benchmark::State& state) {
  Level1Session session(state, "level0-monsters", "Level 0");
  std::vector<GameObject*> points = GameObject::FindGameObjectsWithTag("WaypointEnemy");
  if (points.size() < 3) return state.SkipWithError("too few waypoints");
  const char* monsters[] = {"templates/enemies/duller.json", "templates/enemies/duller.json", "templates/enemies/hound.json"};
  for (int i = 0; i < 3; ++i) Instantiate(TemplateRef{monsters[i]}, points[points.size() - 1 - i]->transform().position(), Quat::Identity());
  Level1Session::Frames(60);
  Level1Session::WalkWhileMeasuring(state);
}
BENCHMARK(BM_Level0FrameFullMonsterBudget)->Unit(benchmark::kMicrosecond);

}  // namespace
