// The family home's furniture, placed by level geometry's "props": "sofa", "armchair",
// "tv_cabinet", "coffee_table", "home_bookcase", "kitchen_counter", "fridge", "stove",
// "kitchen_table", "kitchen_chair", "child_bed", "toy_box", "bathtub", "wash_basin", "hall_shelf",
// "coat_rack", "hall_clock". Real sizes; the front faces -z.
#include <cmath>

#include "art/prop_builder.h"
#include "engine/scene/geometry_props.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Names from the look table in art/home_looks.cpp; a rename there must be followed here and in the
// literal names below. Being plain literals, they are ready when DefineAll runs during static
// initialisation.
const char* kWalnut = "home_walnut";
const char* kPine = "home_pine";

// Four square legs under a top, the top's front edge at -depth / 2.
PropBuilder LeggedTop(const char* top, const char* legs, float width, float depth, float height, float leg) {
  PropBuilder b;
  float w = width * 0.5f, d = depth * 0.5f;
  b.Block(top, {-w, height - 0.035f, -d}, {w, height, d});
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      // Each leg's centre lies one leg width in from the edges, so half a leg's width of the top
      // overhangs. For the coffee table w is 0.5 and leg 0.04: the centre is at 0.46 and the leg
      // spans 0.44 to 0.48.
      Vec3 c{sx * (w - leg), 0, sz * (d - leg)};
      b.Block(legs, {c.x - leg * 0.5f, 0, c.z - leg * 0.5f}, {c.x + leg * 0.5f, height - 0.035f, c.z + leg * 0.5f});
    }
  return b;
}

// A deep, low sofa: a plinth, seat cushions, a back and rolled arms. `seats` cushions wide.
PropBuilder Sofa(int seats) {
  PropBuilder b;
  // Half the width: 0.35 for each seat plus 0.2 for an arm. Three seats give 1.25, a sofa 2.5 m
  // wide; one seat gives 0.55, the armchair's 1.1 m.
  float w = 0.35f * static_cast<float>(seats) + 0.2f, d = 0.45f;
  b.Block(kWalnut, {-w, 0, -d + 0.05f}, {w, 0.1f, d - 0.05f});
  b.Block("sofa_fabric", {-w, 0.1f, -d}, {w, 0.38f, d});
  // What is left between the arms, shared out evenly. It comes to 0.7 m a cushion for any positive
  // number of seats, so armchair and sofa match.
  float inner = w - 0.2f, cushion = 2.f * inner / static_cast<float>(seats);
  for (int i = 0; i < seats; ++i) {
    float x0 = -inner + cushion * static_cast<float>(i);
    b.Block("sofa_cushion", {x0 + 0.01f, 0.38f, -d + 0.02f}, {x0 + cushion - 0.01f, 0.5f, d - 0.2f});
    // The back cushion starts 5 cm below the seat cushion's top and 2 cm in front of its rear
    // edge, and sinks into the back panel, so no gap shows where they meet.
    b.Block("sofa_cushion", {x0 + 0.02f, 0.45f, d - 0.22f}, {x0 + cushion - 0.02f, 0.88f, d - 0.05f});
  }
  b.Block("sofa_fabric", {-inner, 0.38f, d - 0.15f}, {inner, 0.92f, d});
  for (float sx : {-1.f, 1.f}) {
    // The corners are chosen by side instead of multiplied by sx, which would swap lower and upper
    // x on the left arm.
    b.Block("sofa_fabric", {sx > 0 ? inner : -w, 0.1f, -d}, {sx > 0 ? w : -inner, 0.62f, d});
    b.Rod("sofa_fabric", {sx * (inner + 0.1f), 0.62f, -d}, {sx * (inner + 0.1f), 0.62f, d}, 0.1f, 10);
  }
  return b;
}

