#pragma once
// One security camera of a level, in the order the camera view switches through them.
#include <string>

#include "engine/scene/game_object.h"

struct Videcam {
  MURK_RECORD(Videcam)
  MURK_FIELD(engine::Ref<engine::GameObject>, m_camera);  // switched on while watched
  MURK_FIELD(std::string, m_cameraRoonName);               // shown after "Camera "
};
