/*
 * Draws the sky in up to three passes: a dome coloured at its corners, the stars as points, and a
 * square for the sun's disc. Init compiles their programs and fills the buffers with unit
 * directions; it has to succeed before Draw, which adds only the camera, colours and sun of the
 * frame's RenderQueue. The shaders push each direction out from the camera by a radius, so the
 * buffers stay as Init made them. Draw leaves depth writes and culling on and blending as it was
 * or off.
 */
#include "platform/render/sky_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace ts {

namespace {

// Directions on the dome; each corner is placed round the camera and
// coloured by how high it looks.
const char* kDomeVertex = R"(#version 300 es
layout(location = 0) in vec3 aDir;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uRadius;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunDisc;
out vec3 vColour;
void main() {
  float up = clamp(aDir.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, sqrt(up));
  float s = max(dot(aDir, uSunDir), 0.0);
  float halo = s * s;
  halo *= halo;
  halo *= halo;
  vColour = c + uSunDisc * 0.28 * halo;
  gl_Position = uViewProj * vec4(uCameraPos + aDir * uRadius, 1.0);
}
)";

const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
out vec4 fragColor;
void main() { fragColor = vec4(vColour, 1.0); }
)";

// The sun's disc: a square turned to the camera, soft at its rim.
const char* kDiscVertex = R"(#version 300 es
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uRadius;
uniform vec3 uSunDir;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
void main() {
  vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vUv = c;
  vec3 p = uCameraPos + (uSunDir + (c.x * uRight + c.y * uUp) * 0.045) * uRadius;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kDiscFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uSunDisc;
out vec4 fragColor;
void main() {
  float d = length(vUv);
  fragColor = vec4(min(uSunDisc * 1.6, vec3(1.0)), 1.0 - smoothstep(0.55, 1.0, d));
}
)";

const char* kStarVertex = R"(#version 300 es
layout(location = 0) in vec4 aStar;  // direction, brightness
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uRadius;
out vec3 vColour;
void main() {
  vColour = vec3(aStar.w);
  gl_PointSize = 2.0;
  gl_Position = uViewProj * vec4(uCameraPos + aStar.xyz * uRadius, 1.0);
}
)";

}  // namespace

// Names still 0 were never made, as when Init stopped at a failed shader.
SkyPass::~SkyPass() {
  const unsigned vaos[] = {vao_, discVao_, starVao_};
  for (unsigned v : vaos)
    if (v) glDeleteVertexArrays(1, &v);
  const unsigned buffers[] = {vbo_, ibo_, starVbo_};
  for (unsigned b : buffers)
    if (b) glDeleteBuffers(1, &b);
}

// The values fill Uniforms by position, so this order has to match the struct's fields. The disc,
// for one, has no uZenith; OpenGL gives -1 for a missing name and ignores values set there.
SkyPass::Uniforms SkyPass::Locate(const GlProgram& p) {
  return {p.Uniform("uViewProj"), p.Uniform("uCameraPos"), p.Uniform("uRadius"),
          p.Uniform("uZenith"),   p.Uniform("uHorizon"),   p.Uniform("uSunDir"),
          p.Uniform("uSunDisc"),  p.Uniform("uRight"),     p.Uniform("uUp")};
}

