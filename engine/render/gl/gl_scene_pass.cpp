/*
 * Draws a camera's level chunks and mesh renderers with lit shader variants, compiled on demand
 * for a mix of material features and light counts. SyncLevels has to run before Draw, which skips
 * geometry that has no uploaded chunks. Draw culls the chunks, sorts everything into an opaque and
 * a transparent list and passes each item to DrawItemNow, which picks its lights and asks
 * ProgramFor for the matching program. Draw also advances stamp_ and fills camera_, from which
 * ProgramFor loads the camera's uniforms once per variant.
 */
#include "engine/render/gl/gl_scene_pass.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/cell_visibility.h"
#include "engine/render/gl/level_chunks.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/procedural/procedural_meshes.h"
#include "engine/render/renderer.h"
#include "engine/scene/level_geometry.h"

namespace engine {

namespace {
// Decides the list an item is drawn from, and with it blending, depth writes and the two-sided
// feature. An opaque colour still counts as transparent when the shader's name says so.
bool IsTransparent(const Material& m) {
  return m.color.a < 0.999f || m.shader.find("Transparent") != std::string::npos || m.shader.find("Fade") != std::string::npos;
}

// Keeps normals perpendicular to their surface under uneven scale: a model stretched by 2 along x
// needs its normals scaled by 0.5 there.
Mat4 NormalMatrix(const Mat4& model) {
  // Inverse transpose of the upper 3x3; the translation column is ignored by mat3() in the shader.
  Mat4 inv = model.Inverse();
  Mat4 t;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) t.m[c * 4 + r] = inv.m[r * 4 + c];
  return t;
}

// Only the sign matters to DrawItemNow: it is negative when the model mirrors, so a scale of (-1,
// 1, 1) gives -1, while mirroring two axes gives a positive value again.
float Determinant3(const Mat4& m) {
  const float* a = m.m;
  return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) + a[8] * (a[1] * a[6] - a[5] * a[2]);
}

Vec3 Linear(Color c) { return LinearRgb(c); }

// Bit n here must match entry n of kLitFeatureNames: kGlossy is 8, bit 3, and so defines GLOSSY.
// The light counts in a variant's key start right above these bits, so a new feature needs a name
// and a larger kFeatureBits.
enum LitFeature : unsigned {
  kScroll = 1, kNormalMap = 2, kEmissionMap = 4, kGlossy = 8, kTwoSided = 16, kWater = 32, kCaustics = 64
};
const char* const kLitFeatureNames[] = {"SCROLL", "NORMAL_MAP", "EMISSION_MAP", "GLOSSY", "TWO_SIDED", "WATER", "CAUSTICS"};
constexpr unsigned kFeatureBits = 7;
bool IsWater(const Material& m) { return m.shader.find("Water") != std::string::npos; }
// Below this gloss the highlight is too faint to pay for.
constexpr float kGlossyFrom = 0.2f;
}  // namespace

// A variant's key: the feature bits, then the directional, spot and point light counts.
unsigned VariantKey(unsigned features, int directionals, int spots, int points) {
  // Each count has four bits, so it must stay below 16 or it spills into the next field. Gloss
  // alone (8) with one directional and two point lights gives 8 + (1 << 7) + (2 << 15) = 65672.
  return features | static_cast<unsigned>(directionals) << kFeatureBits |
         static_cast<unsigned>(spots) << (kFeatureBits + 4) | static_cast<unsigned>(points) << (kFeatureBits + 8);
}

bool GlScenePass::Init(std::string& error) {
  // The plainest and the fullest variants: if these compile, every mix of features does.
  return ProgramFor(VariantKey(0, 0, 0, 0), &error) &&
         ProgramFor(VariantKey(kScroll | kNormalMap | kEmissionMap | kGlossy | kTwoSided | kCaustics, 1, 1, 6), &error) &&
         ProgramFor(VariantKey(kScroll | kNormalMap | kGlossy | kTwoSided | kWater, 1, 1, 6), &error);
}

