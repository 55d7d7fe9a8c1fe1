/*
 * Turns the rendered scene into the finished picture: one post pass for bloom, lens, colour,
 * vignette and grain, then a full-screen pass for each remaining image effect. Draw is the way in:
 * Describe reduces each effect to feature bits and settings, Apply runs Bloom and the post pass,
 * and the other effects pass the image back and forth between output and scratch. Shader programs
 * are picked by feature bits and built on first use. Init must succeed before Draw, since it
 * builds the bloom programs and makes the vertex array that Fullscreen binds.
 */
#include "engine/render/gl/gl_post_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/gl/gl_textures.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Gives a pixel rectangle as fractions of a w x h texture: x 960, y 0, size 960 x 1080 in 1920 x
// 1080 becomes (0.5, 0, 0.5, 1).
Vec4 SourceRect(const PixelRect& r, int w, int h) {
  return {static_cast<float>(r.x) / static_cast<float>(w), static_cast<float>(r.y) / static_cast<float>(h),
          static_cast<float>(r.width) / static_cast<float>(w), static_cast<float>(r.height) / static_cast<float>(h)};
}
void Viewport(const PixelRect& r) { glViewport(r.x, r.y, r.width, r.height); }
}  // namespace

GlPostPass::~GlPostPass() {
  // Needs the GL context to be current still. Zero means Init never made the array.
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

namespace {
// Each bit's position is the index of its define in the name table below: kVignette is 128, bit 7,
// and entry 7 is VIGNETTE. A new feature needs the same place in both, and a higher count in the
// constructor.
enum PostFeature : unsigned {
  kLens = 1, kChromatic = 2, kBloom = 4, kHue = 8, kContrast = 16, kAces = 32, kNeutral = 64, kVignette = 128, kGrain = 256,
  kPostGrade = 512, kPostGradeVignette = 1024, kPostScanlines = 2048
};
const char* const kPostFeatureNames[] = {"LENS", "CHROMATIC", "BLOOM", "HUE", "CONTRAST", "TONEMAP_ACES",
                                         "TONEMAP_NEUTRAL", "VIGNETTE", "GRAIN", "GRADE", "GRADE_VIGNETTE", "SCANLINES"};
// The same pairing of bits and names, but numbered apart from PostFeature: the grade vignette is 8
// here and 1024 there, so Apply has to translate the bits one by one.
enum EffectFeature : unsigned { kGrade = 1, kSharpen = 2, kBlur = 4, kGradeVignette = 8, kScanlines = 16 };
const char* const kEffectFeatureNames[] = {"GRADE", "SHARPEN", "BLUR", "GRADE_VIGNETTE", "SCANLINES"};

// Picks the features whose settings differ from neutral, so that the shader variant leaves out the
// rest. The image effect bits are not set here; Apply adds them for a folded effect.
unsigned FeaturesOf(const PostSettings& s) {
  unsigned f = 0;
  if (std::abs(s.lensIntensity) > 1e-4f || std::abs(s.lensScale - 1.f) > 1e-4f) f |= kLens;
  if (s.chromaticAberration > 0) f |= kChromatic;
  if (s.bloomIntensity > 0) f |= kBloom;
  if (s.hueShift != 0) f |= kHue;
  if (s.contrast != 1) f |= kContrast;
  if (s.tonemapping == TonemappingMode::ACES) f |= kAces;
  if (s.tonemapping == TonemappingMode::Neutral) f |= kNeutral;
  if (s.vignetteIntensity > 0) f |= kVignette;
  if (s.grainIntensity > 0) f |= kGrain;
  return f;
}

// Rotation of colours about the grey axis, as a matrix the shader applies.
Mat4 HueMatrix(float angle) {
  // This is the axis-angle rotation about (1, 1, 1) / sqrt(3), with the angle in radians; 0.57735
  // is 1 / sqrt(3). Each row and column sums to c + 3t = 1, so greys stay as they are. At 120
  // degrees c is -0.5 and t and k are both 0.5, which turns red into green.
  float c = std::cos(angle), s = std::sin(angle), t = (1.f - c) / 3.f, k = 0.57735f * s;
  Mat4 m;
  // Column-major: column j is the image of the j-th basis colour.
  float r[3][3] = {{c + t, t + k, t - k}, {t - k, c + t, t + k}, {t + k, t - k, c + t}};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m.m[col * 4 + row] = r[col][row];
  return m;
}
}  // namespace

// The numbers 12 and 5 are the lengths of the name tables, and the bound of the loop over bits in
// For.
GlPostPass::GlPostPass()
    : post_{shaders::kPostFragment, kPostFeatureNames, 12, "post", {}, {}},
      effects_{shaders::kImageEffectFragment, kEffectFeatureNames, 5, "image effect", {}, {}} {}

// Returns the program for a set of features, building it the first time. The map owns the program
// and callers only borrow it; they must handle nullptr when the build failed.
GlProgram* GlPostPass::Variants::For(unsigned features, std::string* error) {
  auto it = built.find(features);
  if (it != built.end()) return it->second.get();
  // A failed set is remembered, so it is neither compiled nor logged again on every frame. A
  // repeated call returns nullptr without filling error.
  if (std::find(failed.begin(), failed.end(), features) != failed.end()) return nullptr;
  std::vector<std::string> defines;
  // Features 5, for example, is bits 0 and 2, which gives the post shader LENS and BLOOM.
  for (unsigned bit = 0; bit < bits; ++bit)
    if (features & (1u << bit)) defines.emplace_back(names[bit]);
  auto p = std::make_unique<GlProgram>();
  std::string source = shaders::Compose({shaders::kEffectFunctions, body}, defines), why;
  if (!p->Build(shaders::kFullscreenVertex, source.c_str(), why)) {
    failed.push_back(features);
    Log::Error("GLRenderer: {} shader variant {}: {}", what, features, why);
    if (error) *error = why;
    return nullptr;
  }
  return built.emplace(features, std::move(p)).first->second.get();
}

bool GlPostPass::Init(std::string& error) {
  using namespace shaders;
  // Builds the plainest and the fullest variants at the start, so that a shader error shows up
  // here and not in the middle of a game. Neutral tonemapping gets its own build because
  // FeaturesOf never sets it together with ACES. The chain stops at the first failure, which
  // leaves that program's message in error.
  bool ok = post_.For(0, &error) &&
            post_.For(kLens | kChromatic | kBloom | kHue | kContrast | kAces | kVignette | kGrain | kPostGrade |
                          kPostGradeVignette | kPostScanlines, &error) &&
            post_.For(kNeutral, &error) && prefilter_.Build(kFullscreenVertex, kBloomPrefilterFragment, error) &&
            blur_.Build(kFullscreenVertex, kBlurFragment, error) &&
            effects_.For(kGrade | kSharpen | kBlur | kGradeVignette | kScanlines, &error);
  if (ok && !emptyVao_) glGenVertexArrays(1, &emptyVao_);
  return ok;
}

void GlPostPass::Fullscreen() const {
  // No vertex buffer is bound, so the vertex shader has to place the three corners itself. Core
  // profile contexts still refuse to draw without a vertex array.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlPostPass::Bloom(const GlFramebuffer& hdr, const PixelRect& rect, const PostSettings& s) {
  // A quarter of the picture is plenty for a glow, and cheap enough for a software rasteriser.
  int w = std::max(1, hdr.width() / 4), h = std::max(1, hdr.height() / 4);
  // Half-float targets keep values above 1, which an 8-bit format would cut off.
  bloomA_.Ensure(w, h, GL_RGBA16F, false);
  bloomB_.Ensure(w, h, GL_RGBA16F, false);
  // Keeps the picture at the same relative place in the quarter-size texture: x 960 becomes 240. A
  // very small rect still gets one pixel.
  PixelRect small{rect.x / 4, rect.y / 4, std::max(1, rect.width / 4), std::max(1, rect.height / 4)};
  bloomA_.Bind();
  Viewport(small);
  prefilter_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hdr.color());
  prefilter_.Set("uScene", 0);
  prefilter_.Set("uSourceRect", SourceRect(rect, hdr.width(), hdr.height()));
  prefilter_.Set("uTexel", Vec2{1.f / static_cast<float>(hdr.width()), 1.f / static_cast<float>(hdr.height())});
  prefilter_.Set("uThreshold", static_cast<float>(s.bloomThreshold));
  Fullscreen();
  // The blur reads the whole small texture, so it runs over all of it.
  blur_.Use();
  blur_.Set("uSource", 0);
  // A scatter of 0 steps half a texel and 1 steps two texels; at w = 480 the latter is 2 / 480 of
  // the texture.
  float spread = 0.5f + s.bloomScatter * 1.5f;
  // Each round blurs sideways into bloomB_ and then vertically back into bloomA_, so the result
  // ends in bloomA_, where Apply reads it. A target is never read while it is being written.
  for (int pass = 0; pass < 2; ++pass) {
    bloomB_.Bind();
    glBindTexture(GL_TEXTURE_2D, bloomA_.color());
    blur_.Set("uStep", Vec2{spread / static_cast<float>(w), 0});
    Fullscreen();
    bloomA_.Bind();
    glBindTexture(GL_TEXTURE_2D, bloomB_.color());
    blur_.Set("uStep", Vec2{0, spread / static_cast<float>(h)});
    Fullscreen();
  }
}

