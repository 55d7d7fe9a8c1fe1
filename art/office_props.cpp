// The Underhalls' furniture, placed by level geometry's "props": "desk", "desk_computer",
// "meeting_table", "office_chair", "shelf", "filing_cabinet", "water_cooler", "bin", "boxes".
// Sizes are those of real office furniture; the front faces -z.
#include <cmath>

#include "art/prop_builder.h"
#include "engine/scene/geometry_props.h"

using engine::Quat;
using engine::Vec3;

namespace {

const char* kTop = "desk_laminate";
const char* kSteel = "office_steel";
const char* kFabric = "chair_fabric";
const char* kPlastic = "plastic_white";
const char* kDark = "plastic_dark";

// A steel frame under a laminate top: four square legs, a rail round the top and a modesty panel.
PropBuilder Table(float width, float depth, bool panel) {
  PropBuilder b;
  float w = width * 0.5f, d = depth * 0.5f, h = 0.76f, leg = 0.045f, in = 0.04f;
  b.Block(kTop, {-w, h - 0.03f, -d}, {w, h, d});
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      Vec3 c{sx * (w - in - leg * 0.5f), 0, sz * (d - in - leg * 0.5f)};
      b.Block(kSteel, {c.x - leg * 0.5f, 0, c.z - leg * 0.5f}, {c.x + leg * 0.5f, h - 0.03f, c.z + leg * 0.5f});
      b.Block(kDark, {c.x - leg * 0.6f, 0, c.z - leg * 0.6f}, {c.x + leg * 0.6f, 0.015f, c.z + leg * 0.6f});  // glide
    }
  float rx = w - in, rz = d - in;
  b.Block(kSteel, {-rx, h - 0.1f, -rz}, {rx, h - 0.03f, -rz + 0.02f});
  b.Block(kSteel, {-rx, h - 0.1f, rz - 0.02f}, {rx, h - 0.03f, rz});
  b.Block(kSteel, {-rx, h - 0.1f, -rz}, {-rx + 0.02f, h - 0.03f, rz});
  b.Block(kSteel, {rx - 0.02f, h - 0.1f, -rz}, {rx, h - 0.03f, rz});
  if (panel) b.Block(kSteel, {-rx, 0.3f, rz - 0.03f}, {rx, h - 0.1f, rz - 0.015f});
  return b;
}

// Drawers stacked in a steel case: fronts a little proud, each with a pull.
void Drawers(PropBuilder& b, Vec3 lo, Vec3 hi, int count) {
  b.Block(kSteel, lo, hi);
  float gap = 0.012f, height = (hi.y - lo.y - gap) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float y0 = lo.y + gap + height * static_cast<float>(i), y1 = y0 + height - gap;
    b.Block(kSteel, {lo.x + 0.015f, y0, lo.z - 0.012f}, {hi.x - 0.015f, y1, lo.z});
    float mx = (lo.x + hi.x) * 0.5f, my = y1 - std::min(0.06f, height * 0.3f);
    b.Block(kDark, {mx - 0.06f, my - 0.012f, lo.z - 0.035f}, {mx + 0.06f, my + 0.012f, lo.z - 0.012f});
  }
}

PropBuilder Desk() {
  PropBuilder b = Table(1.6f, 0.8f, true);
  Drawers(b, {0.33f, 0.05f, -0.34f}, {0.74f, 0.7f, 0.3f}, 3);
  return b;
}

// A beige tube monitor and its keyboard at the back left of the desk, the rest of the top kept clear.
PropBuilder DeskComputer() {
  PropBuilder b = Desk();
  float top = 0.76f;
  b.Block(kPlastic, {-0.68f, top, 0.0f}, {-0.3f, top + 0.02f, 0.3f});           // foot
  b.Block(kPlastic, {-0.67f, top + 0.05f, -0.02f}, {-0.31f, top + 0.37f, 0.22f});  // case
  b.Block(kPlastic, {-0.62f, top + 0.1f, 0.22f}, {-0.36f, top + 0.32f, 0.36f});   // the tube's back
  b.Block(kPlastic, {-0.56f, top + 0.02f, 0.05f}, {-0.42f, top + 0.05f, 0.2f});    // neck
  b.Block("screen_glass", {-0.64f, top + 0.08f, -0.03f}, {-0.34f, top + 0.34f, -0.02f});
  b.Block(kPlastic, {-0.72f, top, -0.36f}, {-0.27f, top + 0.03f, -0.2f});         // keyboard
  b.Block(kDark, {-0.7f, top + 0.03f, -0.35f}, {-0.29f, top + 0.036f, -0.21f});  // its keys
  return b;
}