bool SkyPass::Init(std::string* error) {
  // All three handed over before any is asked about, for a GL that
  // compiles them in parallel.
  dome_.Start(kDomeVertex, kFlatFragment);
  disc_.Start(kDiscVertex, kDiscFragment);
  stars_.Start(kStarVertex, kFlatFragment);
  if (!dome_.Finish(error) || !disc_.Finish(error) || !stars_.Finish(error)) return false;
  domeU_ = Locate(dome_);
  discU_ = Locate(disc_);
  starsU_ = Locate(stars_);

  // Rings from a little below the horizon to the top, closer together low
  // down where the colour changes fastest. Below the horizon it is the
  // horizon's colour, which the picture is cleared to, so the dome need not
  // reach further down than the sun's halo.
  const int segments = 24;
  // Elevations in degrees. Nine rings of 25 corners make 225 vertices, well within 16-bit indices.
  const float rings[] = {-4, 0, 4, 10, 20, 35, 55, 75, 90};
  std::vector<float> dirs;
  for (float elevation : rings)
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / segments, e = elevation * kDegToRad;
      dirs.insert(dirs.end(), {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
    }
  std::vector<uint16_t> indices;
  // The corner at i = segments repeats the one at 0, so the last quad of a ring needs no wrapping
  // back.
  const int row = segments + 1;
  for (size_t r = 0; r + 1 < std::size(rings); ++r)
    for (int i = 0; i < segments; ++i) {
      const auto k = static_cast<uint16_t>(static_cast<int>(r) * row + i);
      // Two triangles join this ring to the next: for k = 0 the corners are 0, 1, 26 and 0, 26,
      // 25.
      for (int t : {0, 1, row + 1, 0, row + 1, row})
        indices.push_back(static_cast<uint16_t>(k + t));
    }
  domeIndices_ = static_cast<int>(indices.size());
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(float)), dirs.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);

  // Stars scattered over the upper sky, the same every night.
  std::vector<float> stars;
  uint32_t seed = 2024;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits over 2^24: a float holds them exactly, so the result stays below 1.
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  while (stars.size() < kStars * 4) {
    const float x = next() * 2 - 1, y = next(), z = next() * 2 - 1;
    const float len = std::sqrt(x * x + y * y + z * z);
    // Points outside the unit ball are thrown away, or the stars would crowd towards the corners
    // of the box; those near the centre give a poor direction. The last test keeps stars at least
    // about 7 degrees above the horizon.
    if (len < 0.2f || len > 1 || y / len < 0.12f) continue;
    const float bright = 0.35f + 0.6f * next() * next();
    stars.insert(stars.end(), {x / len, y / len, z / len, bright});
  }
  glGenVertexArrays(1, &starVao_);
  glBindVertexArray(starVao_);
  glGenBuffers(1, &starVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, starVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  // Has no attributes: the disc's shader works out its four corners from gl_VertexID.
  glGenVertexArrays(1, &discVao_);
  return true;
}

void SkyPass::SetCommon(const GlProgram& p, const Uniforms& u, const RenderQueue& f, float radius) {
  glUseProgram(p.Id());
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, f.viewProjection.m);
  glUniform3f(u.cameraPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
  glUniform1f(u.radius, radius);
  glUniform3f(u.zenith, f.skyTop.x, f.skyTop.y, f.skyTop.z);
  glUniform3f(u.horizon, f.clearColor.r, f.clearColor.g, f.clearColor.b);
  // The dome raises the dot product with this to the eighth power, so without unit length the halo
  // would swell or fade.
  const Vec3 sun = Normalized(f.sunDirection);
  glUniform3f(u.sunDir, sun.x, sun.y, sun.z);
  glUniform3f(u.sunDisc, f.sunDisc.x, f.sunDisc.y, f.sunDisc.z);
}

void SkyPass::Draw(const RenderQueue& f) {
  if (!f.camera) return;
  // Just inside the far plane: behind everything, yet not clipped away.
  const float radius = f.camera->farPlane * 0.9f;
  // The dome leaves no depth behind that could hide the stars, which lie at the same radius. It is
  // seen from inside, so culling is off and the winding of its faces does not matter.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetCommon(dome_, domeU_, f, radius);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, domeIndices_, GL_UNSIGNED_SHORT, nullptr);
  if (f.stars) {
    SetCommon(stars_, starsU_, f, radius);
    glBindVertexArray(starVao_);
    glDrawArrays(GL_POINTS, 0, kStars);
  }
  const Vec3 sun = Normalized(f.sunDirection);
  // A black disc colour means no disc. The limit lies just past the disc's half size of 0.045, so
  // it is dropped only once its upper edge too is below the horizon.
  if (f.sunDisc.x + f.sunDisc.y + f.sunDisc.z > 0 && sun.y > -0.05f) {
    // Two directions across the disc, square to the way it is seen.
    Vec3 right = Cross({0, 1, 0}, sun);
    // With the sun straight overhead the cross product vanishes. For (0, 1, 0) this picks right =
    // (1, 0, 0), which makes up (0, 0, -1).
    right = Length(right) < 1e-3f ? Vec3{1, 0, 0} : Normalized(right);
    const Vec3 up = Normalized(Cross(sun, right));
    // With a far plane at 200 the dome lies at 180 and the disc at 176.4.
    SetCommon(disc_, discU_, f, radius * 0.98f);
    glUniform3f(discU_.right, right.x, right.y, right.z);
    glUniform3f(discU_.up, up.x, up.y, up.z);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(discVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace ts
