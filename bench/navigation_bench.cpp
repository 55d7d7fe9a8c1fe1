// Navigation: baking an office floor, loading it from the caches, queries, and a crowd stepping.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/base/random.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_input_builder.h"
#include "engine/navigation/nav_mesh.h"

namespace {

using namespace engine;

constexpr float kRoom = 10.0f;
constexpr float kWall = 0.2f;
constexpr float kHeight = 3.0f;
constexpr float kDoor = 1.2f;

// A wall along x (alongX) or z from `from` to `to` at `at`, with a doorway in its middle when asked.
void AddWall(NavInputBuilder& level, bool alongX, float at, float from, float to, bool door) {
  auto box = [&](float a, float b) {
    if (alongX) level.AddBox({a, 0, at - kWall / 2}, {b, kHeight, at + kWall / 2});
    else level.AddBox({at - kWall / 2, 0, a}, {at + kWall / 2, kHeight, b});
  };
  float mid = (from + to) / 2;
  if (!door) return box(from, to);
  box(from, mid - kDoor / 2);
  box(mid + kDoor / 2, to);
}

// A square floor of 10 m rooms: a floor and ceiling per room, two desks in each, outer walls closed
// and a 1.2 m doorway in every inner wall.
NavBuildInput Office(float size) {
  NavInputBuilder level;
  int rooms = int(size / kRoom);
  for (int i = 0; i < rooms; ++i) {
    for (int j = 0; j < rooms; ++j) {
      float x = float(i) * kRoom, z = float(j) * kRoom;
      level.AddFloor(x, z, x + kRoom, z + kRoom);
      level.AddQuad({x, kHeight, z}, {x + kRoom, kHeight, z}, {x + kRoom, kHeight, z + kRoom}, {x, kHeight, z + kRoom});
      level.AddBox({x + 2, 0, z + 2}, {x + 3.6f, 0.75f, z + 2.8f});
      level.AddBox({x + 6, 0, z + 6}, {x + 7.6f, 0.75f, z + 6.8f});
    }
  }
  for (int k = 0; k <= rooms; ++k) {
    float at = float(k) * kRoom;
    bool inner = k > 0 && k < rooms;
    for (int r = 0; r < rooms; ++r) {
      AddWall(level, true, at, float(r) * kRoom, float(r + 1) * kRoom, inner);
      AddWall(level, false, at, float(r) * kRoom, float(r + 1) * kRoom, inner);
    }
  }
  return level.Input();
}

Vec3 RoomCentre(int rooms) {
  return {(float(Random::Range(0, rooms)) + 0.5f) * kRoom, 0, (float(Random::Range(0, rooms)) + 0.5f) * kRoom};
}

void BM_BakeOffice(benchmark::State& state) {
  NavBuildInput input = Office(float(state.range(0)));
  NavMesh mesh;
  for (auto _ : state) {
    NavMesh::ClearMemoryCache();
    benchmark::DoNotOptimize(mesh.Bake(input));
  }
  state.counters["tiles"] = double(mesh.TileCount());
  state.counters["polys"] = double(mesh.PolygonCount());
  state.counters["triangles"] = double(input.TriangleCount());
}
BENCHMARK(BM_BakeOffice)->Arg(60)->Arg(96)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_LoadOfficeFromMemoryCache(benchmark::State& state) {
  NavBuildInput input = Office(60);
  NavMesh mesh;
  mesh.Bake(input);
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Bake(input));
}
BENCHMARK(BM_LoadOfficeFromMemoryCache)->Unit(benchmark::kMillisecond);

void BM_LoadOfficeFromDiskCache(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "murk-nav-bench").string();
  NavBuildInput input = Office(60);
  NavMesh mesh;
  mesh.SetCacheFolder(folder);
  mesh.Bake(input);
  for (auto _ : state) {
    NavMesh::ClearMemoryCache();
    benchmark::DoNotOptimize(mesh.Bake(input));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadOfficeFromDiskCache)->Unit(benchmark::kMillisecond);

void BM_PathAcrossOffice(benchmark::State& state) {
  NavMesh mesh;
  mesh.Bake(Office(60));
  for (auto _ : state) benchmark::DoNotOptimize(mesh.CalculatePath({5, 0, 5}, {55, 0, 55}));
}
BENCHMARK(BM_PathAcrossOffice)->Unit(benchmark::kMicrosecond);

// The game's teleports ask for the nearest point within 80 m of a random point.
void BM_SamplePositionWide(benchmark::State& state) {
  NavMesh mesh;
  mesh.Bake(Office(60));
  Random::InitState(7);
  for (auto _ : state) benchmark::DoNotOptimize(mesh.SamplePosition(Random::InsideUnitSphere() * 150.0f, 80));
}
BENCHMARK(BM_SamplePositionWide)->Unit(benchmark::kMicrosecond);

void BM_CrowdStep(benchmark::State& state) {
  NavMesh mesh;
  mesh.Bake(Office(60));
  int count = int(state.range(0));
  NavCrowd crowd(mesh, count);
  Random::InitState(42);
  std::vector<NavAgentId> agents;
  NavAgentParams params;
  params.stoppingDistance = 0.5f;
  for (int i = 0; i < count; ++i) {
    agents.push_back(crowd.AddAgent(RoomCentre(6), params));
    crowd.SetDestination(agents.back(), RoomCentre(6));
  }
  int frame = 0;
  for (auto _ : state) {
    crowd.Update(1.0f / 60.0f);
    // Twice a second, as a brain would, agents that have arrived pick a new room.
    if (++frame % 30 != 0) continue;
    for (NavAgentId id : agents)
      if (!crowd.PathPending(id) && crowd.RemainingDistance(id) <= params.stoppingDistance)
        crowd.SetDestination(id, RoomCentre(6));
  }
  // Proof the crowd was walking, not idling: agents moving at the end.
  int moving = 0;
  for (NavAgentId id : agents) moving += crowd.Velocity(id).Length() > 0.1f;
  state.counters["moving"] = moving;
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
