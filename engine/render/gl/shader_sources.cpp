/*
 * Holds the GLSL text of the renderer's programs and joins pieces of it into variants chosen by
 * defines. The lit shader outputs linear colour with fog already mixed in; the bloom prefilter and
 * blur make a glow from such a scene, and the post shader adds it, tone maps and encodes for
 * display. Image effects then work on display values, either at the end of the post shader or in a
 * pass of their own. Strings that begin with a #version line are complete; the others need Compose
 * to supply it.
 */
#include "engine/render/gl/shader_sources.h"

namespace engine::shaders {

// GLSL wants #version ahead of everything else, so it is written first, then the defines, then the
// bodies in the order given. Pass only bodies without a #version line of their own. Order matters
// between bodies too: kEffectFunctions has to precede kPostFragment or kImageEffectFragment,
// because both call PixelEffects and GLSL needs a function declared before its use. A define may
// carry a value: "POINTS 3" becomes "#define POINTS 3". Bodies are joined with nothing between
// them, so each should end in a newline.
std::string Compose(std::initializer_list<const char*> bodies, const std::vector<std::string>& defines) {
  std::string out = "#version 330 core\n";
  for (const std::string& d : defines) out += "#define " + d + "\n";
  for (const char* body : bodies) out += body;
  return out;
}

const char* const kLitVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

// Needs DIRECTIONALS, SPOTS and POINTS defined, even as 0, with a sum of at most MAX_LIGHTS; the
// loops index the arrays by these counts, so lights must be packed in that order. Falloff at half
// the range has x2 = 0.25, which gives 0.9375 squared over 5, about 0.18. The 0.769 and 0.231 in
// SHADE carry diffuse light to about 107 degrees from the normal, while the step on ndl stops
// highlights at 90. Since uFogDensity includes log2(e), exp2 here equals exp(-density * distance):
// 0.045 per metre leaves 64 percent after 10 m.
const char* const kLitFragment = R"(
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uAlbedo;
uniform sampler2D uEmissionMap;
uniform sampler2D uNormalMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uScroll;
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;  // per metre, times log2(e)
// Lights come packed: DIRECTIONALS, then SPOTS, then POINTS; each count is compiled in, so the loops unroll.
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz, 1 / range squared
uniform vec4 uLightRadiance[MAX_LIGHTS];   // linear rgb times intensity
uniform vec4 uLightDirection[MAX_LIGHTS];  // where it shines, cosine of the cone's outer edge
uniform vec4 uLightCone[MAX_LIGHTS];       // cosine of the inner edge
#ifdef CAUSTICS
uniform sampler2D uCaustics;
uniform float uTime;
uniform vec2 uWaterLevel;  // the surface's height above this one, the caustics' strength
#endif

// Colour textures are stored as sRGB and decoded here, after filtering (a close fit of the curve).
vec3 Linear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
vec4 Colour(vec4 t) { return vec4(Linear(t.rgb), t.a); }

#ifdef NORMAL_MAP
// A normal map without stored tangents: the frame comes from the screen derivatives of position and uv.
vec3 Perturb(vec3 n, vec3 m) {
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 a = cross(dp2, n), b = cross(n, dp1);
  vec3 t = a * duv1.x + b * duv2.x;
  vec3 bt = a * duv1.y + b * duv2.y;
  float s = inversesqrt(max(max(dot(t, t), dot(bt, bt)), 1e-20));
  return normalize(mat3(t * s, bt * s, n) * m);
}
#endif

// Soft inverse-square that reaches exactly zero at the light's range; l is set toward the light.
float Falloff(int i, out vec3 l) {
  vec3 d = uLightPosition[i].xyz - vWorld;
  float d2 = max(dot(d, d), 1e-8);
  l = d * inversesqrt(d2);
  float x2 = d2 * uLightPosition[i].w;  // (distance / range) squared
  float edge = clamp(1.0 - x2 * x2, 0.0, 1.0);
  return edge * edge / (1.0 + 16.0 * x2);
}

void main() {
#ifdef SCROLL
  // Moving surfaces blend two layers drifting apart, so the pattern churns instead of sliding.
  vec2 uv = vUv + uScroll;
  vec2 uv2 = vUv * 1.37 - uScroll * 0.7;
  vec4 albedo = Colour(mix(texture(uAlbedo, uv), texture(uAlbedo, uv2), 0.5)) * uColor;
#else
  vec2 uv = vUv;
  vec4 albedo = Colour(texture(uAlbedo, uv)) * uColor;
#endif
  vec3 n = normalize(vNormal);
#ifdef TWO_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
#if defined(WATER) && defined(NORMAL_MAP)
  // Two ripple layers in world metres drift across each other, however large the sheet is.
  vec2 wuv = vWorld.xz * 0.21;
  vec3 m1 = texture(uNormalMap, wuv + uScroll).xyz * 2.0 - 1.0;
  vec3 m2 = texture(uNormalMap, wuv * 1.63 - uScroll * 1.4 + 0.37).xyz * 2.0 - 1.0;
  n = normalize(n + vec3(m1.x + m2.x, 0.0, m1.y + m2.y) * 0.32);
#elif defined(NORMAL_MAP)
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
#ifdef SCROLL
  m = normalize(m + texture(uNormalMap, uv2).xyz * 2.0 - 1.0);
#endif
  n = Perturb(n, m);
#endif
  vec3 diffuse = uAmbient;
#ifdef GLOSSY
  vec3 v = normalize(uCameraPosition - vWorld);
  float power = exp2(1.0 + uGloss * 9.0);
  float strength = uGloss * uGloss * 0.8;
  vec3 shine = vec3(0.0);
#define SHADE(radiance, l, falloff) { float ndl = dot(n, l); \
    diffuse += (radiance) * (falloff) * clamp(ndl * 0.769 + 0.231, 0.0, 1.0); \
    shine += (radiance) * (falloff) * strength * pow(max(dot(n, normalize(l + v)), 0.0), power) * step(0.0, ndl); }
#else
  // Wrapped diffuse: the terminator softens, as light does in damp air.
#define SHADE(radiance, l, falloff) diffuse += (radiance) * (falloff) * clamp(dot(n, l) * 0.769 + 0.231, 0.0, 1.0);
#endif
#if DIRECTIONALS > 0
  for (int i = 0; i < DIRECTIONALS; ++i) SHADE(uLightRadiance[i].rgb, -uLightDirection[i].xyz, 1.0)
#endif
#if SPOTS > 0
  for (int i = DIRECTIONALS; i < DIRECTIONALS + SPOTS; ++i) {
    vec3 l;
    float f = Falloff(i, l) * smoothstep(uLightDirection[i].w, uLightCone[i].x, dot(-l, uLightDirection[i].xyz));
    SHADE(uLightRadiance[i].rgb, l, f)
  }
#endif
#if POINTS > 0
  for (int i = DIRECTIONALS + SPOTS; i < DIRECTIONALS + SPOTS + POINTS; ++i) {
    vec3 l;
    float f = Falloff(i, l);
    SHADE(uLightRadiance[i].rgb, l, f)
  }
#endif
#ifdef CAUSTICS
  // Under water: the surface's ripples focus light into moving threads, and the water tints what
  // lies deeper.
  float under = uWaterLevel.x - vWorld.y;
  vec3 tint = vec3(1.0);
  if (under > 0.0) {
    vec2 p = abs(n.y) > 0.5 ? vWorld.xz : (abs(n.x) > 0.5 ? vWorld.zy : vWorld.xy);
    float a = texture(uCaustics, p * 0.31 + vec2(0.031, 0.017) * uTime).r;
    float b = texture(uCaustics, p * 0.37 - vec2(0.023, -0.029) * uTime).r;
    float c = Linear(vec3(min(a, b))).x;
    float fade = smoothstep(0.0, 0.12, under) * exp(-under * 0.09);
    diffuse += (diffuse + vec3(0.5, 0.62, 0.6)) * (c * c * 2.4 * uWaterLevel.y * fade);
    tint = mix(vec3(0.55, 0.82, 0.86), vec3(1.0), exp(-under * 0.35));
  }
  diffuse *= tint;
#endif
  vec3 color = albedo.rgb * diffuse + uEmission;
#ifdef EMISSION_MAP
  color = albedo.rgb * diffuse + uEmission * Linear(texture(uEmissionMap, uv).rgb);
#endif
#ifdef GLOSSY
  color += shine;
#endif
  float alpha = albedo.a;
#ifdef WATER
  // Looked at from above the water shows what lies under it; toward the horizon it mirrors the
  // hall's own air.
  vec3 eyeDir = normalize(uCameraPosition - vWorld);
  float facing = clamp(abs(dot(n, eyeDir)), 0.0, 1.0);
  float fresnel = 0.02 + 0.9 * pow(1.0 - facing, 5.0);
  vec3 mirrored = (uFogColor + uAmbient * 0.5) * mix(vec3(1.0), uColor.rgb, 0.6);
  color = mix(color, mirrored, fresnel);
  alpha = mix(alpha, 1.0, fresnel);
#endif
  // Per pixel: a big wall's corners are far and its middle near, so the fog cannot come from its vertices.
  float clear = exp2(-uFogDensity * length(uCameraPosition - vWorld));
  fragColor = vec4(mix(uFogColor, color, clear), alpha);
}
)";