PropBuilder OfficeChair() {
  PropBuilder b;
  // Five-star base on casters, a gas column, a padded seat and back on a steel spine.
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>(i) * 2.f * engine::kPi / 5.f;
    Vec3 tip{0.29f * std::sin(a), 0.07f, -0.29f * std::cos(a)};
    b.Rod(kDark, {0, 0.09f, 0}, tip, 0.022f, 6);
    b.Rod(kDark, {tip.x, 0.0f, tip.z}, {tip.x, 0.055f, tip.z}, 0.024f, 8);
  }
  b.Rod(kDark, {0, 0.08f, 0}, {0, 0.2f, 0}, 0.04f, 10);
  b.Rod(kSteel, {0, 0.2f, 0}, {0, 0.42f, 0}, 0.022f, 10);
  b.Block(kDark, {-0.2f, 0.41f, -0.2f}, {0.2f, 0.44f, 0.2f});
  b.Block(kFabric, {-0.24f, 0.44f, -0.23f}, {0.24f, 0.51f, 0.23f});
  b.Block(kSteel, {-0.03f, 0.44f, 0.2f}, {0.03f, 0.62f, 0.25f});
  b.Block(kFabric, {-0.22f, 0.6f, 0.22f}, {0.22f, 1.0f, 0.29f});
  b.Block(kDark, {-0.2f, 0.62f, 0.29f}, {0.2f, 0.98f, 0.3f});
  return b;
}

// Grey steel shelving, five levels, with binders and boxes: deterministic so a level looks the same each run.
PropBuilder Shelf() {
  PropBuilder b;
  float w = 0.5f, d = 0.2f, h = 1.9f, post = 0.03f;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      b.Block(kSteel, {sx * w - (sx > 0 ? post : 0), 0, sz * d - (sz > 0 ? post : 0)},
              {sx * w + (sx < 0 ? post : 0), h, sz * d + (sz < 0 ? post : 0)});
  const float levels[] = {0.08f, 0.5f, 0.92f, 1.34f, 1.76f};
  const char* binders[] = {"binder_blue", "binder_red", "binder_black", "binder_blue", "binder_black"};
  unsigned seed = 7;
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.f; };
  for (size_t i = 0; i < std::size(levels); ++i) {
    float y = levels[i];
    b.Block(kSteel, {-w, y, -d}, {w, y + 0.02f, d});
    b.Block(kSteel, {-w, y - 0.04f, -d}, {w, y + 0.02f, -d + 0.01f});  // the shelf's folded lip
    if (i + 1 == std::size(levels)) break;
    float x = -w + 0.04f;
    while (x < w - 0.1f) {
      float r = next();
      if (r < 0.22f) {  // a cardboard box
        float bw = 0.28f + 0.08f * next(), bh = 0.2f + 0.1f * next();
        if (x + bw > w - 0.03f) break;
        b.Block("cardboard", {x, y + 0.02f, -d + 0.04f}, {x + bw, y + 0.02f + bh, d - 0.02f});
        x += bw + 0.02f;
      } else if (r < 0.35f) {
        x += 0.08f + 0.1f * next();  // a gap
      } else {  // a run of binders
        int n = 2 + static_cast<int>(next() * 5);
        const char* mat = binders[static_cast<size_t>(next() * 4.99f)];
        for (int k = 0; k < n && x < w - 0.1f; ++k) {
          float bw = 0.055f, bh = 0.3f + 0.02f * next();
          b.Block(mat, {x, y + 0.02f, -d + 0.06f}, {x + bw, y + 0.02f + bh, d - 0.03f});
          b.Block("paper_white", {x + 0.012f, y + 0.02f + bh - 0.08f, -d + 0.059f}, {x + bw - 0.012f, y + 0.02f + bh - 0.02f, -d + 0.06f});
          x += bw + 0.004f;
        }
        x += 0.02f;
      }
    }
  }
  return b;
}

