#include "engine/render/render_system.h"

#include <unordered_map>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/level_geometry.h"
#include "engine/time/time.h"

namespace engine {

RenderSystem& RenderSystem::Get() { return InstallSystem<RenderSystem>(); }

void NullRenderBackend::Render(const RenderFrame& frame) {
  ++framesDrawn;
  lastCameraCount = frame.cameras.size();
  lastLightCount = frame.lights.size();
  // Summed over cameras, so a renderer that two cameras see counts twice.
  lastVisibleCount = 0;
  for (const CameraView& v : frame.cameras) lastVisibleCount += v.visible.size();
}

namespace {
// World matrices for one frame, each transform's worked out once: props and monsters are deep
// hierarchies whose many parts share their parents, and walking every part's chain up to the root
// again and again was the larger part of a headless frame.
class WorldMatrices {
 public:
  explicit WorldMatrices(size_t expected) { memo_.reserve(expected); }
  // The reference stays good while the map grows, because unordered_map does not move its elements
  // on a rehash.
  const Mat4& Of(const Transform& t) {
    if (auto it = memo_.find(&t); it != memo_.end()) return it->second;
    Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Climbs only as far as the nearest ancestor already in the memo. The parent's matrix goes on
    // the left, so the local transform is applied first.
    Mat4 world = t.parent() ? Of(*t.parent()) * local : local;
    return memo_.emplace(&t, world).first->second;
  }

 private:
  std::unordered_map<const Transform*, Mat4> memo_;
};
}  // namespace

RenderFrame RenderSystem::BuildFrame() {
  RenderFrame f;
  f.frame = Time::frameCount();
  f.lights = lights.Snapshot();
  f.renderers = renderers.Snapshot();
  f.texts = texts.Snapshot();
  f.sprites = sprites.Snapshot();
  f.volume = PostProcessVolume::Current();
  for (auto& s : World::Get().Scenes())
    if (s->geometry) f.geometry.push_back(s->geometry.get());
  // With scenes laid over each other one level's walls may not hide another's rooms.
  if (f.geometry.size() != 1) cells_.reset();
  else if (!cells_ || cellsOf_ != f.geometry[0]->contentHash) {
    cells_ = std::make_unique<CellVisibility>(*f.geometry[0]);
    cellsOf_ = f.geometry[0]->contentHash;
  }
  std::vector<BoundingBox> boxes;
  boxes.reserve(f.renderers.size());
  WorldMatrices world(f.renderers.size() * 2);
  for (Renderer* r : f.renderers) boxes.push_back(r->localBounds().Transformed(world.Of(r->transform())));
  for (Camera* c : Camera::allCameras()) {
    CameraView v;
    v.camera = c;
    v.view = c->worldToCameraMatrix();
    v.projection = c->projectionMatrix();
    v.frustum = c->CalculateFrustumPlanes();
    // Sight lines spread from the eye; an orthographic camera's do not.
    if (cells_ && !c->orthographic && cells_->Compute(c->transform().position(), v.seenRooms)) v.cells = cells_.get();
    for (size_t i = 0; i < f.renderers.size(); ++i) {
      Renderer* r = f.renderers[i];
      if (!r->mesh.empty() && c->cullingMask.Contains(r->gameObject()->layer) &&
          GeometryUtility::TestPlanesAABB(v.frustum, boxes[i]) && (!v.cells || v.cells->BoxSeen(boxes[i], v.seenRooms)))
        v.visible.push_back(r);
    }
    ImageEffectPass pass(c);
    Ref<Camera> alive(c);
    for (ImageEffect* e : c->gameObject()->GetComponents<ImageEffect>()) {
      if (!alive) break;
      if (e->isActiveAndEnabled()) e->OnRenderImage(pass);
    }
    v.imageEffects = pass.blits();
    f.cameras.push_back(std::move(v));
  }
  return f;
}

void RenderSystem::AfterLateUpdate() {
  // Headless runs draw nothing, so they build no frame: culling and image effects are the window's.
  if (backend_ == &null_) return;
  backend_->Render(BuildFrame());
}

void RenderSystem::OnReset() {
  cells_.reset();
  cameras.Clear();
  lights.Clear();
  renderers.Clear();
  texts.Clear();
  sprites.Clear();
  volumes.Clear();
}

}  // namespace engine
