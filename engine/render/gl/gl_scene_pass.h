#pragma once
// Draws one camera's world into the bound HDR target: level geometry chunks and visible renderers,
// lit by each draw's nearest lights, with emission and fog. Opaque draws go front to back, then
// transparent ones back to front.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_mesh.h"
#include "engine/gpu/gl_program.h"
#include "engine/render/gl/gl_textures.h"
#include "engine/render/gl/light_selection.h"
#include "engine/render/gl/render_environment.h"
#include "engine/render/render_backend.h"

namespace engine {

struct ScenePassStats {
  int drawCalls = 0;
  size_t triangles = 0;
  int levelUploads = 0;  // level geometries uploaded since the renderer started
};

class GlScenePass {
 public:
  bool Init(std::string& error);
  // Uploads level geometry not yet on the GPU (once per content hash) and frees what left the frame.
  void SyncLevels(const std::vector<const LevelGeometry*>& levels);
  void Draw(const CameraView& view, const RenderFrame& frame, const std::vector<FrameLight>& lights,
            const EnvironmentSettings& env, float time);

  float chunkSize = 6.f;
  int maxLights = kMaxObjectLights;
  ScenePassStats stats;
  GlTextures textures;

 private:
  struct Chunk {
    GlMesh mesh;
    BoundingBox bounds;
    std::string material;
  };
  struct MeshEntry {
    GlMesh mesh;
    uint64_t version = 0;
  };
  struct DrawItem {
    const GlMesh* mesh;
    Mat4 model;
    BoundingBox bounds;
    const Material* material;
    int layer;
    float distance;
  };
  // Where the lit program's uniforms are, looked up once when it is linked.
  struct LitUniforms {
    GLint viewProjection, cameraPosition, ambient, fogColor, fogDensity, albedo, emissionMap, normalMap;
    GLint model, normalMatrix, uvTransform, color, emission, gloss, scroll;
    GLint lightPosition, lightRadiance, lightDirection, lightCone;
    GLint caustics, time, waterLevel;
  };
  // One compiled variant of the lit program, and the frame its per-camera uniforms were last set in.
  struct Variant {
    GlProgram program;
    LitUniforms u{};
    int64_t stamp = -1;
    bool failed = false;
  };
  struct CameraUniforms {
    Mat4 viewProjection;
    Vec3 eye;
    const EnvironmentSettings* env;
  };

  const GlMesh* MeshFor(const std::string& name);
  Variant* ProgramFor(unsigned key, std::string* error = nullptr);
  void DrawItemNow(const DrawItem& item, const std::vector<FrameLight>& lights, float time, bool transparent);

  std::map<unsigned, std::unique_ptr<Variant>> variants_;
  CameraUniforms camera_{};
  int64_t stamp_ = 0;
  GLuint current_ = 0;  // the program in use, while this pass draws
  std::map<uint64_t, std::vector<Chunk>> levels_;
  std::map<std::string, MeshEntry, std::less<>> meshes_;
  std::vector<const FrameLight*> picked_;
};

}  // namespace engine
