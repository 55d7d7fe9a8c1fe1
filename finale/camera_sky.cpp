/*
 * Finds the tagged main camera once, in Start, and overwrites its clear mode and background
 * colour.
 */
#include "finale/camera_sky.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(CameraSky)

void CameraSky::Start() {
  engine::GameObject* go = engine::GameObject::FindWithTag(Tags::MainCamera);
  auto* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    engine::Log::Warning("CameraSky: no main camera to colour");
    return;
  }
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = sky;
  // The far plane is replaced only by a positive value; a negative one is ignored like 0.
  if (farClip > 0) camera->farClipPlane = farClip;
}