GlPostPass::Step GlPostPass::Describe(const ImageEffectStep& step) const {
  Step d;
  if (step.grade) {
    d.grade = GradeSettingsFrom(*step.grade);
    // These factors must be neutral before the bits are chosen below. With sharpening off,
    // kSharpen then stays clear, and the step may be folded into the post pass.
    if (!sharpen) {
      d.grade.sideFactor = 0;
      d.grade.centralFactor = 1;
    }
    d.features |= kGrade;
    if (d.grade.sideFactor > 0) d.features |= kSharpen;
    if (d.grade.blur > 0) d.features |= kBlur;
    if (d.grade.vignette) d.features |= kGradeVignette;
  }
  if (step.scanlines) {
    d.lines = ScanlineSettingsFrom(*step.scanlines);
    d.features |= kScanlines;
  }
  return d;
}

// Serves both a folded effect in the post program and an effect with a pass of its own, so
// d.features uses the EffectFeature bits in either case. The program must already be in use.
void GlPostPass::SetStepUniforms(GlProgram& p, const Step& d, const PixelRect& rect, float time) const {
  if (d.features & kGrade) {
    const GradeSettings& g = d.grade;
    p.Set("uGradeTint", g.color);
    p.Set("uGradeHueCos", g.hueCos);
    p.Set("uGradeHueSin", g.hueSin);
    p.Set("uGradeHueVector", g.hueVector);
    p.Set("uGradeContrast", g.contrast);
    p.Set("uGradeBrightness", g.brightness);
    p.Set("uGradeSaturation", g.saturation);
    p.Set("uGradeVignetteColor", g.vignetteColor);
    p.Set("uGradeVignetteAmount", g.vignetteAmount);
    p.Set("uGradeVignetteSoftness", g.vignetteSoftness);
  }
  if (d.features & kScanlines) {
    p.Set("uLinesHeight", static_cast<float>(rect.height));
    // Scales the line width with effectScale, but never below half a pixel.
    p.Set("uLinesWidth", std::max(0.5f, d.lines.lineWidth * effectScale));
    p.Set("uLinesHardness", d.lines.hardness);
    p.Set("uLinesSpeed", d.lines.speed);
    p.Set("uLinesTime", time);
  }
}