// Compiles a variant the first time its key is asked for and keeps the result, failures included,
// so a broken mix is logged once and gives null from then on. The error text is written only by
// the call that tried the build. It may also change the bound program, when the camera's uniforms
// are due.
GlScenePass::Variant* GlScenePass::ProgramFor(unsigned key, std::string* error) {
  std::unique_ptr<Variant>& v = variants_[key];
  if (!v) {
    v = std::make_unique<Variant>();
    std::vector<std::string> defines;
    for (unsigned bit = 0; bit < kFeatureBits; ++bit)
      if (key & (1u << bit)) defines.emplace_back(kLitFeatureNames[bit]);
    defines.push_back("DIRECTIONALS " + std::to_string((key >> kFeatureBits) & 15u));
    defines.push_back("SPOTS " + std::to_string((key >> (kFeatureBits + 4)) & 15u));
    defines.push_back("POINTS " + std::to_string((key >> (kFeatureBits + 8)) & 15u));
    std::string source = shaders::Compose({shaders::kLitFragment}, defines), why;
    if (!v->program.Build(shaders::kLitVertex, source.c_str(), why)) {
      v->failed = true;
      Log::Error("GLRenderer: lit shader variant {}: {}", key, why);
      if (error) *error = why;
    } else {
      GlProgram& p = v->program;
      // These fill LitUniforms by position, so their order must follow its fields.
      v->u = {p.Location("uViewProjection"), p.Location("uCameraPosition"), p.Location("uAmbient"),
              p.Location("uFogColor"), p.Location("uFogDensity"), p.Location("uAlbedo"),
              p.Location("uEmissionMap"), p.Location("uNormalMap"), p.Location("uModel"),
              p.Location("uNormalMatrix"), p.Location("uUvTransform"), p.Location("uColor"),
              p.Location("uEmission"), p.Location("uGloss"), p.Location("uScroll"),
              p.Location("uLightPosition[0]"), p.Location("uLightRadiance[0]"), p.Location("uLightDirection[0]"),
              p.Location("uLightCone[0]"), p.Location("uCaustics"), p.Location("uTime"), p.Location("uWaterLevel")};
    }
  }
  if (v->failed) return nullptr;
  // Uniforms stay with their program, so a variant needs the camera's values once per Draw,
  // however many items use it. Without an environment, as when Init compiles before a camera is
  // drawn, nothing is loaded and the stamp stays stale.
  if (v->stamp != stamp_ && camera_.env) {
    v->stamp = stamp_;
    const LitUniforms& u = v->u;
    v->program.Use();
    GlProgram::Set(u.viewProjection, camera_.viewProjection);
    GlProgram::Set(u.cameraPosition, camera_.eye);
    GlProgram::Set(u.ambient, Linear(camera_.env->ambientLight));
    GlProgram::Set(u.fogColor, Linear(camera_.env->fogColor));
    GlProgram::Set(u.fogDensity, camera_.env->fog ? camera_.env->fogDensity * 1.442695f : 0.f);
    // The samplers' texture units, which must agree with the units DrawItemNow binds: 0 albedo, 1
    // emission, 2 normals, 3 caustics.
    GlProgram::Set(u.albedo, 0);
    GlProgram::Set(u.emissionMap, 1);
    GlProgram::Set(u.normalMap, 2);
    if (u.caustics >= 0) GlProgram::Set(u.caustics, 3);
  }
  return v.get();
}

// Levels are known by content hash: equal geometries share one set of chunks, an unchanged level
// is not uploaded again, and a changed one arrives under a new hash.
void GlScenePass::SyncLevels(const std::vector<const LevelGeometry*>& levels) {
  std::set<uint64_t> present;
  for (const LevelGeometry* g : levels) {
    if (!g) continue;
    present.insert(g->contentHash);
    if (levels_.count(g->contentHash)) continue;
    std::vector<Chunk>& chunks = levels_[g->contentHash];
    for (LevelChunk& c : ChunkLevelGeometry(*g, chunkSize)) {
      Chunk gpu;
      gpu.mesh.Upload(c.mesh);
      gpu.bounds = c.bounds;
      gpu.material = std::move(c.material);
      chunks.push_back(std::move(gpu));
    }
    ++stats.levelUploads;
  }
  // Drops the chunks of levels missing from this call's list, so the list must hold every level
  // still to be drawn.
  std::erase_if(levels_, [&](const auto& kv) { return !present.count(kv.first); });
}

// Gives the uploaded mesh of that name, uploading it again when its version has moved on. Version
// 0 means there is nothing to draw, and the caller skips the renderer.
const GlMesh* GlScenePass::MeshFor(const std::string& name) {
  uint64_t version = ProceduralMeshes::Version(name);
  if (version == 0) return nullptr;
  MeshEntry& e = meshes_[name];
  if (e.version != version) {
    e.mesh.Upload(*ProceduralMeshes::Get(name));
    e.version = version;
  }
  return &e.mesh;
}

