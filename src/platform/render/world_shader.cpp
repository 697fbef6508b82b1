/*
 * Turns a look and a quality level into a compiled OpenGL program. VariantOf picks the Variant,
 * Header writes it out as #defines, and the two source functions put those in front of the shared
 * GLSL. The vertex stage sums up ambient light, sun, probe and the lamps not lit per pixel; the
 * fragment stage adds the lamp map and the per-pixel lamps, then gloss, glow and fog. Start hands
 * the sources over, and Finish has to succeed before the program or the uniform locations in u are
 * used.
 */
#include "platform/render/world_shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/render/grain_picture.h"
#include "platform/render/world_attributes.h"

namespace ts {

namespace {

// What both stages share: the lamps and how one lights a point.
const char* kLamps = R"(
uniform int uLightCount;
// The first this many lamps are lit per pixel, the rest at the vertices.
uniform int uPixelLamps;
uniform vec4 uLightPos[8];    // xyz, 1 / range
uniform vec4 uLightColor[8];  // rgb, cos of the spot's outer edge (a point light: -2)
uniform vec4 uLightDir[8];    // xyz, 1 / (cos of its inner edge - cos of its outer; a point light: 1)
// No branch for a point light: a software renderer works out both sides of
// one anyway, and a point light's numbers leave its cone whole.
vec3 Lamp(int i, vec3 p, vec3 n) {
  vec3 toLight = uLightPos[i].xyz - p;
  float d2 = max(dot(toLight, toLight), 1e-8);
  float inv = inversesqrt(d2);
  vec3 l = toLight * inv;
  float fall = clamp(1.0 - d2 * inv * uLightPos[i].w, 0.0, 1.0);
  float cone = clamp((dot(-l, uLightDir[i].xyz) - uLightColor[i].w) * uLightDir[i].w, 0.0, 1.0);
  fall *= fall * cone * cone * (3.0 - 2.0 * cone);
  return uLightColor[i].rgb * fall * (0.25 + 0.75 * max(dot(n, l), 0.0));
}
// The baked lamps' light at an object's place: all of it from one way when
// the direction's length is 1, from all round when it is 0.
vec3 Probe(vec3 c, vec3 d, vec3 n) {
  float k = dot(n, d) + 0.5 * (1.0 - length(d));
  return c * (0.25 + 0.75 * max(k, 0.0));
}
)";

// The sun, the sky's ambient light and the baked lamps' probe are worked out
// at the corners of faces: a face's normal is the same at all its corners,
// so on flat faces this is exact, and round shapes are finely divided.
// After the inputs of world_attributes.h.
const char* kVertex = R"(uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uFogRange;
uniform vec2 uTexOffset;
uniform float uUnlit;  // 1: the surface shows its own colour, whatever lights it
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // what is worked out here rather than per pixel
#if LAMP_MAP
out float vLampK;  // how much of the ground's baked light the face takes
#endif
#if PATTERN == 6
// A facade's storeys and bays, and what each face adds to pick its windows'
// random values: the same at every corner of a wall.
out vec2 vCell;
flat out ivec2 vCellSeed;
flat out int vWall;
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
  vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
#if VERTEX_LAMPS
  for (int i = uPixelLamps; i < uLightCount; ++i) light += Lamp(i, vWorld, n);
#endif
  // Dark for what takes no probe.
  light += Probe(iProbeColor, iProbeDir, n);
#if LAMP_MAP
  // Worked out for level ground; a kerb's side takes half of it.
  vLampK = 2.0 + 2.0 * n.y;
#endif
  vLight = mix(light, vec3(1.0), uUnlit);
#if PATTERN == 6
  // Storeys 3 m high, bays 3 m wide, along whichever way the wall runs.
  vCell = vec2(((abs(n.x) > abs(n.z) ? w.z : w.x) + uTexOffset.x) / 3.0, w.y / 3.0);
  vCellSeed = ivec2(floor(vec2(uTexOffset.y, n.x * 7.0 + n.z * 13.0) + 0.5));
  vWall = abs(n.y) < 0.5 ? 1 : 0;
#endif
  vFog = 0.0;
  if (uFogRange.y > uFogRange.x)
    vFog = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  gl_Position = uViewProj * w;
}
)";

// Patterns only change the surface's colour (and a facade's glow), so no
// image ships. Each pattern is its own compiled variant, as are the lamps lit
// per pixel and the baked lamps' picture: a software renderer runs every side
// of a branch, so one shader with all of them would pay for all of them on
// every pixel (an `if` on a uniform costs it as much as the work it skips).
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
#if PATTERN == 6
in vec2 vCell;
flat in ivec2 vCellSeed;
flat in int vWall;
#endif
#if LAMP_MAP
in float vLampK;
// The baked lamps' light on the ground seen from above, a quarter of it.
uniform sampler2D uLampMap;
uniform vec4 uLampMapRect;  // the corner's x and z, 1 / the width and length in metres
// The colour of the moving lamps drawn into it, for what lights them itself
// and takes them back out (else dark); alpha holds their light over it.
uniform vec3 uMapLamp;
#endif
in float vFog;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec3 uEmission;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform float uGloss;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform sampler2D uNoise;
// The two layers of grain of asphalt and of grass, added up in one picture
// each, so a pixel reads it once.
uniform sampler2D uAsphaltGrain;
uniform sampler2D uGrassGrain;
out vec4 fragColor;

