#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/display_settings.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_debug_pass.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_post_pass.h"
#include "engine/render/gl/gl_scene_pass.h"
#include "engine/render/gl/gl_sprite_pass.h"
#include "engine/render/gl/gl_text_pass.h"
#include "engine/render/gl/render_environment.h"
#include "engine/render/gl/render_quality.h"
#include "engine/render/quality_settings.h"
#include "engine/render/procedural/default_materials.h"
#include "engine/time/time.h"

namespace engine {

struct GLRenderer::Impl {
  GlScenePass scene;
  GlPostPass post;
  GlDebugPass debug;
  GlTextPass text;
  GlSpritePass sprites;
  GlFramebuffer hdr, output, scratch;
  GlFramebuffer shown;  // the output scaled up to the window's size, made only when it is read back
  int width = 0, height = 0;  // the window's size at the last frame
};

namespace {
// Rounds the edges and takes the width from them, so cameras that share an edge leave no gap or
// overlap. At w = 101, halves meet at lround(50.5) = 51 and get widths 51 and 50. A rect wholly
// off the screen comes out with no width or height, and Render skips it.
PixelRect CameraRect(const Camera& c, int w, int h) {
  // The camera's rect, in parts of the screen, clipped to it.
  float x0 = std::clamp(c.rect.x, 0.f, 1.f), y0 = std::clamp(c.rect.y, 0.f, 1.f);
  float x1 = std::clamp(c.rect.x + c.rect.z, 0.f, 1.f), y1 = std::clamp(c.rect.y + c.rect.w, 0.f, 1.f);
  PixelRect r;
  r.x = static_cast<int>(std::lround(x0 * static_cast<float>(w)));
  r.y = static_cast<int>(std::lround(y0 * static_cast<float>(h)));
  r.width = std::max(0, static_cast<int>(std::lround(x1 * static_cast<float>(w))) - r.x);
  r.height = std::max(0, static_cast<int>(std::lround(y1 * static_cast<float>(h))) - r.y);
  return r;
}

// Whether the first camera drawn fills a w x h target and clears its colour and depth.
bool CoversAndClears(const std::vector<CameraView>& cameras, int w, int h) {
  for (const CameraView& view : cameras) {
    if (!view.camera) continue;
    PixelRect r = CameraRect(*view.camera, w, h);
    if (r.width <= 0 || r.height <= 0) continue;
    CameraClearFlags f = view.camera->clearFlags;
    return r.x == 0 && r.y == 0 && r.width == w && r.height == h &&
           (f == CameraClearFlags::SolidColor || f == CameraClearFlags::Skybox);
  }
  return false;
}

// Relies on the caller's scissor to stay inside the camera's rect, as glClear ignores the
// viewport. The colour is made linear because it goes into the HDR image before tone mapping. With
// Nothing, both colour and depth stay as the previous camera left them.
void Clear(const Camera& c, const EnvironmentSettings& env) {
  GLbitfield bits = 0;
  if (c.clearFlags == CameraClearFlags::SolidColor || c.clearFlags == CameraClearFlags::Skybox) {
    // There is no sky under the Underhalls: a sky camera sees the fog it would fade into.
    Color bg = c.clearFlags == CameraClearFlags::Skybox && env.fog ? env.fogColor : c.backgroundColor;
    Vec3 lin = LinearRgb(bg);
    glClearColor(lin.x, lin.y, lin.z, 1);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (c.clearFlags != CameraClearFlags::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
  if (bits) glClear(bits);
}
}  // namespace

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GLRenderer::~GLRenderer() = default;

bool GLRenderer::Init(std::string& error) {
  ready_ = false;
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    error = Format("OpenGL 3.3 core is needed; the context gives version {}", epoxy_gl_version());
    Log::Error("GLRenderer: {}", error);
    return false;
  }
  if (!impl_->scene.Init(error) || !impl_->post.Init(error) || !impl_->debug.Init(error) ||
      !impl_->text.Init(error) || !impl_->sprites.Init(error)) {
    Log::Error("GLRenderer: {}", error);
    return false;
  }
  RegisterDefaultMaterials();
  // A first start without a graphics card begins at Medium; whoever sets a level keeps it.
  const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  QualitySettings::SetDefaultQualityLevel(DefaultQualityLevelFor(device ? device : ""));
  ready_ = true;
  return true;
}

void GLRenderer::SetTextRasterizer(TextRasterizer r) { impl_->text.SetRasterizer(std::move(r)); }
void GLRenderer::SetSpriteSource(SpriteSource s) { impl_->sprites.SetSource(std::move(s)); }
void GLRenderer::SetMaxLightsPerObject(int n) { maxLights_ = std::clamp(n, 1, kMaxObjectLights); }
void GLRenderer::SetLevelChunkSize(float metres) { impl_->scene.chunkSize = std::max(1.f, metres); }

void GLRenderer::Render(const RenderFrame& frame) {
  if (!ready_) return;
  Impl& g = *impl_;
  int w = ScreenSize::width(), h = ScreenSize::height();
  RenderQuality quality = RenderQualityFor(QualitySettings::GetQualityLevel());
  // The world and every full-screen pass after it may be drawn smaller: a software rasteriser pays for
  // each pixel of each pass. One filtered copy scales the result up to the window; the UI stays sharp.
  int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * quality.renderScale)));
  int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * quality.renderScale)));
  if (!g.hdr.Ensure(sw, sh, GL_RGBA16F, true) || !g.output.Ensure(sw, sh, GL_RGBA8, debugView_) ||
      !g.scratch.Ensure(sw, sh, GL_RGBA8, false)) {
    Log::Error("GLRenderer: cannot make {} x {} offscreen targets", w, h);
    return;
  }
  float time = static_cast<float>(std::fmod(Time::unscaledTime(), 3600.0));
  g.scene.stats.drawCalls = 0;
  g.scene.stats.triangles = 0;
  g.scene.SyncLevels(frame.geometry);
  EnvironmentSettings env = CurrentEnvironment();
  std::vector<FrameLight> lights = GatherLights(frame.lights);
  PostSettings post = LimitedBy(quality, PostSettingsFrom(frame.volume));
  post.exposure *= DisplaySettings::brightness();  // the player's brightness, on every level
  g.scene.maxLights = std::min(maxLights_, quality.lightsPerObject);
  g.post.effectScale = quality.renderScale;
  g.post.sharpen = quality.sharpen;
  g.scene.textures.SetTrilinear(quality.trilinear);
  g.text.Sync(frame.texts);
  g.sprites.Sync(frame.sprites);

  // A first camera that covers the targets and clears them leaves nothing of an earlier frame to
  // clear: its own clear does the world's target, its post pass writes every pixel of the display
  // one. Each full clear costs a software rasteriser a pass over the image.
  if (!CoversAndClears(frame.cameras, sw, sh)) {
    g.output.Bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    g.hdr.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDepthMask(GL_TRUE);
  for (const CameraView& view : frame.cameras) {
    if (!view.camera) continue;
    PixelRect sr = CameraRect(*view.camera, sw, sh);
    if (sr.width <= 0 || sr.height <= 0) continue;
    g.hdr.Bind();
    glViewport(sr.x, sr.y, sr.width, sr.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(sr.x, sr.y, sr.width, sr.height);
    Clear(*view.camera, env);
    g.scene.Draw(view, frame, lights, env, time);
    g.text.Draw(view, frame.texts);
    g.sprites.Draw(view, frame.sprites);
    glDisable(GL_SCISSOR_TEST);
    g.post.Draw(g.hdr, sr, g.output, g.scratch, sr, post, g.post.PlanImageEffects(view.imageEffects),
                g.scene.textures, time);
    if (debugView_) DrawDebugLines(sr, view.projection * view.view);
  }
  g.width = w;
  g.height = h;
  if (present_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.output.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, sw == w && sh == h ? GL_NEAREST : GL_LINEAR);
    ++stats_.presented;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++stats_.frames;
  stats_.drawCalls = g.scene.stats.drawCalls;
  stats_.triangles = g.scene.stats.triangles;
  stats_.levelUploads = g.scene.stats.levelUploads;
  stats_.imageEffectPasses = g.post.effectPasses;
  stats_.textUploads = g.text.uploads;
  stats_.spriteUploads = g.sprites.uploads;
}

void GLRenderer::DrawDebugLines(const PixelRect& r, const Mat4& viewProjection) {
  Impl& g = *impl_;
  // The world's depth, so walls hide the lines behind them.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.hdr.fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.output.fbo());
  glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  g.output.Bind();
  glViewport(r.x, r.y, r.width, r.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, r.y, r.width, r.height);
  g.debug.Draw(debugLines_, viewProjection);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
}

std::vector<uint8_t> GLRenderer::ReadPixels(int& width, int& height) const {
  Impl& g = *impl_;
  width = height = 0;
  if (!ready_ || !g.output.fbo() || stats_.frames == 0) return {};
  const GlFramebuffer* source = &g.output;
  if (g.output.width() != g.width || g.output.height() != g.height) {
    // Scaled up as the window shows it.
    if (!g.shown.Ensure(g.width, g.height, GL_RGBA8, false)) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.output.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.shown.fbo());
    glBlitFramebuffer(0, 0, g.output.width(), g.output.height(), 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    source = &g.shown;
  }
  const GlFramebuffer& out = *source;
  width = out.width();
  height = out.height();
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's first row is the bottom one.
  size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rows.begin() + static_cast<long>(static_cast<size_t>(y) * stride),
                     rows.begin() + static_cast<long>(static_cast<size_t>(y + 1) * stride),
                     rows.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * stride));
  return rows;
}

}  // namespace engine
