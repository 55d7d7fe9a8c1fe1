// The hunters' looks: library materials ("partygoer_suit", "party_hat", "party_face", "hound_hide",
// "hound_gums", "duller_pale", "duller_rag", "skinstealer_flesh", "skinstealer_skin", "monster_mouth")
// on textures made here and the stock ones, and a "Cone" mesh (1 across, 1 tall, base at y = 0) for
// hats, ears and snouts.
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/procedural/default_materials.h"
#include "engine/render/procedural/procedural_meshes.h"
#include "art/tiled_texture.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// Diagonal candy stripes for the party hat and the suit's trim, 64 pixels square, tileable.
Color PartyStripes(int x, int y) {
  int band = ((x + y) / 8) % 4;
  static const Color kBands[4] = {{0.95f, 0.25f, 0.55f, 1}, {1, 0.95f, 0.9f, 1}, {0.2f, 0.75f, 0.9f, 1}, {1, 0.95f, 0.9f, 1}};
  return kBands[band];
}

// Coarse fur: streaks along v with a little grain, so a hide catches light unevenly.
Color HideStreaks(int x, int y) {
  auto hash = [](int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
  };
  float streak = hash(x, y / 6);
  float grain = hash(x * 7 + 3, y);
  float v = 0.55f + 0.35f * streak + 0.1f * grain;
  return {v, v * 0.95f, v * 0.9f, 1};
}

const MaterialLook kLooks[] = {
    {"partygoer_suit", {1.0f, 0.82f, 0.18f, 1}, 0.35f, Color::Black(), "skin"},  // a yellow costume, grinning
    {"party_hat", {1, 1, 1, 1}, 0.5f, Color::Black(), "party_stripes"},
    {"party_face", {1.0f, 0.93f, 0.55f, 1}, 0.5f, Color::Black(), "skin"},
    {"hound_hide", {0.32f, 0.27f, 0.24f, 1}, 0.15f, Color::Black(), "hound_streaks"},  // mangy, dark, four-legged
    {"hound_gums", {0.6f, 0.12f, 0.14f, 1}, 0.8f, Color::Black(), "skin"},
    {"duller_pale", {0.86f, 0.87f, 0.9f, 1}, 0.25f, {0.05f, 0.05f, 0.06f, 1}, "skin"},  // tall, bloodless
    {"duller_rag", {0.35f, 0.36f, 0.38f, 1}, 0.05f, Color::Black(), "concrete"},
    {"skinstealer_flesh", {0.78f, 0.3f, 0.28f, 1}, 0.85f, Color::Black(), "skin"},  // wet, skinned
    {"skinstealer_skin", {0.93f, 0.76f, 0.62f, 1}, 0.3f, Color::Black(), "skin"},   // the stolen hide it wears
    {"monster_mouth", {0.12f, 0.01f, 0.01f, 1}, 0.9f, Color::Black(), "skin"},
};

MeshData BuildCone(int segments) {
  MeshData m;
  auto base = static_cast<uint32_t>(m.positions.size());
  const float slope = std::atan2(0.5f, 1.f);  // the side leans in by half a unit over one
  for (int ring = 0; ring <= 1; ++ring) {
    float r = ring == 0 ? 0.5f : 0.f, y = static_cast<float>(ring);
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
      float cx = std::cos(a), sz = -std::sin(a);
      Vec3 n = Vec3{std::cos(slope) * cx, std::sin(slope), std::cos(slope) * sz}.Normalized();
      m.AddVertex({r * cx, y, r * sz}, n, {static_cast<float>(s) / static_cast<float>(segments), y});
    }
  }
  auto row = static_cast<uint32_t>(segments + 1);
  for (int s = 0; s < segments; ++s) {
    uint32_t a = base + static_cast<uint32_t>(s), b = a + 1, c = a + row, d = c + 1;
    m.AddTriangle(a, b, d);
    m.AddTriangle(a, d, c);
  }
  // The base, facing down.
  Vec3 down{0, -1, 0};
  uint32_t centre = m.AddVertex({0, 0, 0}, down, {0.5f, 0.5f});
  auto first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
    m.AddVertex({0.5f * std::cos(a), 0, -0.5f * std::sin(a)}, down, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) m.AddTriangle(centre, first + static_cast<uint32_t>(s) + 1, first + static_cast<uint32_t>(s));
  return m;
}

bool RegisterMonsterLooks() {
  AddTiledTexture("party_stripes", 64, PartyStripes);
  AddTiledTexture("hound_streaks", 128, HideStreaks);
  if (!ProceduralMeshes::Get("Cone")) {
    MeshData cone = BuildCone(20);
    Meshes::Register("Cone", cone.Bounds());
    ProceduralMeshes::Register("Cone", std::move(cone));
  }
  return DefineMaterialLooks(kLooks);
}

const bool kDefined = RegisterMonsterLooks();
}  // namespace
