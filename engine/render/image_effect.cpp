/*
 * Collects the materials an effect blits, in call order, skipping null ones.
 */
#include "engine/render/image_effect.h"

#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(ImageEffect)

void ImageEffectPass::Blit(MaterialRef material) {
  if (material) blits_.push_back(std::move(material));
}

}  // namespace engine