// Value noise read from a small tiling texture of random values: far cheaper
// per pixel than computing it, which matters on software renderers.
float noise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }
// One random value per whole cell, read as it is stored.
float cellRandom(ivec2 cell) { return texelFetch(uNoise, cell & 63, 0).r; }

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
  return c * (ASPHALT_BASE + ASPHALT_SPAN * texture(uAsphaltGrain, p * ASPHALT_SCALE).r);
#elif DETAIL == 1
  return c * (0.9 + 0.14 * noise(p * 3.0));
#else
  return c * 0.97;
#endif
#elif PATTERN == 4
  vec2 p = vWorld.xz + uTexOffset;
#if DETAIL == 2
  return c * (GRASS_BASE + GRASS_SPAN * texture(uGrassGrain, p * GRASS_SCALE).r);
#elif DETAIL == 1
  return c * (0.8 + 0.3 * noise(p * 0.7));
#else
  return c * 0.95;
#endif
#elif PATTERN == 6
  // A window in each bay of each storey, some lit at night.
  vec2 f = fract(vCell);
  bool window = vWall == 1 && vCell.y > 0.3 && f.x > 0.2 && f.x < 0.8 && f.y > 0.3 && f.y < 0.85;
  float r = cellRandom(ivec2(floor(vCell)) + vCellSeed);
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
  // Each face's own normal: the same at its corners, so only round shapes
  // bring it back a little short of a unit long, which the lamps hardly show.
  vec3 n = vNormal;
  vec3 glow = uEmission;
  vec3 base = surface(vColor.rgb, n, glow);
  vec3 light = vLight;
#if LAMP_MAP
  vec4 lamps = texture(uLampMap, (vWorld.xz - uLampMapRect.xy) * uLampMapRect.zw);
  light += (lamps.rgb - lamps.a * uMapLamp) * vLampK;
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
  n = normalize(n);
  vec3 v = normalize(uCameraPos - vWorld);
  float s = max(dot(n, normalize(uSunDir + v)), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  colour = mix(colour, sky, uGloss * 0.25) + uSunColor * s * uGloss;
#endif
  colour += glow;
  fragColor = vec4(mix(colour, uFogColor, vFog), vColor.a);
#endif
}
)";

// A float as GLSL reads it, to a float's precision.
std::string Number(float f) {
  // Nine significant digits are enough to bring back the same float.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
  std::string s = text;
  // GLSL ES does not turn an integer into a float by itself, so 1 has to be written 1.0, while
  // 1e-05 is already a float. The value has to be finite: inf would come out as inf.0.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string Header(const WorldShader::Variant& v, bool fragment) {
  // The level indexes the table directly, so it has to be one the table holds.
  const RenderQuality& q = kRenderQualities[v.level];
  // #version has to come first in the source, which is why both source functions begin with the
  // header.
  std::string h = "#version 300 es\n";
  // Uniforms both stages read must agree in precision: the vertex stage's
  // defaults, high, for both.
  if (fragment) h += "precision highp float;\nprecision highp int;\n";
  // Both stages get the same defines: PATTERN 6 and LAMP_MAP add outputs to the vertex stage that
  // the fragment stage reads, and a mismatch would fail to link.
  h += "#define PIXEL_LAMPS " + std::to_string(v.lamps) + "\n";
  h += std::string("#define SPECULAR ") + (q.specular ? "1" : "0") + "\n";
  h += "#define DETAIL " + std::to_string(q.detail) + "\n";
  // The GLSL compares the enum's plain number, 6 for a facade, so renumbering the patterns changes
  // what each one draws.
  h += "#define PATTERN " + std::to_string(static_cast<int>(v.pattern)) + "\n";
  h += std::string("#define GLOSSY ") + (v.glossy ? "1" : "0") + "\n";
  h += std::string("#define VERTEX_LAMPS ") + (v.vertexLamps ? "1" : "0") + "\n";
  h += std::string("#define LAMP_MAP ") + (v.lampMap ? "1" : "0") + "\n";
  // Used by asphalt and grass at DETAIL 2. A texel of 0 gives BASE and one of 1 gives BASE + SPAN;
  // SPAN is coarse and fine together because one picture holds the sum of both layers.
  for (const auto& [name, g] :
       {std::pair{"ASPHALT", kAsphaltGrain}, std::pair{"GRASS", kGrassGrain}}) {
    const std::string n = name;
    h += "#define " + n + "_BASE " + Number(g.base) + "\n";
    h += "#define " + n + "_SPAN " + Number(g.coarse + g.fine) + "\n";
    h += "#define " + n + "_SCALE " + Number(g.scale / GrainPicture::kNoiseSize) + "\n";
  }
  return h;
}

}  // namespace

