#include "platform/render/world_shader.h"

#include <GLES3/gl3.h>

namespace ts {

namespace {

// What both stages share: the lamps and how one lights a point.
const char* kLamps = R"(
uniform int uLightCount;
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
)";

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTint;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // what is worked out here rather than per pixel
out float vFog;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vec3 n = normalize(mat3(model) * aNormal);
  vNormal = n;
  vUv = aUv;
  vColor = vec4(iColor.rgb * aTint, iColor.a);
  vec3 light = vec3(0.0);
#if VERTEX_SUN
  light += uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
#endif
  for (int i = PIXEL_LAMPS; i < uLightCount; ++i) light += Lamp(i, vWorld, n);
  vLight = light;
  vFog = 0.0;
  if (uFogRange.y > uFogRange.x)
    vFog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  gl_Position = uViewProj * w;
}
)";

// Patterns only change the surface's colour (and a facade's glow), so no
// image ships.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uPattern;
uniform vec3 uEmission;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform int uUnlit;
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
  if (uPattern == 1) {
    vec2 cell = floor((vUv * uTexScale + uTexOffset) * 8.0);
    return c * (mod(cell.x + cell.y, 2.0) < 0.5 ? 1.0 : 0.55);
  }
  // Four stripes across u, as many across v as the scale's y asks for.
  if (uPattern == 2) return c * (fract(dot(vUv, uTexScale) * 4.0 + uTexOffset.x) < 0.5 ? 1.0 : 0.6);
  if (uPattern == 3) {
    vec2 p = vWorld.xz + uTexOffset;
#if DETAIL
    return c * (0.86 + 0.12 * noise(p * 3.0) + 0.08 * noise(p * 23.0));
#else
    return c * (0.9 + 0.14 * noise(p * 3.0));
#endif
  }
  if (uPattern == 4) {
    vec2 p = vWorld.xz + uTexOffset;
#if DETAIL
    return c * (0.78 + 0.22 * noise(p * 0.7) + 0.12 * noise(p * 9.0));
#else
    return c * (0.8 + 0.3 * noise(p * 0.7));
#endif
  }
  if (uPattern == 6) {
    // Storeys 3 m high, bays 3 m wide; a window in each, some lit at night.
    glow = vec3(0.0);
    if (abs(n.y) > 0.5) return c;
    vec2 cell = vec2((across(n) + uTexOffset.x) / 3.0, vWorld.y / 3.0);
    vec2 f = fract(cell);
    if (f.x < 0.2 || f.x > 0.8 || f.y < 0.3 || f.y > 0.85 || vWorld.y < 0.9) return c;
    float r = cellRandom(floor(cell) + vec2(uTexOffset.y, n.x * 7.0 + n.z * 13.0));
    if (r > 0.62) glow = uEmission * (0.45 + 0.55 * fract(r * 7.0));
    return vec3(0.14, 0.18, 0.24) + 0.12 * r;
  }
  if (uPattern == 7) {
    vec2 p = vWorld.xz + uTexOffset;
    vec2 g = fract(p * 1.6);
    return c * (min(g.x, g.y) < 0.07 ? 0.72 : 1.0) * (0.92 + 0.1 * noise(p * 2.0));
  }
  if (uPattern == 8) return c * (fract((abs(n.y) > 0.5 ? vWorld.x : across(n)) * 2.5) < 0.5 ? 1.0 : 0.8);
  return c;
}

void main() {
  if (uPattern == 5) {
    float d = length(vUv * 2.0 - 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.35, 1.0, d)));
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 glow = uEmission;
  vec3 base = surface(vColor.rgb, n, glow);
  vec3 colour = base;
  if (uUnlit == 0) {
    vec3 light = vLight;
#if !VERTEX_SUN
    light += uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
#endif
#if PIXEL_LAMPS > 0
    for (int i = 0; i < uLightCount && i < PIXEL_LAMPS; ++i) light += Lamp(i, vWorld, n);
#endif
    colour = base * light;
#if SPECULAR
    if (uGloss > 0.0) {
      // The sun's highlight and a little of the sky in glossy paint and glass.
      vec3 v = normalize(uCameraPos - vWorld);
      float s = max(dot(n, normalize(uSunDir + v)), 0.0);
      s *= s; s *= s; s *= s; s *= s; s *= s;
      vec3 r = reflect(-v, n);
      vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
      colour = mix(colour, sky, uGloss * 0.25) + uSunColor * s * uGloss;
    }
#endif
  }
  colour += glow;
#if DETAIL
  float fog = 0.0;
  if (uFogRange.y > uFogRange.x)
    fog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
#else
  float fog = vFog;
#endif
  fragColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
)";

std::string Header(const RenderQuality& q, bool fragment) {
  std::string h = "#version 300 es\n";
  // Uniforms both stages read must agree in precision: the vertex stage's
  // defaults, high, for both.
  if (fragment) h += "precision highp float;\nprecision highp int;\n";
  h += "#define PIXEL_LAMPS " + std::to_string(q.pixelLamps) + "\n";
  h += std::string("#define VERTEX_SUN ") + (q.vertexSun ? "1" : "0") + "\n";
  h += std::string("#define SPECULAR ") + (q.specular ? "1" : "0") + "\n";
  h += std::string("#define DETAIL ") + (q.detail ? "1" : "0") + "\n";
  return h;
}

}  // namespace

std::string WorldShader::VertexSource(const RenderQuality& quality) {
  return Header(quality, false) + kLamps + kVertex;
}

std::string WorldShader::FragmentSource(const RenderQuality& quality) {
  return Header(quality, true) + kLamps + kFragment;
}

bool WorldShader::Build(const RenderQuality& quality, std::string* error) {
  const std::string vs = VertexSource(quality), fs = FragmentSource(quality);
  if (!program_.Build(vs.c_str(), fs.c_str(), error)) return false;
  const GlProgram& p = program_;
  u = {p.Uniform("uViewProj"),   p.Uniform("uCameraPos"), p.Uniform("uAmbient"),
       p.Uniform("uSunDir"),     p.Uniform("uSunColor"),  p.Uniform("uLightCount"),
       p.Uniform("uLightPos"),   p.Uniform("uLightColor"), p.Uniform("uLightDir"),
       p.Uniform("uFogColor"),   p.Uniform("uFogRange"),  p.Uniform("uPattern"),
       p.Uniform("uEmission"),   p.Uniform("uTexOffset"), p.Uniform("uTexScale"),
       p.Uniform("uUnlit"),      p.Uniform("uGloss"),     p.Uniform("uSkyTop"),
       p.Uniform("uSkyHorizon")};
  glUseProgram(p.Id());
  glUniform1i(p.Uniform("uNoise"), 0);
  return true;
}

}  // namespace ts
