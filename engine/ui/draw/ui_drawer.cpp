/*
 * Ties the fonts, the text renderer and the painter together; each draw rebuilds the whole item
 * list and hands it to the painter, overlay last and so on top.
 */
#include "engine/ui/draw/ui_drawer.h"

#include "engine/store/preference_store.h"
#include "engine/ui/draw/font_set.h"
#include "engine/ui/draw/gl_ui_painter.h"
#include "engine/ui/draw/text_renderer.h"
#include "engine/ui/draw/ui_draw_list.h"

namespace engine {

// text_ refers to the FontSet, so fonts_ must be built first and destroyed last; the members'
// declaration order sees to it.
UIDrawer::UIDrawer()
    : fonts_(std::make_unique<FontSet>()),
      text_(std::make_unique<TextRenderer>(*fonts_)),
      painter_(std::make_unique<GlUIPainter>()) {}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete.
UIDrawer::~UIDrawer() = default;

bool UIDrawer::Init(std::string& error) { return painter_->Init(error); }

void UIDrawer::Draw(int width, int height, const std::vector<UIDrawItem>& overlay) {
  // Han characters take the Chinese forms when the game speaks Chinese, the Japanese ones otherwise.
  fonts_->SetChineseHan(PreferenceStore::GetString("Language") == "Chinese");
  std::vector<UIDrawItem> items = BuildUIDrawList();
  items.insert(items.end(), overlay.begin(), overlay.end());
  painter_->Paint(items, width, height, fonts_->ok() ? text_.get() : nullptr, fonts_->chineseHan());
}

}  // namespace engine