// How many lamps the fragment shader adds per pixel, rounded up to a count it has code for, which
// keeps the variants few. With 3 lamps at a level that allows 4 the answer is 4. The shader then
// adds the fourth slot too, without looking at uLightCount, so unused slots below the answer have
// to hold a black colour.
int WorldShader::PixelLamps(int level, int lamps) {
  const int n = std::min(lamps, kRenderQualities[level].pixelLamps);
  return n <= 0 ? 0 : n <= 2 ? 2 : n <= 4 ? 4 : 8;
}

// With 3 lamps at a level that allows 2, two are lit per pixel and the vertex loop is compiled in
// for the third; at a level that allows 4, the count rounds up to 4 and the loop is left out. The
// loop starts at uPixelLamps, so that uniform has to equal the variant's lamps, or a lamp is
// counted twice or missed.
WorldShader::Variant WorldShader::VariantOf(int level, const BatchLook& look, int lamps) {
  // With uUnlit at 1 the vertex stage replaces the light by 1, so lamps would be wasted work.
  // Leaving out gloss, lamps and lamp map also lets looks that differ only in these share a
  // program.
  if (look.unlit) return {level, look.pattern, false, 0, false, false};
  const int pixel = PixelLamps(level, lamps);
  // The lamp map holds a quarter of the light: vLampK multiplies it by 4 on level ground and by 2
  // on an upright side.
  return {level, look.pattern,  look.gloss > 0,
          pixel, lamps > pixel, look.baked == BakedLight::Ground};
}

// kLamps goes before the stage's code because GLSL needs a function declared before its use. A
// point light's outer cosine of -2 makes its cone term at least 1, which clamps to 1, so only
// distance and facing count: halfway out to its range the distance factor is 0.5 squared, 0.25.
std::string WorldShader::VertexSource(const Variant& variant) {
  return Header(variant, false) + kLamps + world_attributes::VertexInputs() + kVertex;
}

// On a facade wall, vCell (2.5, 1.4) lies 0.5 across and 0.4 up its bay, which is inside the
// window; the window glows when its random value is above 0.62. In the gloss, five squarings raise
// the highlight to the 32nd power.
std::string WorldShader::FragmentSource(const Variant& variant) {
  return Header(variant, true) + kLamps + kFragment;
}

bool WorldShader::Build(const Variant& v, std::string* error) {
  Start(v);
  return Finish(error);
}

void WorldShader::Start(const Variant& v) {
  variant = v;
  const std::string vs = VertexSource(v), fs = FragmentSource(v);
  program_.Start(vs.c_str(), fs.c_str());
}

bool WorldShader::Finish(std::string* error) {
  // With nothing waiting to be finished, the answer is whether a program exists, and error stays
  // as it was.
  if (!program_.Started()) return program_.Id() != 0;
  if (!program_.Finish(error)) return false;
  const GlProgram& p = program_;
  // Filled by position, so the order has to follow the fields of u. Uniforms the variant's code
  // does not use get -1, and values set there are ignored.
  u = {p.Uniform("uViewProj"),    p.Uniform("uCameraPos"), p.Uniform("uAmbient"),
       p.Uniform("uSunDir"),      p.Uniform("uSunColor"),  p.Uniform("uLightCount"),
       p.Uniform("uPixelLamps"),  p.Uniform("uLightPos"),  p.Uniform("uLightColor"),
       p.Uniform("uLightDir"),    p.Uniform("uFogColor"),  p.Uniform("uFogRange"),
       p.Uniform("uEmission"),    p.Uniform("uTexOffset"), p.Uniform("uTexScale"),
       p.Uniform("uGloss"),       p.Uniform("uSkyTop"),    p.Uniform("uSkyHorizon"),
       p.Uniform("uLampMapRect"), p.Uniform("uMapLamp"),   p.Uniform("uUnlit")};
  // glUniform1i writes to the program in use, so this one is made current, and it stays so after
  // the return.
  glUseProgram(p.Id());
  // The program keeps its samplers' texture units, so setting them once is enough. Whoever draws
  // has to bind the noise, lamp map, asphalt grain and grass grain to units 0 to 3, in this order.
  glUniform1i(p.Uniform("uNoise"), 0);
  glUniform1i(p.Uniform("uLampMap"), 1);
  glUniform1i(p.Uniform("uAsphaltGrain"), 2);
  glUniform1i(p.Uniform("uGrassGrain"), 3);
  return true;
}

}  // namespace ts
