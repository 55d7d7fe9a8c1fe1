#pragma once
// Base of the full-screen effects that sit on a camera and post-process every frame it draws.
// A derived effect sets its material's properties in OnRenderImage and blits through it; the effects
// of a camera run in component order, each on the result of the one before. An effect that blits
// nothing leaves the image as it was.
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/game_object.h"

namespace engine {

class Camera;

// One drawn frame of one camera, as the effects see it.
class ImageEffectPass {
 public:
  explicit ImageEffectPass(Camera* camera) : camera_(camera) {}
  Camera* camera() const { return camera_; }
  // Draws the current image through the material into the next one.
  void Blit(MaterialRef material);
  const std::vector<MaterialRef>& blits() const { return blits_; }

 private:
  Camera* camera_;
  std::vector<MaterialRef> blits_;
};

class ImageEffect : public Component {
  MURK_COMPONENT(ImageEffect, Component)
 public:
  virtual void OnRenderImage(ImageEffectPass& pass) {}

 protected:
  ImageEffect() = default;
};

}  // namespace engine
