#pragma once
// What the quality levels (QualitySettings: Low 0, Medium 1, High 2) change in the GL renderer:
// the size the world and its full-screen passes are drawn at (scaled up when copied to the window;
// the UI is always drawn at full size), how many of the nearest lights light each draw, and which of
// the costly full-screen effects run (at Low the grade's sharpening too, so the grade needs no pass
// of its own), and whether textures blend between two mipmap levels or read the nearest one. A volume's settings are only ever cut back, never added to.
#include <string_view>

#include "engine/render/gl/post_settings.h"

namespace engine {

struct RenderQuality {
  float renderScale = 1;  // of the window's pixels, each way
  int lightsPerObject = 8;
  bool bloom = true;
  bool filmEffects = true;  // chromatic aberration and film grain
  bool sharpen = true;      // the colour grade's sharpening, which costs the grade a pass of its own
  bool trilinear = true;    // off: one mipmap level a read, half the texel reads
};

// Out-of-range levels count as the nearest one.
RenderQuality RenderQualityFor(int level);
// The volume's effects as this quality draws them.
PostSettings LimitedBy(const RenderQuality& q, PostSettings s);

// Whether the driver's renderer string names a rasteriser that runs on the processor.
bool IsSoftwareRenderer(std::string_view renderer);
// The level a first start takes on that renderer: Medium without a graphics card, else High.
int DefaultQualityLevelFor(std::string_view renderer);

}  // namespace engine