// A cabinet on short feet with a deep tube set on it, its screen a little too big for the box.
PropBuilder TvCabinet() {
  PropBuilder b;
  b.Block(kWalnut, {-0.6f, 0.08f, -0.22f}, {0.6f, 0.55f, 0.22f});
  for (float sx : {-0.55f, 0.55f})
    for (float sz : {-0.17f, 0.17f}) b.Block("chrome", {sx - 0.02f, 0, sz - 0.02f}, {sx + 0.02f, 0.08f, sz + 0.02f});
  // The doors stand 5 mm proud of the cabinet's front. Faces in the same plane would flicker
  // against each other, so keep such offsets, here and on the screen, when moving a front.
  b.Block("home_pine", {-0.58f, 0.12f, -0.225f}, {-0.02f, 0.51f, -0.22f});
  b.Block("home_pine", {0.02f, 0.12f, -0.225f}, {0.58f, 0.51f, -0.22f});
  b.Block("tv_case", {-0.36f, 0.55f, -0.2f}, {0.36f, 1.07f, 0.22f});
  // Reaches to z 0.4 while the cabinet ends at 0.22, so it is this part that decides how near a
  // wall the prop can stand.
  b.Block("tv_case", {-0.26f, 0.62f, 0.22f}, {0.26f, 1.0f, 0.4f});  // the tube's back
  b.Block("tv_glass", {-0.3f, 0.62f, -0.205f}, {0.22f, 1.01f, -0.2f});
  b.Block("chrome", {0.25f, 0.9f, -0.205f}, {0.32f, 0.97f, -0.2f});  // the knobs
  b.Block("chrome", {0.25f, 0.78f, -0.205f}, {0.32f, 0.85f, -0.2f});
  b.Rod("chrome", {-0.05f, 1.07f, 0.05f}, {-0.25f, 1.45f, 0.1f}, 0.006f, 6);  // rabbit ears
  b.Rod("chrome", {0.05f, 1.07f, 0.05f}, {0.22f, 1.5f, 0.12f}, 0.006f, 6);
  return b;
}

// A back, two sides and five boards, the lower four filled with books from a small number
// generator.
PropBuilder Bookcase() {
  PropBuilder b;
  float w = 0.45f, d = 0.16f, h = 1.8f;
  b.Block(kWalnut, {-w, 0, d - 0.02f}, {w, h, d});
  b.Block(kWalnut, {-w, 0, -d}, {-w + 0.025f, h, d});
  b.Block(kWalnut, {w - 0.025f, 0, -d}, {w, h, d});
  // A fixed seed gives the same books at each start. The draws form one sequence, so adding or
  // removing a call to next changes every book after it.
  unsigned seed = 11;
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.f; };
  const char* spines[] = {"book_spines", "sofa_cushion", "blanket_yellow", "tv_case"};
  for (int level = 0; level < 5; ++level) {
    float y = 0.05f + 0.36f * static_cast<float>(level);
    b.Block(kWalnut, {-w, y, -d}, {w, y + 0.025f, d});
    // The fifth board, at 1.49, stays bare: only about 25 cm remain below the top, and a book can
    // be 30 cm tall.
    if (level == 4) break;
    float x = -w + 0.04f;
    // The limit leaves room for the widest book: one begun just short of 0.37 and 0.055 wide ends
    // by 0.425, the inner face of the side.
    while (x < w - 0.08f) {
      float bw = 0.025f + 0.03f * next(), bh = 0.2f + 0.1f * next();
      // About one draw in eight leaves a 6 cm gap. x moves on here as well, so the loop still
      // ends.
      if (next() < 0.12f) { x += 0.06f; continue; }
      // next can return exactly 1, and 1 * 4 would index past the four spines; 3.99 keeps the
      // index between 0 and 3.
      b.Block(spines[static_cast<size_t>(next() * 3.99f)], {x, y + 0.025f, -d + 0.03f}, {x + bw, y + 0.025f + bh, d - 0.03f});
      x += bw + 0.003f;
    }
  }
  b.Block(kWalnut, {-w, h - 0.03f, -d}, {w, h, d});
  return b;
}

