/*
 * Forwards requests for panels to two builder functions held in process-wide slots, so that
 * callers need no widget code. Install has to run before an Open call can show something.
 */
#include "engine/device/device_panels.h"

#include <utility>

#include "engine/scene/world.h"

namespace engine {

namespace {

DevicePanels::DialogBuilder& DialogBuilderSlot() {
  static DevicePanels::DialogBuilder b;
  return b;
}

DevicePanels::SponsorBuilder& SponsorBuilderSlot() {
  static DevicePanels::SponsorBuilder b;
  return b;
}

}  // namespace

// Replaces both builders together; passing an empty function clears that slot.
void DevicePanels::Install(DialogBuilder dialog, SponsorBuilder sponsor) {
  DialogBuilderSlot() = std::move(dialog);
  SponsorBuilderSlot() = std::move(sponsor);
}

Ref<GameObject> DevicePanels::OpenDialog(const Dialog& dialog, Choice choose) {
  auto& build = DialogBuilderSlot();
  // With no builder, choose is dropped without being run, so a caller waiting for an answer must
  // check the returned reference.
  return build ? build(dialog, std::move(choose)) : Ref<GameObject>();
}

DevicePanels::Sponsor DevicePanels::OpenSponsor(const std::string& title, const std::string& skipLabel,
                                                std::function<void()> skip) {
  auto& build = SponsorBuilderSlot();
  // The empty Sponsor has an empty setCountdown too, which must be tested before it is called.
  return build ? build(title, skipLabel, std::move(skip)) : Sponsor{};
}

void DevicePanels::Close(Ref<GameObject>& panel) {
  if (GameObject* p = panel.Get()) Destroy(p);
  panel.Reset();
}

}  // namespace engine