void GlScenePass::Draw(const CameraView& view, const RenderFrame& frame, const std::vector<FrameLight>& lights,
                       const EnvironmentSettings& env, float time) {
  Camera* cam = view.camera;
  Vec3 eye = cam->transform().position();
  std::vector<DrawItem> opaque, transparent;
  auto add = [&](const GlMesh* mesh, const Mat4& model, const BoundingBox& bounds, const Material* mat, int layer) {
    float d = Distance(eye, bounds.center);
    DrawItem item{mesh, model, bounds, mat, layer, d};
    (IsTransparent(*mat) ? transparent : opaque).push_back(item);
  };
  const Material* fallback = MaterialLibrary::Default().get();
  // Level geometry is on the default layer.
  if (cam->cullingMask.Contains(0)) {
    for (const LevelGeometry* g : frame.geometry) {
      if (!g) continue;
      auto it = levels_.find(g->contentHash);
      if (it == levels_.end()) continue;
      for (const Chunk& c : it->second) {
        // The frustum test comes first; the room visibility test runs only on chunks that pass it,
        // and only when the view has cells.
        if (!GeometryUtility::TestPlanesAABB(view.frustum, c.bounds)) continue;
        if (view.cells && !view.cells->BoxSeen(c.bounds, view.seenRooms)) continue;
        MaterialRef m = MaterialLibrary::Find(c.material);
        add(&c.mesh, Mat4{}, c.bounds, m ? m.get() : fallback, 0);
      }
    }
  }
  // No culling happens here: view.visible is drawn as given, apart from renderers without a mesh.
  for (Renderer* r : view.visible) {
    const GlMesh* mesh = MeshFor(r->mesh.name);
    if (!mesh) continue;
    MaterialRef m = r->sharedMaterial();
    add(mesh, r->transform().localToWorldMatrix(), r->bounds(), m ? m.get() : fallback, r->gameObject()->layer);
  }
  // Near opaque items go first, so the depth test can reject hidden pixels behind them. Blending
  // depends on order, so transparent items go far to near. Both use the distance from the eye to
  // the centre of the bounds.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // Each variant takes this camera's uniforms the first time it is used for it.
  ++stamp_;
  // Other passes bind their own programs between two calls of Draw, so the remembered id can't be
  // relied on. 0 is no program's id, which makes the first item bind its own.
  current_ = 0;
  // Holds a pointer to the caller's env, so ProgramFor may use it only while that object lives. It
  // must be set before the first item is drawn.
  camera_ = {view.projection * view.view, eye, &env};

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const DrawItem& item : opaque) DrawItemNow(item, lights, time, false);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by nearer opaque ones, but write no depth, so they don't
  // block one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const DrawItem& item : transparent) DrawItemNow(item, lights, time, true);
  // Depth writes must be on again for the next depth clear to work, and the last item may have
  // been a mirrored one that left the front face counter-clockwise.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
}