// Base units under a worktop, with a sink at the left: 2.4 m.
PropBuilder KitchenCounter() {
  PropBuilder b;
  float w = 1.2f, d = 0.3f;
  b.Block("cellar_dark", {-w + 0.02f, 0, -d + 0.06f}, {w - 0.02f, 0.1f, d});  // the kick recess
  b.Block("enamel_mint", {-w, 0.1f, -d + 0.02f}, {w, 0.86f, d});
  // Four doors on a 0.6 m pitch, from x -1.2 to 1.2. Each is 0.58 wide, which leaves 2 cm between
  // neighbours, with its handle centred at 0.3.
  for (int i = 0; i < 4; ++i) {
    float x0 = -w + 0.6f * static_cast<float>(i);
    b.Block("enamel_mint", {x0 + 0.01f, 0.12f, -d}, {x0 + 0.59f, 0.84f, -d + 0.02f});
    b.Block("chrome", {x0 + 0.25f, 0.74f, -d - 0.03f}, {x0 + 0.35f, 0.76f, -d});
  }
  b.Block("worktop", {-w - 0.02f, 0.86f, -d - 0.03f}, {w + 0.02f, 0.9f, d});
  // No hole is cut: the block passes through the worktop and stands 5 mm above it. The tap rises
  // behind it at the same middle, x -0.7, and its spout reaches forward over it.
  b.Block("chrome", {-0.95f, 0.86f, -0.2f}, {-0.45f, 0.905f, 0.2f});  // the sink's rim
  b.Rod("chrome", {-0.7f, 0.9f, 0.22f}, {-0.7f, 1.15f, 0.22f}, 0.015f, 8);
  b.Rod("chrome", {-0.7f, 1.15f, 0.22f}, {-0.7f, 1.15f, 0.02f}, 0.015f, 8);
  b.Block("enamel_white", {-w, 1.4f, -d + 0.12f}, {w, 2.1f, d});  // wall cupboards
  b.Block("worktop", {-w, 1.38f, -d + 0.1f}, {w, 1.4f, d});
  return b;
}

// Two door slabs on the front of one body; the 2 cm between 1.1 and 1.12 is what shows them as
// separate doors.
PropBuilder Fridge() {
  PropBuilder b;
  b.Block("enamel_white", {-0.3f, 0, -0.3f}, {0.3f, 1.7f, 0.32f});
  b.Block("enamel_white", {-0.3f, 1.12f, -0.33f}, {0.3f, 1.69f, -0.3f});
  b.Block("enamel_white", {-0.3f, 0.04f, -0.33f}, {0.3f, 1.1f, -0.3f});
  b.Block("chrome", {0.22f, 1.2f, -0.37f}, {0.25f, 1.45f, -0.33f});
  b.Block("chrome", {0.22f, 0.8f, -0.37f}, {0.25f, 1.05f, -0.33f});
  return b;
}

PropBuilder Stove() {
  PropBuilder b;
  b.Block("enamel_white", {-0.3f, 0, -0.3f}, {0.3f, 0.9f, 0.3f});
  b.Block("cellar_dark", {-0.25f, 0.15f, -0.305f}, {0.25f, 0.6f, -0.3f});  // the oven's window
  for (float x : {-0.15f, 0.15f})
    for (float z : {-0.12f, 0.12f}) b.Rod("cellar_dark", {x, 0.9f, z}, {x, 0.92f, z}, 0.08f, 12);
  // The raised strip at the back starts at z 0.24, behind the rear pair of rings.
  b.Block("enamel_white", {-0.3f, 0.9f, 0.24f}, {0.3f, 1.05f, 0.3f});
  return b;
}

// The legged top serves as the seat, at 0.45 m. The back posts start at that height, so the two
// numbers must change together.
PropBuilder KitchenChair() {
  PropBuilder b = LeggedTop(kPine, kPine, 0.42f, 0.42f, 0.45f, 0.035f);
  for (float sx : {-0.18f, 0.18f}) b.Block(kPine, {sx - 0.018f, 0.45f, 0.16f}, {sx + 0.018f, 0.92f, 0.2f});
  b.Block(kPine, {-0.2f, 0.78f, 0.16f}, {0.2f, 0.9f, 0.2f});
  return b;
}

