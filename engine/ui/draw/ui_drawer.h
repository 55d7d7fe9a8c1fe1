#pragma once
// The window's UI drawing step: after the world is drawn, every active canvas (and any overlay,
// such as the touch controls) is painted into the bound framebuffer. Make it once the GL context
// is current; destroy it while the context still is.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

class FontSet;
class GlUIPainter;
class TextRenderer;

class UIDrawer {
 public:
  UIDrawer();
  ~UIDrawer();

  // False (with the reason) when the painter's shader fails; missing fonts only leave texts out.
  bool Init(std::string& error);
  // The canvases laid out for Canvas::ScreenSize(), then overlay, into a width x height target.
  void Draw(int width, int height, const std::vector<UIDrawItem>& overlay = {});
  FontSet& fonts() { return *fonts_; }
  const GlUIPainter& painter() const { return *painter_; }

 private:
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<GlUIPainter> painter_;
};

}  // namespace engine