// Line vertices are already in world space and carry their colour in the normal attribute, so no
// model matrix or separate colour input is needed. The depth shift is multiplied by w to survive
// the perspective divide: it comes out as the same 0.0004 of normalised depth near and far.
const char* const kLineVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
uniform mat4 uViewProjection;
out vec3 vColor;
void main() {
  vColor = aNormal;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  // A hair nearer than the surface a line lies on (a floor's walkable mesh, a wall's wireframe),
  // so it is drawn whole instead of in dashes.
  gl_Position.z -= 0.0004 * gl_Position.w;
}
)";

// The colour is written as given, without lighting or fog.
const char* const kLineFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Needs no vertex buffer, only a draw of three vertices. IDs 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence clip corners (-1,-1), (3,-1) and (-1,3): one triangle that covers the screen with
// no diagonal seam, the excess being clipped. Over the visible part vUv runs from 0 to 1.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The order of steps matters. Bloom, exposure, hue, saturation and contrast work on linear light;
// tone mapping then brings highlights down before Encode clips at 1. The neutral curve reaches 1
// at an input of 4. Negative channels are cut to 0 before contrast because pow is undefined for
// them. The vignette measures from vUv, not the bent uv, so it stays fixed to the screen:
// intensity 0.4 and smoothness 0.2 darken from radius 0.6 to 0.9, where a corner is 1 from a
// central centre. With uScaled at 0, texelFetch relies on scene and target pixels coinciding.
const char* const kPostFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec4 uSourceRect;   // the camera's part of the scene texture, in 0..1
uniform int uScaled;        // the scene texture is smaller than the target
uniform float uWidthOverHeight;
uniform int uFrameSeed;
uniform float uLensIntensity;
uniform vec2 uLensMultiplier;
uniform vec2 uLensCenter;
uniform float uLensScale;
uniform float uChromatic;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
uniform vec3 uColorScale;   // exposure times colour filter
uniform float uSaturation;
uniform float uContrast;
uniform mat4 uHue;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform int uVignetteRounded;
uniform float uGrain;
uniform float uGrainResponse;

