// A 60 m office floor loaded as a scene: 50 walking agents plus 50 ray casts a frame.
// Goal: at most 0.3 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/base/random.h"
#include "engine/files/data_folders.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store_reset.h"

namespace {

// Rooms of 3 x 3 cells (4 m) with a wall between them and a doorway in each wall.
std::string OfficeScene() {
  // 16 cells of 4 m make 64 m a side. Walls stand on rows and columns 0, 4, 8, 12 and 15, so the
  // last strip of rooms is two cells wide, not three.
  const int n = 16;
  std::string objects;
  std::vector<std::string> rows(n, std::string(n, '.'));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      bool wallRow = r % 4 == 0 || r == n - 1, wallCol = c % 4 == 0 || c == n - 1;
      if (wallRow || wallCol) rows[r][c] = '#';
      // A doorway is the cell of an inner wall whose index along the wall leaves 2 when divided by
      // 4: row 4 opens at columns 2, 6, 10 and 14. The outer walls stay closed, and a crossing of
      // two walls is never a door.
      bool door = (wallRow && !wallCol && c % 4 == 2 && r != 0 && r != n - 1) ||
                  (wallCol && !wallRow && r % 4 == 2 && c != 0 && c != n - 1);
      if (door) rows[r][c] = '.';
    }
  std::string map;
  for (auto& row : rows) map += (map.empty() ? "\"" : ",\"") + row + "\"";
  // The agents go round nine rooms, so rooms 0 to 4 get six and the others five, all of a room on
  // one spot. A room starting at 4 m is 12 m wide, which puts its middle at 4 + 6 = 10; the next
  // ones are at 26 and 42.
  for (int i = 0; i < 50; ++i) {
    int room = i % 9;
    float x = 4.f * static_cast<float>(1 + 4 * (room % 3)) + 6, z = 4.f * static_cast<float>(1 + 4 * (room / 3)) + 6;
    objects += (i ? "," : "") + std::string("{\"name\":\"A") + std::to_string(i) + "\",\"position\":[" +
               std::to_string(x) + ",0," + std::to_string(z) + "],\"components\":[{\"type\":\"NavMeshAgent\"}]}";
  }
  return "{\"scene\":\"Office\",\"geometry\":{\"cell\":4,\"height\":3,\"map\":[" + map + "]},\"objects\":[" + objects + "]}";
}

void BM_AgentsAndRays(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "murk-world-bench";
  std::filesystem::create_directories(dir / "content" / "scenes");
  std::ofstream(dir / "content" / "scenes" / "Office.json") << OfficeScene();
  // The scene file must be written and its folder set before LoadScene asks for "Office" by name.
  engine::DataFolders::SetContentFolder(dir / "content");
  engine::StoreReset(dir / "data");
  engine::World::Get().Reset();
  if (!engine::SceneManager::LoadScene("Office")) {
    state.SkipWithError("the office scene did not load");
    return;
  }
  // The fixed seed comes after loading, so the destinations and rays start from the same point of
  // the sequence in each run.
  engine::Random::InitState(7);
  auto agents = engine::FindObjectsOfType<engine::NavMeshAgent>();
  for (auto* a : agents) a->SetDestination({engine::Random::Range(4.f, 60.f), 0, engine::Random::Range(4.f, 60.f)});
  int hits = 0;
  for (auto _ : state) {
    engine::World::Get().Frame(1 / 60.f);
    // Keep everyone walking: a new destination for each agent that has arrived.
    for (auto* a : agents)
      if (!a->pathPending && a->remainingDistance < 0.5f)
        a->SetDestination({engine::Random::Range(4.f, 60.f), 0, engine::Random::Range(4.f, 60.f)});
    // The rays run level at 1.5 m, below the 3 m walls' tops, in random directions.
    for (int i = 0; i < 50; ++i) {
      engine::Vec3 o{engine::Random::Range(4.f, 60.f), 1.5f, engine::Random::Range(4.f, 60.f)};
      engine::Vec2 d = engine::Random::OnUnitCircle();
      hits += engine::Physics::Raycast(o, {d.x, 0, d.y}, nullptr, 30.f);
    }
  }
  // Uses the sum, so that the compiler cannot treat the ray results as unneeded.
  benchmark::DoNotOptimize(hits);
  int walking = 0;
  // Shows beside the timing how many agents were really moving when the loop ended.
  for (auto* a : agents) walking += a->velocity.Length() > 0.1f;
  state.counters["walking"] = walking;
  state.counters["agents"] = static_cast<double>(agents.size());
  engine::World::Get().Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AgentsAndRays)->Unit(benchmark::kMicrosecond);

}  // namespace