void GlPostPass::Draw(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, GlFramebuffer& scratch,
                      const PixelRect& rect, const PostSettings& s, const std::vector<ImageEffectStep>& effects,
                      GlTextures& textures, float time) {
  // All steps are stored before folded points into the vector, because a later push_back could
  // move them.
  std::vector<Step> steps;
  for (const ImageEffectStep& e : effects) steps.push_back(Describe(e));
  // The first effect rides along in the post pass when it reads only its own pixel.
  const Step* folded = nullptr;
  // Sharpening and blur need neighbouring pixels of the finished picture, which do not exist until
  // the post pass has run.
  if (!steps.empty() && !(steps.front().features & (kSharpen | kBlur))) folded = &steps.front();
  // With three effects and the first folded, two passes remain: post writes output, then the
  // effects write scratch and output. With one pass left, post starts in scratch.
  size_t passes = steps.size() - (folded ? 1 : 0);
  // Each pass writes the other target; the post pass starts where the last one lands in output.
  GlFramebuffer* from = passes % 2 ? &scratch : &output;
  GlFramebuffer* to = passes % 2 ? &output : &scratch;
  Apply(hdr, hdrRect, *from, rect, s, time, folded);
  // Worked out once and used for every pass, so output and scratch must have the same size.
  Vec4 src = SourceRect(rect, from->width(), from->height());
  Vec2 texel{1.f / static_cast<float>(from->width()), 1.f / static_cast<float>(from->height())};
  for (const Step& d : steps) {
    if (&d == folded) continue;
    ++effectPasses;
    GlProgram* p = effects_.For(d.features);
    if (!p) continue;
    to->Bind();
    Viewport(rect);
    p->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->color());
    p->Set("uSource", 0);
    p->Set("uSourceRect", src);
    p->Set("uTexel", texel);
    // The last two values are the last pixel inside the rect, not one past it: a 1920 x 1080 rect
    // at the origin gives 1919 and 1079.
    glUniform4i(p->Location("uPixelRect"), rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    if (d.features & kBlur) {
      p->Set("uMask", 1);
      glActiveTexture(GL_TEXTURE1);
      TextureRef mask = ShaderGlobals::GetTexture("_MaskTex");
      // The mask is a global shader texture; when none is set, a white one takes its place.
      glBindTexture(GL_TEXTURE_2D, mask.empty() ? textures.White() : textures.Get(mask.name));
      glActiveTexture(GL_TEXTURE0);
      p->Set("uBlur", d.grade.blur);
    }
    p->Set("uCentralFactor", d.grade.centralFactor);
    p->Set("uSideFactor", d.grade.sideFactor);
    SetStepUniforms(*p, d, rect, time);
    Fullscreen();
    // The image just written becomes the source of the next pass.
    std::swap(from, to);
  }
}