vec3 Sample(vec2 uv) {
#if defined(LENS) || defined(CHROMATIC)
  if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) uv = clamp(uv, 0.0, 1.0);
  vec2 st = uSourceRect.xy + uv * uSourceRect.zw;
  vec3 c = texture(uScene, st).rgb;
#else
  // Same size, same place: read the texel under the pixel, no filtering; a world drawn smaller
  // (a lower render scale) is filtered up.
  vec2 st = uSourceRect.xy + uv * uSourceRect.zw;
  vec3 c = uScaled != 0 ? texture(uScene, st).rgb : texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  return c;
}

vec3 Encode(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  // The sRGB curve's power part from three square roots (within a quarter of an 8-bit step): a
  // software rasteriser pays far more for pow on every pixel.
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
  return mix(c * 12.92, min(curve, 1.0), step(0.0031308, c));
}

void main() {
  vec2 uv = vUv;
#ifdef LENS
  // Negative intensity bulges the middle out, positive pinches it.
  vec2 d = (uv - uLensCenter) / uLensScale;
  uv = uLensCenter + d * (vec2(1.0) - uLensIntensity * 1.2 * dot(d, d) * uLensMultiplier);
#endif
#ifdef CHROMATIC
  vec2 shift = (uv - 0.5) * uChromatic * 0.02;
  vec3 c = vec3(Sample(uv + shift).r, Sample(uv).g, Sample(uv - shift).b);
#else
  vec3 c = Sample(uv);
#endif
#ifdef BLOOM
  // Once, unshifted: the glow is too soft to show colour fringes, and each read costs.
  c += texture(uBloom, uSourceRect.xy + clamp(uv, 0.0, 1.0) * uSourceRect.zw).rgb * uBloomIntensity * uBloomTint;
#endif
  c *= uColorScale;
#ifdef HUE
  c = max(mat3(uHue) * c, 0.0);
#endif
  float lum = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = max(mix(vec3(lum), c, uSaturation), 0.0);
#ifdef CONTRAST
  // Contrast pivots on middle grey in log space, as exposure works in stops.
  c = 0.18 * pow(c / 0.18 + 1e-6, vec3(uContrast));
#endif
#if defined(TONEMAP_ACES)
  c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
#elif defined(TONEMAP_NEUTRAL)
  c = c * (1.0 + c / 16.0) / (1.0 + c);
#endif
#ifdef VIGNETTE
  vec2 vd = vUv - uVignetteCenter;
  if (uVignetteRounded != 0) vd.x *= uWidthOverHeight;
  float r = length(vd) * 1.41421;
  float start = 1.0 - uVignetteIntensity;
  c = mix(c, uVignetteColor, smoothstep(start, start + max(uVignetteSmoothness, 0.01) * 1.5, r));
#endif
#ifdef GRAIN
  uint h = uint(gl_FragCoord.x) * 1973u + uint(gl_FragCoord.y) * 9277u + uint(uFrameSeed) * 26699u;
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  h ^= h >> 15;
  float g = float(h & 0xffffu) / 65535.0 - 0.5;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c += g * uGrain * 0.3 * mix(1.0, 1.0 - l, uGrainResponse);
#endif
  // A camera's first image effect, when it reads only this pixel, is drawn here on the way out.
  fragColor = vec4(PixelEffects(Encode(c), vUv), 1.0);
}
)";

