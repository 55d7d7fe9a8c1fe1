// Physics on an office floor: a grid of rooms with doorways as one triangle mesh, desks as boxes.
// Goals: 1,000 ray casts in at most 0.5 ms; a character body move in at most 5 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

constexpr int kRooms = 8;          // per side
constexpr float kRoom = 6.f;       // metres
constexpr float kWall = 0.2f;
constexpr float kStorey = 3.f;
constexpr float kDoor = 1.2f;

struct MeshBuilder {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  std::vector<Vec2> uvs;

  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    uint32_t base = uint32_t(vertices.size());
    for (Vec3 v : {a, b, c, d}) vertices.push_back(v);
    for (Vec2 t : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) uvs.push_back(t);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  }
  void Block(Vec3 lo, Vec3 hi) {
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});
    Quad({lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
    Quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
    Quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
  }
  // A wall along x (alongX) or z from `from` to `to` at `at`, with a doorway in the middle if asked.
  void Wall(bool alongX, float at, float from, float to, bool door) {
    auto segment = [&](float a, float b) {
      if (alongX) Block({a, 0, at - kWall / 2}, {b, kStorey, at + kWall / 2});
      else Block({at - kWall / 2, 0, a}, {at + kWall / 2, kStorey, b});
    };
    float mid = (from + to) / 2;
    if (!door) return segment(from, to);
    segment(from, mid - kDoor / 2);
    segment(mid + kDoor / 2, to);
  }
};

float RoomCentre(int i) { return (static_cast<float>(i) + 0.5f) * kRoom; }
float RoomEdge(int i) { return static_cast<float>(i) * kRoom; }

struct OfficeFloor {
  OfficeFloor() {
    MeshBuilder m;
    for (int x = 0; x < kRooms; ++x)
      for (int z = 0; z < kRooms; ++z) {
        float x0 = RoomEdge(x), z0 = RoomEdge(z);
        m.Quad({x0, 0, z0}, {x0, 0, z0 + kRoom}, {x0 + kRoom, 0, z0 + kRoom}, {x0 + kRoom, 0, z0});
      }
    for (int i = 0; i <= kRooms; ++i) {
      bool outer = i == 0 || i == kRooms;
      for (int j = 0; j < kRooms; ++j) {
        m.Wall(true, RoomEdge(i), RoomEdge(j), RoomEdge(j + 1), !outer);
        m.Wall(false, RoomEdge(i), RoomEdge(j), RoomEdge(j + 1), !outer);
      }
    }
    triangles = int(m.indices.size() / 3);
    world.CreateCollider(ColliderDesc::Mesh(TriangleMesh::Create(m.vertices, m.indices, m.uvs)).WithMaterial("Carpet"));
    // Two desks a room, off the line through the doorways.
    for (int x = 0; x < kRooms; ++x)
      for (int z = 0; z < kRooms; ++z)
        for (float side : {-1.f, 1.f})
          world.CreateCollider(ColliderDesc::Box({}, {1.6f, 0.75f, 0.8f})
                                   .At({RoomCentre(x) + side * 1.5f, 0.375f, RoomCentre(z) + side * 1.8f}));
    // The game steps the world all the time, which also keeps Bullet's broadphase trees in shape.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
  }
  PhysicsWorld world;
  int triangles = 0;
};

void BM_Raycast1000(benchmark::State& state) {
  OfficeFloor office;
  Random::InitState(7);
  struct Ray {
    Vec3 origin, direction;
  };
  std::vector<Ray> rays(1000);
  for (Ray& r : rays) {
    r.origin = {Random::Range(0.5f, kRooms * kRoom - 0.5f), 1.6f, Random::Range(0.5f, kRooms * kRoom - 0.5f)};
    Vec2 d = Random::OnUnitCircle();
    r.direction = Vec3{d.x, Random::Range(-0.3f, 0.1f), d.y}.Normalized();
  }
  float maxDistance = state.range(0) ? kInfinity : 20.f;
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : rays) hits += office.world.Raycast(r.origin, r.direction, maxDistance).has_value();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
  state.counters["triangles"] = office.triangles;
}
BENCHMARK(BM_Raycast1000)->Arg(0)->Arg(1)->ArgName("unlimited")->Unit(benchmark::kMicrosecond);

// A body walks a serpentine through the doorways, one move per fixed step, at running speed.
void BM_CharacterMove(benchmark::State& state) {
  OfficeFloor office;
  std::vector<Vec3> route;
  for (int z = 0; z < kRooms; ++z)
    for (int i = 0; i < kRooms; ++i) {
      int x = z % 2 ? kRooms - 1 - i : i;
      route.push_back({RoomCentre(x), 0, RoomCentre(z)});
    }
  CharacterDesc d;
  d.position = route[0] + Vec3{0, 0.05f, 0};
  d.height = 1.8f;
  d.radius = 0.4f;
  d.center = {0, 0.9f, 0};
  CharacterBody& body = *office.world.Get(office.world.CreateCharacter(d));
  size_t target = 1;
  int step = 1;
  long moves = 0, grounded = 0, reached = 0;
  for (auto _ : state) {
    Vec3 to = route[target] - body.Position();
    to.y = 0;
    if (to.Length() < 0.3f) {
      if (target + step >= route.size() || (step < 0 && target == 0)) step = -step;
      target += step;
      ++reached;
    }
    body.SimpleMove(to.Normalized() * 3.f, 0.02f);
    grounded += body.IsGrounded();
    ++moves;
  }
  state.counters["grounded%"] = moves ? 100.0 * static_cast<double>(grounded) / static_cast<double>(moves) : 0;
  state.counters["roomsReached"] = double(reached);
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
