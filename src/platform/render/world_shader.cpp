#include "platform/render/world_shader.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/world_attributes.h"

namespace ts {

namespace {

// What both stages share: the lamps and how one lights a point.
const char* kLamps = R"(
uniform int uLightCount;
// The first this many lamps are lit per pixel, the rest at the vertices.
uniform int uPixelLamps;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // rgb, cos of the spot's outer edge (below -1.5: a point light)
uniform vec4 uLightDir[8];    // xyz, cos of the spot's inner edge
vec3 Lamp(int i, vec3 p, vec3 n) {
  vec3 toLight = uLightPos[i].xyz - p;
  float dist = length(toLight);
  vec3 l = toLight / max(dist, 0.0001);
  float fall = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
  fall *= fall;
  if (uLightColor[i].w > -1.5)
    fall *= smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, uLightDir[i].xyz));
  return uLightColor[i].rgb * fall * (0.25 + 0.75 * max(dot(n, l), 0.0));
}
// The baked lamps' light at an object's place: all of it from one way when
// the direction's length is 1, from all round when it is 0.
vec3 Probe(vec3 c, vec3 d, vec3 n) {
  float k = dot(n, d) + 0.5 * (1.0 - length(d));
  return c * (0.25 + 0.75 * max(k, 0.0));
}
)";

// After the inputs of world_attributes.h.
const char* kVertex = R"(uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if VERTEX_LIGHT
out vec3 vLight;  // what is worked out here rather than per pixel
#elif BAKED == 2
out vec3 vProbeColor;
out vec3 vProbeDir;
#endif
out float vFog;  // at the corners: the ground comes in pieces, so it follows the distance
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vec3 n = normalize(mat3(model) * aNormal);
  vNormal = n;
  vUv = aUv;
  vColor = vec4(iColor.rgb * aTint, iColor.a);
#if VERTEX_LIGHT
  vec3 light = vec3(0.0);
#if VERTEX_SUN
  light += uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
#endif
  for (int i = uPixelLamps; i < uLightCount; ++i) light += Lamp(i, vWorld, n);
#if BAKED == 2
  light += Probe(iProbeColor, iProbeDir, n);
#endif
  vLight = light;
#elif BAKED == 2
  vProbeColor = iProbeColor;
  vProbeDir = iProbeDir;
#endif
  vFog = 0.0;
  if (uFogRange.y > uFogRange.x)
    vFog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  gl_Position = uViewProj * w;
}
)";

// Patterns only change the surface's colour (and a facade's glow), so no
// image ships. Each pattern, and lit or unlit, is its own compiled variant:
// a software renderer runs every side of a branch, so one shader with all of
// them would pay for all of them on every pixel.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#if VERTEX_LIGHT
in vec3 vLight;
#elif BAKED == 2
in vec3 vProbeColor;
in vec3 vProbeDir;
#endif
in float vFog;
#if BAKED == 1
// The baked lamps' light on the ground seen from above, a quarter of it.
uniform sampler2D uLampMap;
uniform vec4 uLampMapRect;  // the corner's x and z, 1 / the width and length in metres
#endif
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEmission;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform float uGloss;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform sampler2D uNoise;
out vec4 fragColor;

// Value noise read from a small tiling texture of random values: far cheaper
// per pixel than computing it, which matters on software renderers.
float noise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }
// One random value per whole cell.
float cellRandom(vec2 cell) { return texture(uNoise, (cell + 0.5) * (1.0 / 64.0)).r; }

// Along a wall: the world coordinate that runs across its face.
float across(vec3 n) { return abs(n.x) > abs(n.z) ? vWorld.z : vWorld.x; }

