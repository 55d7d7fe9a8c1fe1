#pragma once
// What draws a mesh: MeshRenderer and SkinnedMeshRenderer share this base.
//
// Materials follow the engine the game was written for: sharedMaterials are the library's (or the
// scene's) objects, shared with every other renderer that names them; material()/materials() first
// replace each slot by this renderer's own copy, so changing them leaves the shared ones alone.
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/game_object.h"

namespace engine {

class Renderer : public Component {
  MURK_COMPONENT(Renderer, Component)
 public:
  MURK_FIELD(MeshRef, mesh);  // a primitive ("Box", "Plane", ...) or a registered mesh
  MURK_FIELD(std::vector<MaterialRef>, sharedMaterials);
  MURK_FIELD(bool, castShadows) = true;
  MURK_FIELD(bool, receiveShadows) = true;
  MURK_FIELD(int, renderingLayerMask) = 1;
  MURK_FIELD(int, sortingOrder) = 0;

  MaterialRef sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(MaterialRef m);
  // This renderer's own copy of the first material (made on first access); null without materials.
  MaterialRef material();
  // Puts m in the first slot as it is; a later material() copies it again.
  void SetMaterial(MaterialRef m);
  const std::vector<MaterialRef>& materials();
  void SetMaterials(std::vector<MaterialRef> ms) { sharedMaterials = std::move(ms); }
  bool IsOwnCopy(const MaterialRef& m) const;

  // Local bounds of the mesh (a point for no mesh or an unknown one), and those bounds in the world.
  BoundingBox localBounds() const;
  BoundingBox bounds() const;
  // Enabled, on an active object, with a mesh, and inside the frustum of an enabled camera that draws its layer.
  bool isVisible() const;
  MURK_OP(isVisible)

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer() = default;

 private:
  std::vector<MaterialRef> ownCopies_;
  mutable bool warnedMesh_ = false;
  // The library's bounds for the mesh last looked up, kept while the name and the library stay.
  mutable std::string boundsMesh_;
  mutable const BoundingBox* boundsOf_ = nullptr;
  mutable uint64_t boundsGeneration_ = 0;
};

class MeshRenderer : public Renderer {
  MURK_COMPONENT(MeshRenderer, Renderer)
};

class SkinnedMeshRenderer : public Renderer {
  MURK_COMPONENT(SkinnedMeshRenderer, Renderer)
 public:
  MURK_FIELD(bool, updateWhenOffscreen) = false;
};

}  // namespace engine
