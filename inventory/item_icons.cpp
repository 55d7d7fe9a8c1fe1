// The items' icons, painted by code once on first use: almond water, battery, radar, spinning
// antenna, moth jelly, banana, luck charm, liquid pain, the key card of the key-item strip and the
// photo that a read picture paper leaves in the corner, and the sack a pickup of mixed items shows.
#include "engine/ui/draw/icon_painter.h"
#include "engine/ui/draw/ui_sprites.h"

namespace {

using engine::Color;
using engine::InBox;
using engine::InCapsule;
using engine::InCircle;
using engine::InPolygon;
using engine::InRing;
using engine::PaintLayer;
using engine::RgbaImage;
using engine::Vec2;

// Points run from 0 to 1 across the icon, with y growing upward. The outline goes under the shapes
// it belongs to and reaches slightly past them, which leaves a dark rim; painted after them it
// would hide them.
constexpr Color kOutline{0.12f, 0.11f, 0.09f, 1};
constexpr Color kGlint{1, 1, 1, 0.55f};

void Bottle(RgbaImage& img, Color liquid, Color label) {
  // One test serves both the outline and the glass, so the two keep the same shape. The neck
  // starts at 0.6, below the body's top at 0.62, so no gap opens between them.
  auto body = [](Vec2 p) { return InBox(p, {0.3f, 0.08f}, {0.7f, 0.62f}, 0.08f) || InBox(p, {0.42f, 0.6f}, {0.58f, 0.86f}, 0.03f); };
  // Shifting the point moves the shape the other way: p.x + 0.02 gives a copy 0.02 to the left, so
  // x = 0.29 is tested as 0.31 and falls inside the body, which starts at 0.3. Copies go up, left
  // and right but not down, so the base has no rim.
  PaintLayer(img, kOutline, [&](Vec2 p) { return body(p) || body({p.x, p.y - 0.02f}) || body({p.x + 0.02f, p.y}) || body({p.x - 0.02f, p.y}); });
  PaintLayer(img, {0.85f, 0.9f, 0.92f, 0.5f}, body);
  PaintLayer(img, liquid, [](Vec2 p) { return InBox(p, {0.32f, 0.1f}, {0.68f, 0.48f}, 0.07f); });
  // Spans the body's full width and must follow the liquid, which it covers from 0.24 to 0.4.
  PaintLayer(img, label, [](Vec2 p) { return InBox(p, {0.3f, 0.24f}, {0.7f, 0.4f}); });
  PaintLayer(img, {0.3f, 0.45f, 0.75f, 1}, [](Vec2 p) { return InBox(p, {0.4f, 0.84f}, {0.6f, 0.94f}, 0.02f); });
  PaintLayer(img, kGlint, [](Vec2 p) { return InBox(p, {0.36f, 0.44f}, {0.4f, 0.58f}, 0.02f); });
}

void AlmondWater(RgbaImage& img) { Bottle(img, {0.96f, 0.92f, 0.78f, 1}, {0.55f, 0.36f, 0.2f, 1}); }
void LiquidPain(RgbaImage& img) { Bottle(img, {0.7f, 0.05f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1}); }

void BatteryCell(RgbaImage& img) {
  PaintLayer(img, kOutline, [](Vec2 p) { return InBox(p, {0.26f, 0.08f}, {0.74f, 0.82f}, 0.06f) || InBox(p, {0.4f, 0.8f}, {0.6f, 0.92f}, 0.02f); });
  PaintLayer(img, {0.78f, 0.78f, 0.74f, 1}, [](Vec2 p) { return InBox(p, {0.42f, 0.8f}, {0.58f, 0.9f}, 0.02f); });
  // Inset by 0.03 from the outline's large box on all four sides; that difference is the rim.
  PaintLayer(img, {0.15f, 0.55f, 0.2f, 1}, [](Vec2 p) { return InBox(p, {0.29f, 0.11f}, {0.71f, 0.79f}, 0.05f); });
  // Repeats the left, right and bottom edges of the green casing, so a change to those has to be
  // made here too.
  PaintLayer(img, {0.2f, 0.2f, 0.2f, 1}, [](Vec2 p) { return InBox(p, {0.29f, 0.11f}, {0.71f, 0.3f}, 0.05f); });
  // The corners at (0.5, 0.48) and (0.5, 0.56) point inward, so the points must stay in order
  // around the bolt's edge.
  PaintLayer(img, {1, 0.9f, 0.3f, 1}, [](Vec2 p) { return InPolygon(p, {{0.54f, 0.74f}, {0.4f, 0.48f}, {0.5f, 0.48f}, {0.46f, 0.34f}, {0.6f, 0.56f}, {0.5f, 0.56f}}); });
}

void RadarSet(RgbaImage& img) {
  PaintLayer(img, kOutline, [](Vec2 p) { return InBox(p, {0.18f, 0.1f}, {0.82f, 0.78f}, 0.08f) || InCapsule(p, {0.68f, 0.76f}, {0.76f, 0.94f}, 0.03f); });
  PaintLayer(img, {0.3f, 0.32f, 0.3f, 1}, [](Vec2 p) { return InBox(p, {0.21f, 0.13f}, {0.79f, 0.75f}, 0.06f); });
  PaintLayer(img, {0.05f, 0.2f, 0.08f, 1}, [](Vec2 p) { return InCircle(p, {0.5f, 0.47f}, 0.23f); });
  // The outer radius comes before the inner one. Both rings and the first corner of the wedge
  // below repeat the screen's centre, (0.5, 0.47), and have to move with it.
  PaintLayer(img, {0.3f, 0.95f, 0.4f, 0.8f}, [](Vec2 p) { return InRing(p, {0.5f, 0.47f}, 0.16f, 0.145f) || InRing(p, {0.5f, 0.47f}, 0.08f, 0.065f); });
  PaintLayer(img, {0.4f, 1, 0.5f, 1}, [](Vec2 p) { return InPolygon(p, {{0.5f, 0.47f}, {0.7f, 0.6f}, {0.64f, 0.68f}}); });
  PaintLayer(img, {1, 0.3f, 0.2f, 1}, [](Vec2 p) { return InCircle(p, {0.6f, 0.36f}, 0.025f); });
}

void Antenna(RgbaImage& img) {
  // The base gets no lighter layer later and stays in the outline colour. The dark mast rounds off
  // at 0.62 + 0.045 = 0.665, which just meets the dish's lower edge at 0.66.
  PaintLayer(img, kOutline, [](Vec2 p) { return InBox(p, {0.3f, 0.06f}, {0.7f, 0.2f}, 0.04f) || InCapsule(p, {0.5f, 0.2f}, {0.5f, 0.62f}, 0.045f); });
  PaintLayer(img, {0.55f, 0.55f, 0.58f, 1}, [](Vec2 p) { return InCapsule(p, {0.5f, 0.2f}, {0.5f, 0.6f}, 0.025f); });
  PaintLayer(img, {0.75f, 0.76f, 0.8f, 1}, [](Vec2 p) {
    // The dish, an ellipse cut by a chord, tilted to one side.
    Vec2 q{(p.x - 0.5f) / 0.32f, (p.y - 0.7f) / 0.14f};
    // Dividing by the half-width 0.32 and half-height 0.14 turns the ellipse into a unit circle
    // around (0.5, 0.7). The cut at 0.66 is level, so the dish fills y from 0.66 to 0.84; (0.5,
    // 0.6) lies inside the ellipse but is cut away.
    return q.x * q.x + q.y * q.y <= 1 && p.y >= 0.66f;
  });
  PaintLayer(img, {1, 0.35f, 0.2f, 1}, [](Vec2 p) { return InCircle(p, {0.5f, 0.86f}, 0.05f); });
  // Keeping only what lies above the lamp's centre turns the ring into an arc, whose top at 0.86 +
  // 0.12 = 0.98 still fits in the icon.
  PaintLayer(img, {1, 0.8f, 0.4f, 0.6f}, [](Vec2 p) { return InRing(p, {0.5f, 0.86f}, 0.12f, 0.1f) && p.y > 0.86f; });
}

void MothJelly(RgbaImage& img) {
  PaintLayer(img, kOutline, [](Vec2 p) { return InBox(p, {0.24f, 0.1f}, {0.76f, 0.66f}, 0.1f) || InBox(p, {0.22f, 0.62f}, {0.78f, 0.76f}, 0.03f); });
  PaintLayer(img, {0.6f, 0.55f, 0.3f, 1}, [](Vec2 p) { return InBox(p, {0.24f, 0.64f}, {0.76f, 0.74f}, 0.02f); });
  PaintLayer(img, {0.55f, 0.7f, 0.25f, 0.9f}, [](Vec2 p) { return InBox(p, {0.27f, 0.13f}, {0.73f, 0.6f}, 0.08f); });
  PaintLayer(img, {0.35f, 0.3f, 0.22f, 1}, [](Vec2 p) {
    // The wings mirror each other about x = 0.5 and touch at (0.5, 0.36); the capsule covers that
    // joint.
    return InPolygon(p, {{0.5f, 0.36f}, {0.32f, 0.5f}, {0.34f, 0.26f}}) || InPolygon(p, {{0.5f, 0.36f}, {0.68f, 0.5f}, {0.66f, 0.26f}}) ||
           InCapsule(p, {0.5f, 0.26f}, {0.5f, 0.46f}, 0.025f);
  });
  PaintLayer(img, kGlint, [](Vec2 p) { return InBox(p, {0.3f, 0.2f}, {0.34f, 0.54f}, 0.02f); });
}

void Banana(RgbaImage& img) {
  // The lower part of a thick ring makes the curve. At y = 0.56 the ring's outer edge would reach
  // x = 1.05, beyond the icon, so the x limits trim both ends.
  auto fruit = [](Vec2 p) { return InRing(p, {0.56f, 0.66f}, 0.5f, 0.34f) && p.y < 0.56f && p.x > 0.12f && p.x < 0.98f; };
  // These copies move left and down, so the rim shows on the outer side of the curve.
  PaintLayer(img, kOutline, [&](Vec2 p) { return fruit(p) || fruit({p.x + 0.02f, p.y}) || fruit({p.x, p.y + 0.02f}); });
  PaintLayer(img, {0.98f, 0.85f, 0.25f, 1}, fruit);
  PaintLayer(img, {0.4f, 0.3f, 0.12f, 1}, [](Vec2 p) { return InBox(p, {0.12f, 0.44f}, {0.2f, 0.56f}, 0.02f); });
}

void LuckCharm(RgbaImage& img) {
  for (int i = 0; i < 4; ++i) {
    static constexpr Vec2 kLeaf[] = {{0.5f, 0.68f}, {0.68f, 0.5f}, {0.5f, 0.32f}, {0.32f, 0.5f}};
    Vec2 c = kLeaf[i];
    // Neighbouring centres are about 0.25 apart, less than twice the radius 0.17, so the leaves
    // overlap. Painting outline and fill leaf by leaf lets each new outline cut across the earlier
    // fill and keeps the leaves distinct.
    PaintLayer(img, kOutline, [c](Vec2 p) { return InCircle(p, c, 0.17f); });
    PaintLayer(img, {0.2f, 0.65f, 0.25f, 1}, [c](Vec2 p) { return InCircle(p, c, 0.145f); });
  }
  // Every leaf centre is 0.18 from the middle, so radius 0.17 leaves a tiny hole there, which the
  // rounded start of the stem fills.
  PaintLayer(img, {0.15f, 0.45f, 0.18f, 1}, [](Vec2 p) { return InCapsule(p, {0.5f, 0.5f}, {0.62f, 0.1f}, 0.03f); });
  PaintLayer(img, {0.95f, 0.8f, 0.3f, 1}, [](Vec2 p) { return InRing(p, {0.5f, 0.88f}, 0.07f, 0.045f); });
}

void KeyCard(RgbaImage& img) {
  // The head is a full disc here but a ring in the gold layer, so its hole shows dark instead of
  // see-through.
  PaintLayer(img, kOutline, [](Vec2 p) { return InCircle(p, {0.3f, 0.5f}, 0.2f) || InBox(p, {0.4f, 0.44f}, {0.9f, 0.56f}) ||
                                                InBox(p, {0.7f, 0.3f}, {0.78f, 0.5f}) || InBox(p, {0.82f, 0.32f}, {0.9f, 0.5f}); });
  PaintLayer(img, {0.85f, 0.68f, 0.25f, 1}, [](Vec2 p) {
    // The shaft starts at 0.45, inside the ring's outer edge at 0.3 + 0.17 = 0.47, so the two
    // join.
    return InRing(p, {0.3f, 0.5f}, 0.17f, 0.08f) || InBox(p, {0.45f, 0.465f}, {0.88f, 0.535f}) ||
           InBox(p, {0.72f, 0.32f}, {0.76f, 0.5f}) || InBox(p, {0.84f, 0.34f}, {0.88f, 0.5f});
  });
  PaintLayer(img, kGlint, [](Vec2 p) { return InCircle(p, {0.24f, 0.6f}, 0.03f); });
}

void Photo(RgbaImage& img) {
  PaintLayer(img, kOutline, [](Vec2 p) { return InBox(p, {0.14f, 0.14f}, {0.86f, 0.86f}, 0.02f); });
  PaintLayer(img, {0.94f, 0.92f, 0.84f, 1}, [](Vec2 p) { return InBox(p, {0.16f, 0.16f}, {0.84f, 0.84f}); });
  PaintLayer(img, {0.55f, 0.52f, 0.35f, 1}, [](Vec2 p) { return InBox(p, {0.22f, 0.3f}, {0.78f, 0.78f}); });
  // Its sides and bottom follow the picture area's edges at 0.22, 0.78 and 0.3, so both layers
  // must be resized together.
  PaintLayer(img, {0.78f, 0.74f, 0.45f, 1}, [](Vec2 p) { return InPolygon(p, {{0.22f, 0.3f}, {0.42f, 0.56f}, {0.56f, 0.42f}, {0.78f, 0.66f}, {0.78f, 0.3f}}); });
  PaintLayer(img, {0.15f, 0.14f, 0.1f, 1}, [](Vec2 p) { return InCapsule(p, {0.62f, 0.36f}, {0.62f, 0.5f}, 0.03f) || InCircle(p, {0.62f, 0.55f}, 0.035f); });
}

void Sack(RgbaImage& img) {
  auto sack = [](Vec2 p) { return InCircle(p, {0.5f, 0.38f}, 0.3f) || InPolygon(p, {{0.36f, 0.6f}, {0.64f, 0.6f}, {0.58f, 0.78f}, {0.42f, 0.78f}}); };
  PaintLayer(img, kOutline, [&](Vec2 p) { return sack(p) || sack({p.x, p.y - 0.02f}) || sack({p.x + 0.02f, p.y}) || sack({p.x - 0.02f, p.y}); });
  PaintLayer(img, {0.62f, 0.5f, 0.32f, 1}, sack);
  // The tie comes after the cloth because it lies across the neck, which spans 0.6 to 0.78.
  PaintLayer(img, {0.35f, 0.26f, 0.14f, 1}, [](Vec2 p) { return InBox(p, {0.38f, 0.68f}, {0.62f, 0.73f}, 0.02f); });
  PaintLayer(img, {0.5f, 0.4f, 0.24f, 1}, [](Vec2 p) { return InPolygon(p, {{0.42f, 0.78f}, {0.5f, 0.9f}, {0.58f, 0.78f}}); });
  PaintLayer(img, {1, 1, 1, 0.25f}, [](Vec2 p) { return InCircle(p, {0.38f, 0.42f}, 0.07f); });
}

// The initialiser runs when the program's static objects are set up, and the flag exists only to
// trigger it. The painters are hidden in the unnamed namespace, so these names are how other code
// reaches them; renaming one breaks whatever asks for it.
const bool kRegistered = [] {
  engine::UISprites::Register("item_almond_water", AlmondWater);
  engine::UISprites::Register("item_battery", BatteryCell);
  engine::UISprites::Register("item_radar", RadarSet);
  engine::UISprites::Register("item_antenna", Antenna);
  engine::UISprites::Register("item_moth_jelly", MothJelly);
  engine::UISprites::Register("item_banana", Banana);
  engine::UISprites::Register("item_luck_charm", LuckCharm);
  engine::UISprites::Register("item_liquid_pain", LiquidPain);
  engine::UISprites::Register("item_key", KeyCard);
  engine::UISprites::Register("item_photo", Photo);
  engine::UISprites::Register("item_bag", Sack);
  return true;
}();

}  // namespace