const char* const kBloomPrefilterFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec4 uSourceRect;
uniform vec2 uTexel;
uniform float uThreshold;
void main() {
  vec2 st = uSourceRect.xy + vUv * uSourceRect.zw;
  vec3 c = 0.25 * (texture(uScene, st + uTexel * vec2(-1, -1)).rgb + texture(uScene, st + uTexel * vec2(1, -1)).rgb +
                   texture(uScene, st + uTexel * vec2(-1, 1)).rgb + texture(uScene, st + uTexel * vec2(1, 1)).rgb);
  float bright = max(c.r, max(c.g, c.b));
  float knee = uThreshold * 0.5;
  float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float keep = max(soft, bright - uThreshold) / max(bright, 1e-4);
  fragColor = vec4(c * keep, 1.0);
}
)";

// A nine-texel Gaussian in five reads along one direction, so a round blur takes two passes, one
// per axis. The offsets fall between texels on purpose: with uStep at one texel, 1.384615 lets
// linear filtering blend texels 1 and 2 in a single read, so uSource must be filtered linearly.
// The weights add up to 1, which keeps the overall brightness.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.227027;
  c += (texture(uSource, vUv + uStep * 1.384615).rgb + texture(uSource, vUv - uStep * 1.384615).rgb) * 0.316216;
  c += (texture(uSource, vUv + uStep * 3.230769).rgb + texture(uSource, vUv - uStep * 3.230769).rgb) * 0.070270;
  fragColor = vec4(c, 1.0);
}
)";