PropBuilder ChildBed() {
  PropBuilder b;
  b.Block(kPine, {-0.45f, 0, -0.95f}, {0.45f, 0.3f, 0.95f});
  b.Block("bedding", {-0.42f, 0.3f, -0.92f}, {0.42f, 0.45f, 0.92f});
  // Wider than the mattress and starting below its top, so it seems to hang over the sides. It
  // stops at z 0.35, short of the pillow at 0.55.
  b.Block("blanket_yellow", {-0.44f, 0.38f, -0.93f}, {0.44f, 0.5f, 0.35f});
  b.Block("bedding", {-0.3f, 0.45f, 0.55f}, {0.3f, 0.58f, 0.85f});  // the pillow
  b.Block(kPine, {-0.45f, 0, 0.92f}, {0.45f, 0.85f, 0.97f});       // headboard
  b.Block(kPine, {-0.45f, 0, -0.97f}, {0.45f, 0.55f, -0.92f});
  return b;
}

// The lid overhangs the box by 2 cm all round, and the two toys stand on its top at 0.46.
PropBuilder ToyBox() {
  PropBuilder b;
  b.Block("enamel_mint", {-0.35f, 0, -0.22f}, {0.35f, 0.42f, 0.22f});
  b.Block("blanket_yellow", {-0.37f, 0.42f, -0.24f}, {0.37f, 0.46f, 0.24f});
  b.Block("toy_red", {-0.1f, 0.46f, -0.1f}, {0.06f, 0.62f, 0.06f});
  b.Block("toy_blue", {0.1f, 0.46f, -0.05f}, {0.22f, 0.58f, 0.07f});
  return b;
}

// A floor and four separate walls instead of one solid block, so that the inside is really hollow
// from 0.1 m up.
PropBuilder Bathtub() {
  PropBuilder b;
  float w = 0.8f, d = 0.36f, h = 0.55f, t = 0.06f;
  b.Block("enamel_white", {-w, 0, -d}, {w, 0.1f, d});
  b.Block("enamel_white", {-w, 0.1f, -d}, {w, h, -d + t});
  b.Block("enamel_white", {-w, 0.1f, d - t}, {w, h, d});
  b.Block("enamel_white", {-w, 0.1f, -d}, {-w + t, h, d});
  b.Block("enamel_white", {w - t, 0.1f, -d}, {w, h, d});
  b.Rod("chrome", {w - 0.15f, h, d - 0.02f}, {w - 0.15f, h + 0.25f, d - 0.02f}, 0.015f, 8);
  b.Rod("chrome", {w - 0.15f, h + 0.25f, d - 0.02f}, {w - 0.15f, h + 0.25f, d - 0.15f}, 0.015f, 8);
  return b;
}

// The mirror's back and the basin's back share z 0.2, so both meet a wall placed there.
PropBuilder WashBasin() {
  PropBuilder b;
  b.Rod("enamel_white", {0, 0, 0.05f}, {0, 0.75f, 0.05f}, 0.08f, 12);
  b.Block("enamel_white", {-0.28f, 0.75f, -0.2f}, {0.28f, 0.88f, 0.2f});
  b.Block("chrome", {-0.02f, 0.88f, 0.12f}, {0.02f, 1.0f, 0.16f});
  b.Block("chrome", {-0.25f, 1.2f, 0.18f}, {0.25f, 1.75f, 0.2f});  // the mirror
  return b;
}

// A narrow wall shelf on two brackets, 1.1 m up: the flashlight waits on it.
PropBuilder HallShelf() {
  PropBuilder b;
  b.Block(kWalnut, {-0.45f, 1.08f, -0.12f}, {0.45f, 1.11f, 0.12f});
  for (float x : {-0.35f, 0.35f}) {
    b.Block("chrome", {x - 0.01f, 0.9f, 0.1f}, {x + 0.01f, 1.08f, 0.12f});
    b.Block("chrome", {x - 0.01f, 1.06f, -0.08f}, {x + 0.01f, 1.08f, 0.12f});
  }
  b.Block("tv_case", {0.2f, 1.11f, -0.05f}, {0.3f, 1.26f, 0.08f});  // a little radio
  return b;
}