void GlPostPass::Apply(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, const PixelRect& rect,
                       const PostSettings& s, float time, const Step* folded) {
  // Leftover depth, blend or cull state could drop or mix the full-screen triangle. Bloom and the
  // effect passes that follow in Draw rely on these switches too.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  unsigned features = FeaturesOf(s);
  if (folded) {
    ++effectPasses;
    if (folded->features & kGrade) features |= kPostGrade;
    if (folded->features & kGradeVignette) features |= kPostGradeVignette;
    if (folded->features & kScanlines) features |= kPostScanlines;
  }
  GlProgram* post = post_.For(features);
  // If this variant cannot be built, the plain one still shows the picture, without the optional
  // features.
  if (!post) post = post_.For(0);
  if (!post) return;
  // Has to run before output is bound, because it binds its own targets, programs and textures.
  if (features & kBloom) Bloom(hdr, hdrRect, s);
  output.Bind();
  Viewport(rect);
  post->Use();
  glActiveTexture(GL_TEXTURE1);
  // With bloom off, bloomA_ may be stale or never made, so the scene fills the second texture unit
  // instead.
  glBindTexture(GL_TEXTURE_2D, (features & kBloom) ? bloomA_.color() : hdr.color());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hdr.color());
  post->Set("uScene", 0);
  post->Set("uBloom", 1);
  post->Set("uSourceRect", SourceRect(hdrRect, hdr.width(), hdr.height()));
  post->Set("uScaled", hdrRect.width != rect.width || hdrRect.height != rect.height ? 1 : 0);
  post->Set("uWidthOverHeight", static_cast<float>(rect.width) / static_cast<float>(rect.height));
  // Gives 60 seeds a second and wraps after 65536 of them, about 18 minutes, which keeps the
  // number small.
  post->Set("uFrameSeed", static_cast<int>(std::fmod(time * 60.f, 65536.f)));
  post->Set("uLensIntensity", s.lensIntensity);
  post->Set("uLensMultiplier", s.lensMultiplier);
  post->Set("uLensCenter", s.lensCenter);
  post->Set("uLensScale", std::max(0.01f, s.lensScale));
  post->Set("uChromatic", s.chromaticAberration);
  post->Set("uBloomIntensity", s.bloomIntensity);
  post->Set("uBloomTint", s.bloomTint);
  post->Set("uColorScale", s.colorFilter * s.exposure);
  post->Set("uSaturation", s.saturation);
  post->Set("uContrast", s.contrast);
  post->Set("uHue", HueMatrix(s.hueShift));
  post->Set("uVignetteIntensity", s.vignetteIntensity);
  post->Set("uVignetteSmoothness", s.vignetteSmoothness);
  post->Set("uVignetteColor", s.vignetteColor);
  post->Set("uVignetteCenter", s.vignetteCenter);
  post->Set("uVignetteRounded", s.vignetteRounded ? 1 : 0);
  post->Set("uGrain", s.grainIntensity);
  post->Set("uGrainResponse", s.grainResponse);
  if (folded) SetStepUniforms(*post, *folded, rect, time);
  Fullscreen();
}

std::vector<ImageEffectStep> GlPostPass::PlanImageEffects(const std::vector<MaterialRef>& effects) {
  for (const MaterialRef& m : effects) {
    // The null test must come first, as the classification dereferences the material.
    if (!m || ClassifyImageEffect(*m) != ImageEffectKind::Unknown) continue;
    // Warns once for each shader name, however often the effects are planned.
    if (std::find(warnedShaders_.begin(), warnedShaders_.end(), m->shader) == warnedShaders_.end()) {
      warnedShaders_.push_back(m->shader);
      Log::Warning("Image effect shader '{}' is not one the renderer draws; the frame passes through", m->shader);
    }
  }
  // The engine:: prefix picks the free function; without it the member would call itself.
  return engine::PlanImageEffects(effects);
}

}  // namespace engine
