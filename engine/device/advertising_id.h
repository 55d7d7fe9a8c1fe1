#pragma once
// The device's advertising id: a random identifier of this installation, made at its first use
// and kept in the user's data folder (removing the file resets it, as a phone's settings do).
#include <string>

namespace engine {

std::string AdvertisingId();

}  // namespace engine