PropBuilder CoatRack() {
  PropBuilder b;
  b.Rod(kWalnut, {0, 0, 0}, {0, 1.75f, 0}, 0.025f, 8);
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * engine::kPi * 0.5f;
    b.Rod(kWalnut, {0, 0.02f, 0}, {0.28f * std::sin(a), 0.02f, 0.28f * std::cos(a)}, 0.02f, 6);
    // The hooks are turned 0.7 radians, about 40 degrees, from the feet, and rise 12 cm towards
    // their tips.
    b.Rod(kWalnut, {0, 1.6f, 0}, {0.18f * std::sin(a + 0.7f), 1.72f, 0.18f * std::cos(a + 0.7f)}, 0.012f, 6);
  }
  b.Block("sofa_cushion", {-0.2f, 0.9f, -0.08f}, {0.2f, 1.62f, 0.1f});  // a coat, hanging
  return b;
}

// A tall case clock: its hands point at a time that never comes.
PropBuilder HallClock() {
  PropBuilder b;
  b.Block(kWalnut, {-0.24f, 0, -0.16f}, {0.24f, 0.3f, 0.16f});
  b.Block(kWalnut, {-0.2f, 0.3f, -0.13f}, {0.2f, 1.5f, 0.13f});
  b.Block(kWalnut, {-0.25f, 1.5f, -0.16f}, {0.25f, 2.0f, 0.16f});
  b.Rod("clock_face", {0, 1.75f, -0.16f}, {0, 1.75f, -0.165f}, 0.19f, 20);
  // This form takes a centre, a size and a turn. Half the 0.14 length at 31 degrees is about 0.036
  // across and 0.06 up, so the lower end meets the dial's middle at (0, 1.75); a new angle needs a
  // new centre.
  b.Block("cellar_dark", {0.035f, 1.81f, -0.169f}, {0.016f, 0.14f, 0.006f}, Quat::Euler(0, 0, -31));
  b.Block("cellar_dark", {-0.01f, 1.75f, -0.172f}, {0.01f, 1.85f, -0.166f});
  b.Block("photo_frame", {-0.1f, 0.6f, -0.135f}, {0.1f, 1.3f, -0.13f});  // the pendulum's window
  return b;
}

// The names are what level geometry asks for under "props", so renaming one here means changing
// the levels that place it.
bool DefineAll() {
  bool ok = true;
  // Define stands before && ok, so a failure does not keep the later props from being defined; ok
  // only remembers it.
  auto def = [&ok](const char* name, const PropBuilder& b) { ok = engine::GeometryProps::Define(name, b.Parts()) && ok; };
  def("sofa", Sofa(3));
  def("armchair", Sofa(1));
  def("tv_cabinet", TvCabinet());
  def("coffee_table", LeggedTop(kWalnut, kWalnut, 1.0f, 0.55f, 0.42f, 0.04f));
  def("home_bookcase", Bookcase());
  def("kitchen_counter", KitchenCounter());
  def("fridge", Fridge());
  def("stove", Stove());
  def("kitchen_table", LeggedTop(kPine, kPine, 1.2f, 0.8f, 0.75f, 0.05f));
  def("kitchen_chair", KitchenChair());
  def("child_bed", ChildBed());
  def("toy_box", ToyBox());
  def("bathtub", Bathtub());
  def("wash_basin", WashBasin());
  def("hall_shelf", HallShelf());
  def("coat_rack", CoatRack());
  def("hall_clock", HallClock());
  return ok;
}

// Initialising this constant is what runs DefineAll. Without it none of these props would be
// registered.
const bool kDefined = DefineAll();

}  // namespace