PropBuilder FilingCabinet() {
  PropBuilder b;
  Drawers(b, {-0.235f, 0.0f, -0.31f}, {0.235f, 1.32f, 0.31f}, 4);
  b.Block(kSteel, {-0.24f, 1.32f, -0.315f}, {0.24f, 1.34f, 0.315f});
  return b;
}

// A floor-standing cooler: a white cabinet with a drip tray, two taps and a blue bottle upside down on top.
PropBuilder WaterCooler() {
  PropBuilder b;
  b.Block(kPlastic, {-0.16f, 0.0f, -0.16f}, {0.16f, 0.95f, 0.16f});
  b.Block(kDark, {-0.13f, 0.55f, -0.17f}, {0.13f, 0.82f, -0.16f});   // the recess behind the taps
  b.Block(kDark, {-0.12f, 0.55f, -0.24f}, {0.12f, 0.58f, -0.16f});   // drip tray
  b.Block("tap_blue", {-0.08f, 0.72f, -0.21f}, {-0.03f, 0.77f, -0.16f});
  b.Block("tap_red", {0.03f, 0.72f, -0.21f}, {0.08f, 0.77f, -0.16f});
  b.Block(kPlastic, {-0.14f, 0.95f, -0.14f}, {0.14f, 0.99f, 0.14f});  // the collar
  b.Rod("water_bottle", {0, 0.99f, 0}, {0, 1.05f, 0}, 0.05f, 14);
  b.Rod("water_bottle", {0, 1.05f, 0}, {0, 1.1f, 0}, 0.11f, 18);
  b.Rod("water_bottle", {0, 1.1f, 0}, {0, 1.42f, 0}, 0.135f, 18);
  b.Rod("water_bottle", {0, 1.42f, 0}, {0, 1.46f, 0}, 0.11f, 18);
  return b;
}

PropBuilder Bin() {
  PropBuilder b;
  b.Rod(kDark, {0, 0, 0}, {0, 0.34f, 0}, 0.14f, 16);
  b.Rod(kDark, {0, 0.34f, 0}, {0, 0.36f, 0}, 0.155f, 16);  // rim
  b.Rod("paper_white", {0, 0.36f, 0}, {0, 0.37f, 0}, 0.12f, 8);  // crumpled paper showing
  return b;
}

// Cardboard boxes stacked a little askew.
PropBuilder Boxes() {
  PropBuilder b;
  b.Block("cardboard", {-0.3f, 0, -0.22f}, {0.3f, 0.4f, 0.22f});
  b.Block("cardboard", {0.02f, 0.55f, 0.01f}, {0.46f, 0.3f, 0.36f}, Quat::Euler(0, 8, 0));
  b.Block("cardboard", {-0.03f, 0.81f, 0.0f}, {0.34f, 0.22f, 0.3f}, Quat::Euler(0, -12, 0));
  b.Block("paper_white", {-0.12f, 0.92f, -0.08f}, {0.08f, 0.925f, 0.06f});
  return b;
}

bool DefineAll() {
  bool ok = true;
  auto def = [&ok](const char* name, const PropBuilder& b) { ok = engine::GeometryProps::Define(name, b.Parts()) && ok; };
  def("desk", Desk());
  def("desk_computer", DeskComputer());
  def("meeting_table", Table(2.4f, 0.9f, false));
  def("office_chair", OfficeChair());
  def("shelf", Shelf());
  def("filing_cabinet", FilingCabinet());
  def("water_cooler", WaterCooler());
  def("bin", Bin());
  def("boxes", Boxes());
  return ok;
}

const bool kDefined = DefineAll();

}  // namespace