vec3 surface(vec3 c, vec3 n, inout vec3 glow) {
#if PATTERN == 1
  vec2 cell = floor((vUv * uTexScale + uTexOffset) * 8.0);
  return c * (mod(cell.x + cell.y, 2.0) < 0.5 ? 1.0 : 0.55);
#elif PATTERN == 2
  // Four stripes across u, and as many across v as the scale's y asks for.
  return c * (fract(dot(vUv, uTexScale) * 4.0 + uTexOffset.x) < 0.5 ? 1.0 : 0.6);
#elif PATTERN == 3
  vec2 p = vWorld.xz + uTexOffset;
#if DETAIL == 2
  return c * (0.86 + 0.12 * noise(p * 3.0) + 0.08 * noise(p * 23.0));
#elif DETAIL == 1
  return c * (0.9 + 0.14 * noise(p * 3.0));
#else
  return c * 0.97;
#endif
#elif PATTERN == 4
  vec2 p = vWorld.xz + uTexOffset;
#if DETAIL == 2
  return c * (0.78 + 0.22 * noise(p * 0.7) + 0.12 * noise(p * 9.0));
#elif DETAIL == 1
  return c * (0.8 + 0.3 * noise(p * 0.7));
#else
  return c * 0.95;
#endif
#elif PATTERN == 6
  // Storeys 3 m high, bays 3 m wide; a window in each, some lit at night.
  vec2 cell = vec2((across(n) + uTexOffset.x) / 3.0, vWorld.y / 3.0);
  vec2 f = fract(cell);
  bool window = abs(n.y) < 0.5 && vWorld.y > 0.9 && f.x > 0.2 && f.x < 0.8 && f.y > 0.3 &&
                f.y < 0.85;
  float r = cellRandom(floor(cell) + vec2(uTexOffset.y, n.x * 7.0 + n.z * 13.0));
  glow = window && r > 0.62 ? uEmission * (0.45 + 0.55 * fract(r * 7.0)) : vec3(0.0);
  return window ? vec3(0.14, 0.18, 0.24) + 0.12 * r : c;
#elif PATTERN == 7
  vec2 p = vWorld.xz + uTexOffset;
  vec2 g = fract(p * 1.6);
#if DETAIL > 0
  return c * (min(g.x, g.y) < 0.07 ? 0.72 : 1.0) * (0.92 + 0.1 * noise(p * 2.0));
#else
  return c * (min(g.x, g.y) < 0.07 ? 0.72 : 0.97);
#endif
#elif PATTERN == 8
  return c * (fract((abs(n.y) > 0.5 ? vWorld.x : across(n)) * 2.5) < 0.5 ? 1.0 : 0.8);
#else
  return c;
#endif
}

void main() {
#if PATTERN == 5
  float d = length(vUv * 2.0 - 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.35, 1.0, d)));
#else
  vec3 n = normalize(vNormal);
  vec3 glow = uEmission;
  vec3 base = surface(vColor.rgb, n, glow);
#if UNLIT
  vec3 colour = base;
#else
#if VERTEX_LIGHT
  vec3 light = vLight;
#else
  vec3 light = vec3(0.0);
#endif
#if !VERTEX_SUN
  light += uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
#endif
#if BAKED == 1
  // Worked out for level ground; a kerb's side takes half of it.
  light += texture(uLampMap, (vWorld.xz - uLampMapRect.xy) * uLampMapRect.zw).rgb *
           (2.0 + 2.0 * n.y);
#elif BAKED == 2 && !VERTEX_LIGHT
  light += Probe(vProbeColor, vProbeDir, n);
#endif
  // Written out, not a loop: a software renderer pays heavily for a loop in
  // a fragment shader even when it runs no steps.
#if PIXEL_LAMPS > 0
  light += Lamp(0, vWorld, n) + Lamp(1, vWorld, n);
#endif
#if PIXEL_LAMPS > 2
  light += Lamp(2, vWorld, n) + Lamp(3, vWorld, n);
#endif
#if PIXEL_LAMPS > 4
  light += Lamp(4, vWorld, n) + Lamp(5, vWorld, n) + Lamp(6, vWorld, n) + Lamp(7, vWorld, n);
#endif
  vec3 colour = base * light;
