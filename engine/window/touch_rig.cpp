/*
 * Turns touches into button presses and axis values for the input model. A finger that goes down
 * may claim a button, the stick (left half) or the look (right half), and owners_ keeps that role
 * until the finger is released. Update settles pausing first, then which buttons are on offer,
 * then claims, moves and lifts, and sends the axes last. The held and offered lists share the
 * order of the layout's buttons.
 */
#include "engine/window/touch_rig.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
constexpr float kStickDeadZone = 0.1f;
std::string Source(int fingerId) { return "touch:" + std::to_string(fingerId); }
}  // namespace

// Everything scales with the shorter side, and y runs up. At 1920 x 1080 u is 1080, so the stick
// sits at (280.8, 324) with a radius of 151.2.
TouchRig::Layout TouchRig::LayoutFor(Vec2 s) {
  float u = std::min(s.x, s.y);
  Layout l;
  l.stickRadius = 0.14f * u;
  l.stickCentre = {0.26f * u, 0.3f * u};  // clear of the HUD's bars along the bottom edge
  l.buttons = {
      {"Interact", "interact", {s.x - 0.2f * u, 0.34f * u}, 0.085f * u},
      {"Run", "run", {s.x - 0.38f * u, 0.13f * u}, 0.07f * u},
      {"Crouch", "crouch", {s.x - 0.12f * u, 0.13f * u}, 0.07f * u},
      {"Flashlight", "flashlight", {s.x - 0.1f * u, 0.55f * u}, 0.06f * u},
      {"Pause", "pause", {s.x - 0.08f * u, s.y - 0.08f * u}, 0.05f * u},
  };
  return l;
}

TouchRig::~TouchRig() { ReleaseAll(); }

void TouchRig::Hide() {
  shown_ = false;
  ReleaseAll();
}

void TouchRig::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) ReleaseAll();
}

void TouchRig::OnReset() {
  // The model dropped every touch and virtual axis; the handles only need letting go.
  owners_.clear();
  held_.clear();
  offered_.clear();
  stick_ = {};
  shown_ = false;
  for (VirtualAxis* a : {&horizontal_, &vertical_, &mouseX_, &mouseY_}) *a = VirtualAxis{};
}

void TouchRig::Offer(const Layout& l, bool paused) {
  offered_.assign(l.buttons.size(), false);
  // While paused only the pause button stays on offer, and a button whose centre lies under UI is
  // withheld.
  for (size_t i = 0; i < l.buttons.size(); ++i)
    offered_[i] = (!paused || std::string_view(l.buttons[i].button) == "Pause") && !EventSystem::IsPointerOverUI(l.buttons[i].centre);
}

void TouchRig::Claim(int id, Vec2 at, const Layout& l, bool paused) {
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const Spot& b = l.buttons[i];
    if (!offered_[i]) continue;
    if ((at - b.centre).Length() <= b.radius * 1.15f) {  // a little slack for fingertips
      owners_[id] = {Role::Button, i};
      held_[i] = true;
      feed_.Set(b.button, Source(id), true);
      return;
    }
  }
  // Claim runs only when a touch begins, so a finger that starts on UI gets no role even if it
  // slides off later.
  if (paused || EventSystem::IsPointerOverUI(at)) return;
  auto taken = [&](Role r) {
    return std::any_of(owners_.begin(), owners_.end(), [r](auto& o) { return o.second.role == r; });
  };
  Role role = at.x < Canvas::ScreenSize().x * 0.5f ? Role::Stick : Role::Look;
  // Stick and look take one finger each; a second one on the same half is ignored.
  if (!taken(role)) owners_[id] = {role, 0};
}

void TouchRig::Release(int id) {
  auto it = owners_.find(id);
  if (it == owners_.end()) return;
  if (it->second.role == Role::Button) {
    held_[it->second.button] = false;
    // The source is named after the finger, so lifting it leaves other fingers' presses alone.
    feed_.ReleaseSource(Source(id));
  }
  if (it->second.role == Role::Stick) stick_ = {};
  owners_.erase(it);
}

void TouchRig::ReleaseAll() {
  std::vector<int> ids;
  // Release erases from owners_, so the ids are copied before the loop that calls it.
  for (auto& [id, _] : owners_) ids.push_back(id);
  for (int id : ids) Release(id);
  // Sent here because Update returns early while the rig is disabled and would leave the axes at
  // their last value.
  SendAxes({});
}

void TouchRig::SendAxes(Vec2 look) {
  // Re-registered when the model was reset under us.
  auto feed = [](VirtualAxis& axis, const char* name, float v) {
    if (!axis.IsRegistered()) {
      // An axis is registered at its first value other than zero; after that zeros are sent too,
      // which brings it back to rest.
      if (v == 0) return;
      axis = Input::RegisterVirtualAxis(name);
    }
    axis.Update(v);
  };
  feed(horizontal_, "Horizontal", stick_.x);
  feed(vertical_, "Vertical", stick_.y);
  feed(mouseX_, "Mouse X", look.x);
  feed(mouseY_, "Mouse Y", look.y);
}

void TouchRig::Update() {
  if (!enabled_) return;
  Vec2 screen = Canvas::ScreenSize();
  Layout l = LayoutFor(screen);
  held_.resize(l.buttons.size(), false);
  bool paused = Time::timeScale() == 0;
  // Runs only on the frame the pause begins; afterwards Claim turns new stick and look fingers
  // away.
  if (paused && !paused_) {
    // Pausing takes the stick and the look away mid-gesture; the pause button stays.
    std::vector<int> ids;
    for (auto& [id, o] : owners_)
      if (o.role != Role::Button || std::string_view(l.buttons[o.button].button) != "Pause") ids.push_back(id);
    for (int id : ids) Release(id);
  }
  paused_ = paused;
  // Has to come before the touches, since Claim reads the offered list by button index.
  Offer(l, paused);
  // Look starts from zero each frame, while the stick keeps its value until its finger moves or
  // lifts.
  Vec2 look;
  std::vector<int> seen;
  for (const Touch& t : Input::touches()) {
    seen.push_back(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      shown_ = true;
      Claim(t.fingerId, t.position, l, paused);
    }
    auto it = owners_.find(t.fingerId);
    if (it == owners_.end()) continue;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(t.fingerId);
      continue;
    }
    if (it->second.role == Role::Stick) {
      // With a radius of 151.2, a finger 75.6 pixels to the right gives (0.5, 0), and one at 302.4
      // is cut from 2 to (1, 0). Less than a tenth of the radius counts as rest.
      Vec2 v = (t.position - l.stickCentre) / std::max(l.stickRadius, 1.f);
      float len = v.Length();
      stick_ = len < kStickDeadZone ? Vec2{} : len > 1 ? v / len : v;
    } else if (it->second.role == Role::Look) {
      // Scaled to a 1080-pixel-high screen, so a swipe across any screen turns as far.
      Vec2 d = t.deltaPosition * (kLookGain * 1080.f / std::max(screen.y, 1.f));
      look = {LookAxis(d.x), LookAxis(d.y)};
    }
  }
  // Fingers the model no longer has (it was reset, or lost focus) hold nothing.
  std::vector<int> gone;
  for (auto& [id, _] : owners_)
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
  for (int id : gone) Release(id);
  SendAxes(look);
}

}  // namespace engine
