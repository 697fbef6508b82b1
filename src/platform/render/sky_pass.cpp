#include "platform/render/sky_pass.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/core/scene_object.h"

namespace ts {

namespace {

// One triangle over the whole screen, at the far plane; each corner carries
// the direction it looks in.
const char* kVertex = R"(#version 300 es
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vDir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDir = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunDisc;
uniform int uStars;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDir);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, sqrt(up));
  float s = max(dot(d, uSunDir), 0.0);
  float halo = s * s;
  halo *= halo; halo *= halo; halo *= halo;
  c += uSunDisc * (0.3 * halo + 1.5 * smoothstep(0.9992, 0.9995, s));
  if (uStars == 1 && d.y > 0.04) {
    vec2 p = d.xz / (d.y + 0.35) * 70.0;
    float r = texture(uNoise, (floor(p) + 0.5) * (1.0 / 64.0)).r;
    float star = step(0.9, r) * step(length(fract(p) - 0.5), 0.05 + 0.12 * fract(r * 13.0));
    c += vec3(0.75) * star * up;
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  u_ = {program_.Uniform("uRight"),   program_.Uniform("uUp"),      program_.Uniform("uForward"),
        program_.Uniform("uZenith"),  program_.Uniform("uHorizon"), program_.Uniform("uSunDir"),
        program_.Uniform("uSunDisc"), program_.Uniform("uStars")};
  glUseProgram(program_.Id());
  glUniform1i(program_.Uniform("uNoise"), 0);
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyPass::Draw(const RenderQueue& f) {
  if (!f.camera) return;
  const Camera& cam = *f.camera;
  const Quat q = cam.Object().WorldRotation();
  const float t = std::tan(cam.fieldOfView * kDegToRad * 0.5f);
  const Vec3 right = q.Rotate({1, 0, 0}) * (t * cam.aspect), up = q.Rotate({0, 1, 0}) * t,
             forward = q.Rotate({0, 0, 1});
  glUseProgram(program_.Id());
  glUniform3f(u_.right, right.x, right.y, right.z);
  glUniform3f(u_.up, up.x, up.y, up.z);
  glUniform3f(u_.forward, forward.x, forward.y, forward.z);
  glUniform3f(u_.zenith, f.skyTop.x, f.skyTop.y, f.skyTop.z);
  glUniform3f(u_.horizon, f.clearColor.r, f.clearColor.g, f.clearColor.b);
  const Vec3 sun = Normalized(f.sunDirection);
  glUniform3f(u_.sunDir, sun.x, sun.y, sun.z);
  glUniform3f(u_.sunDisc, f.sunDisc.x, f.sunDisc.y, f.sunDisc.z);
  glUniform1i(u_.stars, f.stars ? 1 : 0);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace ts
