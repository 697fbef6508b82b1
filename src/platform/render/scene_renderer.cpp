#include "platform/render/scene_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"

namespace ts {

namespace {

const char* kVertex = R"(#version 300 es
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(model) * aNormal;
  vUv = aUv;
  vColor = vec4(iColor.rgb * aTint, iColor.a);
  gl_Position = uViewProj * w;
}
)";

// Patterns are computed from world or uv coordinates so no image ships; each
// only scales the material's colour.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uPattern;
uniform vec3 uEmission;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform int uUnlit;
uniform sampler2D uNoise;
out vec4 fragColor;

// Value noise read from a small tiling texture of random values: far cheaper
// per pixel than computing it, which matters on software renderers.
float noise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }

float pattern(vec2 uv) {
  if (uPattern == 1) {
    vec2 c = floor(uv * 8.0);
    return mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.55;
  }
  if (uPattern == 2) return fract(uv.x * 4.0) < 0.5 ? 1.0 : 0.6;
  if (uPattern == 3) {
    vec2 p = vWorld.xz + uTexOffset;
    return 0.86 + 0.12 * noise(p * 3.0) + 0.08 * noise(p * 23.0);
  }
  if (uPattern == 4) {
    vec2 p = vWorld.xz + uTexOffset;
    return 0.78 + 0.22 * noise(p * 0.7) + 0.12 * noise(p * 9.0);
  }
  return 1.0;
}

void main() {
  if (uPattern == 5) {
    float d = length(vUv * 2.0 - 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.35, 1.0, d)));
    return;
  }
  vec3 base = vColor.rgb * pattern(vUv * uTexScale + uTexOffset);
  vec3 colour;
  if (uUnlit == 1) {
    colour = base;
  } else {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    light += uSunColor * max(dot(n, uSunDir), 0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 toLight = uLightPos[i].xyz - vWorld;
      float dist = length(toLight);
      vec3 l = toLight / max(dist, 0.0001);
      float fall = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
      fall *= fall;
      if (uLightColor[i].w > -1.5) {
        float c = dot(-l, uLightDir[i].xyz);
        fall *= smoothstep(uLightColor[i].w, uLightDir[i].w, c);
      }
      light += uLightColor[i].rgb * fall * (0.25 + 0.75 * max(dot(n, l), 0.0));
    }
    colour = base * light;
  }
  colour += uEmission;
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    colour = mix(colour, uFogColor, f);
  }
  fragColor = vec4(colour, vColor.a);
}
)";

constexpr int kInstanceFloats = 20;

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (noise_) glDeleteTextures(1, &noise_);
}

bool SceneRenderer::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  u_ = {program_.Uniform("uViewProj"), program_.Uniform("uCameraPos"),
        program_.Uniform("uAmbient"),  program_.Uniform("uSunDir"),
        program_.Uniform("uSunColor"), program_.Uniform("uLightCount"),
        program_.Uniform("uLightPos"), program_.Uniform("uLightColor"),
        program_.Uniform("uLightDir"), program_.Uniform("uFogColor"),
        program_.Uniform("uFogRange"), program_.Uniform("uPattern"),
        program_.Uniform("uEmission"), program_.Uniform("uTexOffset"),
        program_.Uniform("uTexScale"), program_.Uniform("uUnlit")};
  glGenBuffers(1, &instanceBuffer_);
  // 64x64 random values; linear filtering between them makes the noise.
  std::vector<uint8_t> values(64 * 64);
  uint32_t seed = 12345;
  for (auto& v : values) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<uint8_t>(seed >> 24);
  }
  glGenTextures(1, &noise_);
  glBindTexture(GL_TEXTURE_2D, noise_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 64, 64, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glUseProgram(program_.Id());
  glUniform1i(program_.Uniform("uNoise"), 0);
  return true;
}

SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshKey& key) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData d = MeshBuilder::Build(key.ToMesh());
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(d.indices.size());
  // The per-instance attributes point into the shared instance buffer; their
  // offsets are set for each batch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint a = 4; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return meshes_.emplace(key, m).first->second;
}

void SceneRenderer::Draw(Scene& scene, int width, int height) {
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  bool haveCamera = queue_.Build(scene, width, height);
  Color c = haveCamera ? queue_.clearColor : Color{0, 0, 0, 1};
  glClearColor(c.r, c.g, c.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!haveCamera || queue_.instances.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // View space keeps z forward, which mirrors OpenGL's clip space, so faces
  // that turn to the camera come out clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // One upload of every instance for the frame.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t need = queue_.instances.size() * kInstanceFloats * sizeof(float);
  std::vector<float> data;
  data.reserve(queue_.instances.size() * kInstanceFloats);
  for (const DrawInstance& in : queue_.instances) {
    data.insert(data.end(), in.model.m, in.model.m + 16);
    data.insert(data.end(), {in.color.r, in.color.g, in.color.b, in.color.a});
  }
  if (need > instanceCapacity_) {
    instanceCapacity_ = need * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(need), data.data());

  glUseProgram(program_.Id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, noise_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, queue_.viewProjection.m);
  glUniform3f(u_.cameraPos, queue_.cameraPosition.x, queue_.cameraPosition.y,
              queue_.cameraPosition.z);
  glUniform3f(u_.ambient, queue_.ambient.x, queue_.ambient.y, queue_.ambient.z);
  Vec3 sd = Normalized(queue_.sunDirection);
  glUniform3f(u_.sunDir, sd.x, sd.y, sd.z);
  glUniform3f(u_.sunColor, queue_.sunColor.x, queue_.sunColor.y, queue_.sunColor.z);
  float pos[32] = {}, col[32] = {}, dir[32] = {};
  int n = static_cast<int>(queue_.lights.size());
  for (int i = 0; i < n; ++i) {
    const QueuedLight& l = queue_.lights[static_cast<size_t>(i)];
    float* p = pos + i * 4;
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
    float* k = col + i * 4;
    k[0] = l.color.x, k[1] = l.color.y, k[2] = l.color.z, k[3] = l.cosOuter;
    Vec3 d = Normalized(l.direction);
    float* e = dir + i * 4;
    e[0] = d.x, e[1] = d.y, e[2] = d.z, e[3] = l.cosInner;
  }
  glUniform1i(u_.lightCount, n);
  glUniform4fv(u_.lightPos, 8, pos);
  glUniform4fv(u_.lightColor, 8, col);
  glUniform4fv(u_.lightDir, 8, dir);
  glUniform3f(u_.fogColor, queue_.fogColor.x, queue_.fogColor.y, queue_.fogColor.z);
  if (queue_.fog)
    glUniform2f(u_.fogRange, queue_.fogStart, queue_.fogEnd);
  else
    glUniform2f(u_.fogRange, 0, 0);

  bool blending = false;
  const BatchLook* last = nullptr;
  for (const Batch& b : queue_.batches) {
    if (b.look.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      // Blobs lie on the ground; pull them forward so they do not flicker in it.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -4);
    }
    if (!last || !(*last == b.look)) {
      glUniform1i(u_.pattern, static_cast<int>(b.look.pattern));
      glUniform3f(u_.emission, b.look.emission.x, b.look.emission.y, b.look.emission.z);
      glUniform2f(u_.texOffset, b.look.offset.x, b.look.offset.y);
      glUniform2f(u_.texScale, b.look.scale.x, b.look.scale.y);
      glUniform1i(u_.unlit, b.look.unlit ? 1 : 0);
      last = &b.look;
    }
    GpuMesh& m = MeshFor(b.mesh);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    size_t base = b.first * kInstanceFloats * sizeof(float);
    for (GLuint a = 0; a < 5; ++a)
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace ts