// Effects that need only their own pixel, so either full-screen shader can end with them. With
// neither define set, PixelEffects returns its input; with both, the grade runs before the lines,
// as in a paired ImageEffectStep. The hue step turns colour about the grey axis; cosine 1, sine 0
// and a zero vector leave it alone, as does brightness 0.5, which is doubled. Clearness divides by
// a negative span, and the min keeps that from reaching zero: amount 1, softness 0.4 and radius
// 0.7 give 0.5. A line width of 2 repeats every 4 pixels, 2 of them dimmed by up to 30 percent.
const char* const kEffectFunctions = R"(
#ifdef GRADE
uniform vec4 uGradeTint;
uniform float uGradeHueCos;
uniform float uGradeHueSin;
uniform vec3 uGradeHueVector;
uniform float uGradeContrast;
uniform float uGradeBrightness;
uniform float uGradeSaturation;
uniform vec4 uGradeVignetteColor;
uniform float uGradeVignetteAmount;
uniform float uGradeVignetteSoftness;
// Clear inside the softness radius, fully coloured past the amount radius (the softness is the smaller).
float Clearness(float r) {
  float t = clamp((r - uGradeVignetteAmount) / min(uGradeVignetteSoftness - uGradeVignetteAmount, -1e-4), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}
// The colour grade's work on one pixel of the display image.
vec3 Grade(vec3 c, vec2 uv) {
  c *= uGradeTint.rgb;
  c = c * uGradeHueCos + cross(vec3(0.57735), c) * uGradeHueSin + uGradeHueVector * dot(vec3(0.57735), c);
  c = (c - 0.5) * uGradeContrast + 0.5;
  c *= uGradeBrightness * 2.0;
  float lum = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(lum), c, uGradeSaturation);
#ifdef GRADE_VIGNETTE
  c = mix(uGradeVignetteColor.rgb, c, Clearness(length(uv - 0.5) * 1.41421));
#endif
  return clamp(c, 0.0, 1.0);
}
#endif
#ifdef SCANLINES
uniform float uLinesHeight;  // viewport height in pixels
uniform float uLinesWidth;   // pixels
uniform float uLinesHardness;
uniform float uLinesSpeed;   // screen heights a second
uniform float uLinesTime;
vec3 Lines(vec3 c, vec2 uv) {
  float y = uv.y * uLinesHeight + uLinesTime * uLinesSpeed * uLinesHeight;
  // One dark line of uLinesWidth pixels every two widths; hardness narrows its soft edge.
  float d = abs(fract(y / (2.0 * uLinesWidth)) - 0.5) * 2.0;
  float soft = 0.5 * (1.0 - uLinesHardness) + 1e-3;
  float dark = 1.0 - smoothstep(0.5 - soft, 0.5 + soft, d);
  return c * (1.0 - 0.3 * dark);
}
#endif
vec3 PixelEffects(vec3 c, vec2 uv) {
#ifdef GRADE
  c = Grade(c, uv);
#endif
#ifdef SCANLINES
  c = Lines(c, uv);
#endif
  return c;
}
)";

// The separate pass for image effects that read neighbouring pixels, which must therefore come
// from a finished texture. Its input is already in display values, so nothing is encoded here.
// Sharpening subtracts the four direct neighbours; flat areas keep their brightness only if the
// central factor minus four times the side factor is 1, as with 1.4 and 0.1. The blur then mixes
// the sharpened pixel toward a 3 by 3 average of the unsharpened source, by the mask's red
// channel: 0 leaves the pixel alone, 1 replaces it. Grade and scan lines follow last.
const char* const kImageEffectFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform sampler2D uMask;
uniform vec4 uSourceRect;
uniform vec2 uTexel;
uniform ivec4 uPixelRect;   // the camera's first and last texels, where neighbour reads stop
uniform float uBlur;
uniform float uCentralFactor;
uniform float uSideFactor;
// Source and target are the same size, so the pixel's own texel is read unfiltered.
vec3 Texel(ivec2 p) { return texelFetch(uSource, clamp(p, uPixelRect.xy, uPixelRect.zw), 0).rgb; }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 c = Texel(p);
#ifdef SHARPEN
  vec3 cross4 = Texel(p + ivec2(1, 0)) + Texel(p - ivec2(1, 0)) + Texel(p + ivec2(0, 1)) + Texel(p - ivec2(0, 1));
  c = c * uCentralFactor - cross4 * uSideFactor;
#endif
#ifdef BLUR
  vec2 st = uSourceRect.xy + vUv * uSourceRect.zw;
  vec3 sum = vec3(0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uSource, st + vec2(x, y) * uTexel * uBlur).rgb;
  c = mix(c, sum / 9.0, texture(uMask, vUv).r);
#endif
  fragColor = vec4(PixelEffects(c, vUv), 1.0);
}
)";

}  // namespace engine::shaders