#if SPECULAR && GLOSSY
  // The sun's highlight and a little of the sky in glossy paint and glass.
  vec3 v = normalize(uCameraPos - vWorld);
  float s = max(dot(n, normalize(uSunDir + v)), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  colour = mix(colour, sky, uGloss * 0.25) + uSunColor * s * uGloss;
#endif
#endif
  colour += glow;
  fragColor = vec4(mix(colour, uFogColor, vFog), vColor.a);
#endif
}
)";

std::string Header(const WorldShader::Variant& v, bool fragment) {
  const RenderQuality& q = kRenderQualities[v.level];
  std::string h = "#version 300 es\n";
  // Uniforms both stages read must agree in precision: the vertex stage's
  // defaults, high, for both.
  if (fragment) h += "precision highp float;\nprecision highp int;\n";
  h += "#define PIXEL_LAMPS " + std::to_string(v.lamps) + "\n";
  h += std::string("#define VERTEX_SUN ") + (q.vertexSun ? "1" : "0") + "\n";
  h += std::string("#define SPECULAR ") + (q.specular ? "1" : "0") + "\n";
  h += "#define DETAIL " + std::to_string(q.detail) + "\n";
  h += "#define PATTERN " + std::to_string(static_cast<int>(v.pattern)) + "\n";
  h += std::string("#define UNLIT ") + (v.unlit ? "1" : "0") + "\n";
  h += std::string("#define GLOSSY ") + (v.glossy ? "1" : "0") + "\n";
  h += std::string("#define VERTEX_LIGHT ") + (q.vertexSun || v.vertexLamps ? "1" : "0") + "\n";
  h += "#define BAKED " + std::to_string(static_cast<int>(v.baked)) + "\n";
  return h;
}

}  // namespace

int WorldShader::PixelLamps(int level, int lamps) {
  const int n = std::min(lamps, kRenderQualities[level].pixelLamps);
  return n <= 0 ? 0 : n <= 2 ? 2 : n <= 4 ? 4 : 8;
}

WorldShader::Variant WorldShader::VariantOf(int level, const BatchLook& look, int lamps) {
  const int pixel = look.unlit ? 0 : PixelLamps(level, lamps);
  return {level,
          look.pattern,
          look.unlit,
          look.gloss > 0,
          pixel,
          !look.unlit && lamps > pixel,
          look.unlit ? BakedLight::None : look.baked};
}

std::string WorldShader::VertexSource(const Variant& variant) {
  return Header(variant, false) + kLamps + world_attributes::VertexInputs() + kVertex;
}

std::string WorldShader::FragmentSource(const Variant& variant) {
  return Header(variant, true) + kLamps + kFragment;
}

bool WorldShader::Build(const Variant& v, std::string* error) {
  const std::string vs = VertexSource(v), fs = FragmentSource(v);
  if (!program_.Build(vs.c_str(), fs.c_str(), error)) return false;
  variant = v;
  const GlProgram& p = program_;
  u = {p.Uniform("uViewProj"),   p.Uniform("uCameraPos"), p.Uniform("uAmbient"),
       p.Uniform("uSunDir"),     p.Uniform("uSunColor"),  p.Uniform("uLightCount"),
       p.Uniform("uPixelLamps"), p.Uniform("uLightPos"),  p.Uniform("uLightColor"),
       p.Uniform("uLightDir"),   p.Uniform("uFogColor"),  p.Uniform("uFogRange"),
       p.Uniform("uEmission"),   p.Uniform("uTexOffset"), p.Uniform("uTexScale"),
       p.Uniform("uGloss"),      p.Uniform("uSkyTop"),    p.Uniform("uSkyHorizon"),
       p.Uniform("uLampMapRect")};
  glUseProgram(p.Id());
  glUniform1i(p.Uniform("uNoise"), 0);
  glUniform1i(p.Uniform("uLampMap"), 1);
  return true;
}

}  // namespace ts
