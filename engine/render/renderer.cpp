/*
 * Keeps enabled renderers in RenderSystem's list and manages their materials and mesh bounds.
 * material() and materials() swap copies into sharedMaterials itself, while ownCopies_ records
 * which slots are already private. isVisible() works from bounds(), which transforms the cached
 * result of localBounds().
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(Renderer)
MURK_REGISTER(MeshRenderer)
MURK_REGISTER(SkinnedMeshRenderer)

void Renderer::OnEnable() { RenderSystem::Get().renderers.Add(this); }
void Renderer::OnDisable() { RenderSystem::Get().renderers.Remove(this); }

void Renderer::SetSharedMaterial(MaterialRef m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

void Renderer::SetMaterial(MaterialRef m) {
  SetSharedMaterial(std::move(m));
  // If m is one of our own copies it must stop counting as one, or the next material() would hand
  // out m itself instead of a fresh copy.
  std::erase_if(ownCopies_, [&](const MaterialRef& c) { return c == sharedMaterials[0]; });
}

bool Renderer::IsOwnCopy(const MaterialRef& m) const {
  return m && std::find(ownCopies_.begin(), ownCopies_.end(), m) != ownCopies_.end();
}

const std::vector<MaterialRef>& Renderer::materials() {
  // Forget copies no slot holds any more, then copy every slot that is not yet our own.
  std::erase_if(ownCopies_, [&](const MaterialRef& c) {
    return std::find(sharedMaterials.begin(), sharedMaterials.end(), c) == sharedMaterials.end();
  });
  for (MaterialRef& slot : sharedMaterials) {
    if (!slot || IsOwnCopy(slot)) continue;
    // Two slots that share one material get a separate copy each, because the second still holds
    // the shared object when its turn comes.
    slot = slot->Instantiate();
    ownCopies_.push_back(slot);
  }
  return sharedMaterials;
}

MaterialRef Renderer::material() {
  const auto& ms = materials();
  return ms.empty() ? nullptr : ms[0];
}

BoundingBox Renderer::localBounds() const {
  if (mesh.empty()) return {};
  // A failed lookup is kept as null too, so an unknown mesh is not searched for again until the
  // name or the library's generation changes.
  if (boundsGeneration_ != Meshes::Generation() || boundsMesh_ != mesh.name) {
    boundsOf_ = Meshes::LocalBounds(mesh.name);
    boundsMesh_ = mesh.name;
    boundsGeneration_ = Meshes::Generation();
  }
  if (boundsOf_) return *boundsOf_;
  if (!warnedMesh_) {
    // isVisible() uses the same flag, so a renderer logs at most one mesh warning, whichever comes
    // first.
    warnedMesh_ = true;
    Log::Warning("Renderer on '{}': unknown mesh '{}'", name(), mesh.name);
  }
  return {};
}

BoundingBox Renderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

bool Renderer::isVisible() const {
  if (mesh.empty() && !warnedMesh_) {
    warnedMesh_ = true;
    Log::Warning("Renderer on '{}' has no mesh, so no camera can see it", name());
  }
  if (!isActiveAndEnabled() || mesh.empty()) return false;
  BoundingBox b = bounds();
  int layer = gameObject()->layer;
  for (Camera* c : RenderSystem::Get().cameras.Snapshot())
    if (c->Sees(b, layer)) return true;
  return false;
}

}  // namespace engine
