#pragma once
// Builds the device stand-ins' dialog and sponsor panel from UI widgets, above everything. The
// window host installs them at start; tests that show the panels install them too.

namespace engine {

void InstallDevicePanels();

}  // namespace engine
