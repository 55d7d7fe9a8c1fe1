#pragma once
// Draw items of single widgets and controls, appended to a list. Internal to the UI draw list.
#include <vector>

#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

class Dropdown;
class Image;
class Outline;
class Slider;
class Text;
class Toggle;

// Screen pixels per unit of the widget's own rectangle (canvas scale times its transforms' scale).
float PixelsPerUnit(const Component& widget);

void AddImage(const Image& image, std::vector<UIDrawItem>& out);
void AddText(const Text& text, std::vector<UIDrawItem>& out);
// The frame around the outline's object, faded with the object's graphic.
void AddOutline(const Outline& outline, std::vector<UIDrawItem>& out);
// The looks of a control whose parts are missing; nothing for the parts it has. Back parts (a
// slider's track, a toggle's box) go under the control's children, front parts over them.
enum class ControlLayer { Back, Front };
void AddSliderDefaults(const Slider& slider, ControlLayer layer, std::vector<UIDrawItem>& out);
void AddToggleDefaults(const Toggle& toggle, ControlLayer layer, std::vector<UIDrawItem>& out);
void AddDropdownCaption(const Dropdown& dropdown, std::vector<UIDrawItem>& out);
void AddDropdownList(const Dropdown& dropdown, std::vector<UIDrawItem>& out);

}  // namespace engine