// Turns the material into feature bits, adds the counts of the lights picked for this item, and
// draws with that variant. If it did not compile, the item is left out and the rest of the frame
// goes on.
void GlScenePass::DrawItemNow(const DrawItem& item, const std::vector<FrameLight>& lights, float time, bool transparent) {
  const Material& m = *item.material;
  TextureRef emissionMap = m.GetTexture("_EmissionMap");
  TextureRef bump = m.GetTexture("_BumpMap");
  Vec4 speed = m.GetVector("_ScrollSpeed");
  float gloss = std::clamp(m.HasProperty("_Glossiness") ? m.GetFloat("_Glossiness") : 0.f, 0.f, 1.f);
  Vec3 emission{};
  if (m.emissionEnabled()) {
    float strength = m.HasProperty("_EmissionIntensity") ? m.GetFloat("_EmissionIntensity") : 1.f;
    emission = LinearHdr(m.emissionColor) * std::max(0.f, strength);
  }
  // Only what the material uses is compiled in: scrolling, a normal map and a gloss of 0.5 give 1
  // + 2 + 8 = 11. An emission map counts only when the emission colour is not black.
  unsigned features = 0;
  if (speed.x != 0 || speed.y != 0) features |= kScroll;
  if (!bump.empty()) features |= kNormalMap;
  if (!emissionMap.empty() && emission.SqrLength() > 0) features |= kEmissionMap;
  if (gloss >= kGlossyFrom) features |= kGlossy;
  if (transparent) features |= kTwoSided;
  float caustics = m.HasProperty("_Caustics") ? m.GetFloat("_Caustics") : 0.f;
  // Water takes the highlight code whatever its gloss, even below kGlossyFrom.
  if (IsWater(m)) features |= kWater | kGlossy;
  if (caustics > 0) features |= kCaustics;

  // The cap at kMaxObjectLights keeps picked_ within the fixed arrays filled below.
  SelectLights(lights, item.bounds, item.layer, std::min(maxLights, kMaxObjectLights), picked_);
  int counts[3] = {0, 0, 0};  // directional, spot, point: the order SelectLights gives them in
  // The arrays below keep the order of picked_, so the counts divide them: {1, 0, 2} means entry 0
  // is directional and entries 1 and 2 are points.
  for (const FrameLight* l : picked_) ++counts[l->type == LightType::Directional ? 0 : l->type == LightType::Spot ? 1 : 2];
  Variant* v = ProgramFor(VariantKey(features, counts[0], counts[1], counts[2]));
  if (!v) return;
  const LitUniforms& u = v->u;
  if (v->program.id() != current_) {
    v->program.Use();
    current_ = v->program.id();
  }
  // Cross(b - a, c - a) along the outward normal is clockwise on screen in this left-handed world;
  // a mirroring scale turns it round.
  glFrontFace(Determinant3(item.model) < 0 ? GL_CCW : GL_CW);
  GlProgram::Set(u.model, item.model);
  GlProgram::Set(u.normalMatrix, NormalMatrix(item.model));
  GlProgram::Set(u.uvTransform, m.HasProperty("_MainTex_ST") ? m.GetVector("_MainTex_ST") : Vec4{1, 1, 0, 0});
  Vec3 c = Linear(m.color);
  GlProgram::Set(u.color, Vec4{c.x, c.y, c.z, std::clamp(m.color.a, 0.f, 1.f)});
  GlProgram::Set(u.emission, emission);
  GlProgram::Set(u.gloss, gloss);
  // Keeps just the fraction of the scroll, worked out in double so a long running time costs
  // little precision: speed 0.3 at 10.5 seconds gives 3.15, so 0.15. A negative speed gives a
  // negative fraction.
  auto wrapped = [&](float s) { return static_cast<float>(std::fmod(static_cast<double>(s) * time, 1.0)); };
  GlProgram::Set(u.scroll, Vec2{wrapped(speed.x), wrapped(speed.y)});

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture().name));
  if (features & kEmissionMap) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures.Get(emissionMap.name));
  }
  if (features & kNormalMap) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, textures.Get(bump.name));
  }
  if (features & kCaustics) {
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, textures.Get("caustics"));
    GlProgram::Set(u.time, static_cast<float>(std::fmod(static_cast<double>(time), 3600.0)));
    GlProgram::Set(u.waterLevel, Vec2{m.GetFloat("_WaterLevel"), caustics});
  }

  Vec4 pos[kMaxObjectLights], rad[kMaxObjectLights], dir[kMaxObjectLights], cone[kMaxObjectLights];
  int n = static_cast<int>(picked_.size());
  for (int i = 0; i < n; ++i) {
    const FrameLight& l = *picked_[static_cast<size_t>(i)];
    // The fourth number is the inverse square of the range, 0.04 for a range of 5, so a squared
    // distance times it reaches 1 at the range's edge. The direction's fourth number carries the
    // outer cone's cosine.
    pos[i] = {l.position.x, l.position.y, l.position.z, 1.f / (l.range * l.range)};
    rad[i] = {l.radiance.x, l.radiance.y, l.radiance.z, 0};
    dir[i] = {l.direction.x, l.direction.y, l.direction.z, l.cosOuter};
    cone[i] = {l.cosInner, 0, 0, 0};
  }
  if (n > 0) {
    // Passing the first x as the whole array relies on Vec4 being four floats with no padding.
    glUniform4fv(u.lightPosition, n, &pos[0].x);
    glUniform4fv(u.lightRadiance, n, &rad[0].x);
    glUniform4fv(u.lightDirection, n, &dir[0].x);
    glUniform4fv(u.lightCone, n, &cone[0].x);
  }
  item.mesh->Draw();
  ++stats.drawCalls;
  stats.triangles += static_cast<size_t>(item.mesh->indexCount() / 3);
}

}  // namespace engine
