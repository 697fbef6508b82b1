#include "platform/render/scene_renderer.h"

#include <GLES3/gl3.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/grain_picture.h"
#include "platform/render/lamp_map.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_settings.h"
#include "platform/render/world_attributes.h"

namespace ts {

namespace {

using world_attributes::kInstanceFloats;

// A square picture of one channel that repeats, filtered bilinearly.
unsigned TilingPicture(const std::vector<uint8_t>& values, int size) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  for (unsigned t : {noise_, asphaltGrain_, grassGrain_})
    if (t) glDeleteTextures(1, &t);
  if (lampMap_) glDeleteTextures(1, &lampMap_);
}

// The baked lamps' light on the ground, worked out again only when the set
// of lamps changes (another level's scenery shown), and the moving lamps the
// frame draws into it over the texels they light (and those they lit the
// frame before, given back their baked light). No GL: the texels go up in
// UpdateLampMap.
void SceneRenderer::PrepareLampMap() {
  if (queue_.bakedKey != lampMapKey_) {
    lampMapKey_ = queue_.bakedKey;
    bakedMap_ = LampMap::Bake(queue_.bakedLights);
    mapChanged_ = true;
    movingRect_ = {};
  }
  std::vector<QueuedLight> moving;
  for (size_t i = 0; i < queue_.lights.size(); ++i)
    if (queue_.mapLamps & (1u << i)) moving.push_back(queue_.lights[i]);
  const TexelRect lit = bakedMap_.Footprint(moving);
  overlayRect_ = lit.Union(movingRect_);
  movingRect_ = lit;
  if (!overlayRect_.Empty())
    bakedMap_.Overlay(moving, queue_.mapLampColour, lit, overlayRect_, &overlay_);
}

void SceneRenderer::UpdateLampMap() {
  glActiveTexture(GL_TEXTURE1);
  if (!lampMap_) glGenTextures(1, &lampMap_);
  glBindTexture(GL_TEXTURE_2D, lampMap_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const LampMap& map = bakedMap_;
  if (mapChanged_) {
    mapChanged_ = false;
    const uint8_t dark[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, map.Empty() ? 1 : map.width,
                 map.Empty() ? 1 : map.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 map.Empty() ? dark : map.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (map.Empty()) {
      lampMapRect_[0] = lampMapRect_[1] = 0;
      lampMapRect_[2] = lampMapRect_[3] = 1;
    } else {
      lampMapRect_[0] = map.x0;
      lampMapRect_[1] = map.z0;
      lampMapRect_[2] = 1.0f / (map.texel * static_cast<float>(map.width));
      lampMapRect_[3] = 1.0f / (map.texel * static_cast<float>(map.height));
    }
  }
  if (!overlayRect_.Empty()) {
    const TexelRect& r = overlayRect_;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.i0, r.k0, r.i1 - r.i0, r.k1 - r.k0, GL_RGBA,
                    GL_UNSIGNED_BYTE, overlay_.data());
    overlayRect_ = {};
  }
  glActiveTexture(GL_TEXTURE0);
}

WorldShader& SceneRenderer::ShaderFor(const WorldShader::Variant& variant) {
  auto it = shaders_.find(variant);
  if (it == shaders_.end()) it = StartShader(variant);
  if (it->second && it->second->Started()) {
    std::string why;
    if (!it->second->Finish(&why)) {
      Log::Write(std::string("a shader of drawing quality ") +
                 kRenderQualities[variant.level].name + " cannot be used: " + why);
      it->second.reset();
    }
  }
  return it->second ? *it->second : *plain_;
}

SceneRenderer::ShaderMap::iterator SceneRenderer::StartShader(const WorldShader::Variant& variant) {
  auto shader = std::make_unique<WorldShader>();
  shader->Start(variant);
  return shaders_.emplace(variant, std::move(shader)).first;
}

// Every program the queue's batches draw with handed to the GL before any is
// asked about: where it compiles in parallel, it works on all of them at once.
void SceneRenderer::StartShaders(const RenderQueue& queue, int level) {
  for (const Batch& b : queue.batches) {
    const WorldShader::Variant v =
        WorldShader::VariantOf(level, b.look, std::popcount(static_cast<unsigned>(b.lamps)));
    if (!shaders_.count(v)) StartShader(v);
  }
}

void SceneRenderer::DropShaders(int level) {
  [[maybe_unused]] bool dropped = false;  // read only where the C library can give memory back
  for (auto it = shaders_.begin(); it != shaders_.end();) {
    if (it->first.level == level && it->second.get() != plain_) {
      it = shaders_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
#if defined(__GLIBC__)
  // A software renderer's compiled programs take most of a megabyte each, and
  // the C library keeps what they freed for later: without handing it back,
  // the process would stay as large as every level it ever passed through
  // compiled together (measured: 159 MB at the peak against 145).
  if (dropped) malloc_trim(0);
#endif
}

int SceneRenderer::CompiledShaders(int level) const {
  int n = 0;
  for (const auto& [variant, shader] : shaders_)
    if (variant.level == level && shader && shader.get() != plain_) ++n;
  return n;
}

bool SceneRenderer::Init(std::string* error) {
  auto plain = std::make_unique<WorldShader>();
  if (!plain->Build({}, error)) return false;
  plain_ = plain.get();
  shaders_.emplace(WorldShader::Variant{}, std::move(plain));
  if (!sky_.Init(error)) return false;
  // Without it every quality draws at the screen's own size.
  std::string why;
  if (!target_.Init(&why)) Log::Write("the world is drawn at full size: " + why);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  screenDepth_ = depthBits > 0;
  glGenBuffers(1, &instanceBuffer_);
  // Random values; linear filtering between them makes the noise.
  const std::vector<uint8_t> noise = GrainPicture::Noise();
  noise_ = TilingPicture(noise, GrainPicture::kNoiseSize);
  asphaltGrain_ =
      TilingPicture(GrainPicture::Layers(noise, kAsphaltGrain), GrainPicture::Size(kAsphaltGrain));
  grassGrain_ =
      TilingPicture(GrainPicture::Layers(noise, kGrassGrain), GrainPicture::Size(kGrassGrain));
  return true;
}

SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshKey& key) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData d = MeshBuilder::Build(key.ToMesh(), key.coarse);
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
               d.vertices.data(), GL_STATIC_DRAW);
  world_attributes::PointMeshVertices();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(d.indices.size());
  // The per-instance attributes point into the shared instance buffer; their
  // offsets are set for each batch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  world_attributes::EnableInstances();
  glBindVertexArray(0);
  return meshes_.emplace(key, m).first->second;
}

void SceneRenderer::PollFrames(double now) {
  frameTimer_.Poll(now, &frameTimes_);
  TakeFrameTimes();
}

void SceneRenderer::TakeFrameTimes() {
  for (double t : frameTimes_) {
    if (frameTimeSeen) frameTimeSeen(t);
    governor_.AddSample(t);
  }
  frameTimes_.clear();
}

void SceneRenderer::FrameDrawn(double started) {
  frameTimer_.FrameDrawn(started, &frameTimes_);
  TakeFrameTimes();
}

void SceneRenderer::Prepare(Scene& scene, int width, int height) {
  const int chosen = RenderQueue::ChosenQuality(scene);
  preparedLevel_ = chosen >= 0 && chosen < kRenderQualityLevels ? chosen : governor_.Level();
  if (RenderSettings* look = scene.FindComponent<RenderSettings>())
    look->qualityInUse = preparedLevel_;
  haveCamera_ = queue_.Build(scene, width, height, kRenderQualities[preparedLevel_]);
  if (haveCamera_) PrepareLampMap();
  prepared_ = true;
}

void SceneRenderer::Draw(Scene& scene, int width, int height) {
  if (!prepared_) Prepare(scene, width, height);
  prepared_ = false;
  drawCalls_ = 0;
  triangles_ = 0;
  const int level = preparedLevel_;
  const bool haveCamera = haveCamera_;
  if (level != drawnLevel_) {
    if (queue_.quality < 0)
      Log::Write(std::string("drawing quality ") + kRenderQualities[level].name);
    DropShaders(drawnLevel_);
  }
  drawnLevel_ = level;
  const float scale = kRenderQualities[level].scale;
  worldW_ = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
  worldH_ = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
  // On a screen without a depth buffer the world is always drawn into its
  // own picture and copied over.
  const bool offscreen =
      haveCamera && (scale < 1 || !screenDepth_) && target_.Bind(worldW_, worldH_);
  if (!offscreen) worldW_ = width, worldH_ = height;
  if (offscreen)
    glViewport(0, 0, worldW_, worldH_);
  else
    glViewport(originX_, originY_, worldW_, worldH_);

  Color c = haveCamera ? queue_.clearColor : Color{0, 0, 0, 1};
  glClearColor(c.r, c.g, c.b, 1);
  glDepthMask(GL_TRUE);
  // Under a sky the clear is its colour at the horizon and below, and the
  // sky is drawn only above: clearing costs far less than a dome's pixels.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (haveCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // View space keeps z forward, which mirrors OpenGL's clip space, so faces
    // that turn to the camera come out clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    UpdateLampMap();
    if (&scene != warmScene_) WarmUp(scene, level);
    BindPictures();
    DrawWorld(level);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  if (offscreen)
    target_.Present(width, height, kRenderQualities[level].smooth && scale < 1, originX_, originY_);
  glViewport(originX_, originY_, width, height);
  // The rest of the world is filled in while the interface is laid out.
  if (kRenderQualities[level].drawsPerHandOver > 0) glFlush();
}

void SceneRenderer::WarmUp(Scene& scene, int level) {
  warmScene_ = &scene;
  if (!warm_.BuildEverything(scene, worldW_, worldH_, kRenderQualities[level])) return;
  StartShaders(warm_, level);
  std::swap(queue_, warm_);
  queue_.skyGradient = false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  BindPictures();
  DrawWorld(level);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  std::swap(queue_, warm_);
  drawCalls_ = 0;
  triangles_ = 0;
}

// The world shader's pictures, each on its own unit.
void SceneRenderer::BindPictures() {
  const unsigned pictures[] = {noise_, lampMap_, asphaltGrain_, grassGrain_};
  for (int unit = 3; unit >= 0; --unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, pictures[unit]);
  }
}

void SceneRenderer::SetFrameUniforms(WorldShader& shader) {
  const auto& u = shader.u;
  shader.frame = frameNumber_;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, queue_.viewProjection.m);
  glUniform3f(u.cameraPos, queue_.cameraPosition.x, queue_.cameraPosition.y,
              queue_.cameraPosition.z);
  glUniform3f(u.ambient, queue_.ambient.x, queue_.ambient.y, queue_.ambient.z);
  Vec3 sd = Normalized(queue_.sunDirection);
  glUniform3f(u.sunDir, sd.x, sd.y, sd.z);
  glUniform3f(u.sunColor, queue_.sunColor.x, queue_.sunColor.y, queue_.sunColor.z);
  glUniform3f(u.skyTop, queue_.skyTop.x, queue_.skyTop.y, queue_.skyTop.z);
  glUniform3f(u.skyHorizon, queue_.clearColor.r, queue_.clearColor.g, queue_.clearColor.b);
  shader.lampMask = -1;
  shader.mapLampTakenOut = false;
  glUniform3f(u.mapLamp, 0, 0, 0);
  glUniform3f(u.fogColor, queue_.fogColor.x, queue_.fogColor.y, queue_.fogColor.z);
  glUniform4fv(u.lampMapRect, 1, lampMapRect_);
  if (queue_.fog)
    glUniform2f(u.fogRange, queue_.fogStart, queue_.fogEnd);
  else
    glUniform2f(u.fogRange, 0, 0);
}

// The lamps of the mask in the order of the frame's (the nearest first);
// those past the last are dark and reach nowhere.
void SceneRenderer::SetLamps(WorldShader& shader, uint8_t mask) {
  const auto& u = shader.u;
  shader.lampMask = mask;
  float pos[32] = {}, col[32] = {}, dir[32] = {};
  for (int i = 0; i < RenderQueue::kMaxLights; ++i) pos[i * 4 + 3] = 1000.0f;
  int n = 0;
  for (size_t i = 0; i < queue_.lights.size() && i < RenderQueue::kMaxLights; ++i) {
    if (!(mask & (1u << i))) continue;
    const QueuedLight& l = queue_.lights[i];
    float* p = pos + n * 4;
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = 1.0f / l.range;
    // A point light's cone takes in every way.
    const bool spot = l.cosOuter >= -1;
    float* k = col + n * 4;
    k[0] = l.color.x, k[1] = l.color.y, k[2] = l.color.z, k[3] = spot ? l.cosOuter : -2.0f;
    Vec3 d = Normalized(l.direction);
    float* e = dir + n * 4;
    e[0] = d.x, e[1] = d.y, e[2] = d.z;
    e[3] = spot ? 1.0f / std::max(l.cosInner - l.cosOuter, 1e-4f) : 1.0f;
    ++n;
  }
  glUniform1i(u.lightCount, n);
  glUniform1i(u.pixelLamps, shader.variant.lamps);
  glUniform4fv(u.lightPos, 8, pos);
  glUniform4fv(u.lightColor, 8, col);
  glUniform4fv(u.lightDir, 8, dir);
}

void SceneRenderer::DrawWorld(int level) {
  ++frameNumber_;
  // One upload of every instance for the frame.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t need = queue_.instances.size() * kInstanceFloats * sizeof(float);
  std::vector<float> data;
  data.reserve(queue_.instances.size() * kInstanceFloats);
  for (const DrawInstance& in : queue_.instances) {
    data.insert(data.end(), in.model.m, in.model.m + 16);
    data.insert(data.end(),
                {in.color.r, in.color.g, in.color.b, in.color.a, in.probeColor.x, in.probeColor.y,
                 in.probeColor.z, in.probeDirection.x, in.probeDirection.y, in.probeDirection.z});
  }
  if (need > instanceCapacity_) {
    instanceCapacity_ = need * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  if (need > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(need), data.data());

  bool blending = false;
  const BatchLook* last = nullptr;
  WorldShader* shader = nullptr;
  for (size_t i = 0; i <= queue_.batches.size(); ++i) {
    // The sky goes where the opaque world left the far plane, before
    // anything see-through is laid over it.
    if (i == queue_.firstTransparent && queue_.skyGradient) {
      sky_.Draw(queue_);
      shader = nullptr;
    }
    if (i == queue_.batches.size()) break;
    const Batch& b = queue_.batches[i];
    if (b.look.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      // Blobs lie on the ground; pull them forward so they do not flicker in it.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -4);
    }
    const int lamps = std::popcount(static_cast<unsigned>(b.lamps));
    WorldShader& wanted = ShaderFor(WorldShader::VariantOf(level, b.look, lamps));
    if (&wanted != shader) {
      shader = &wanted;
      glUseProgram(shader->Id());
      if (shader->frame != frameNumber_) SetFrameUniforms(*shader);
      last = nullptr;
    }
    if (shader->lampMask != b.lamps) SetLamps(*shader, b.lamps);
    // What stands on the ground keeps the moving lamps per pixel, so takes
    // their part of the map back out.
    const bool takeOut =
        queue_.mapLamps && b.look.baked == BakedLight::Ground && !IsFlat(b.mesh.shape);
    if (takeOut != shader->mapLampTakenOut) {
      const Vec3 c = takeOut ? queue_.mapLampColour : Vec3{};
      glUniform3f(shader->u.mapLamp, c.x, c.y, c.z);
      shader->mapLampTakenOut = takeOut;
    }
    if (!last || !(*last == b.look)) {
      const auto& u = shader->u;
      glUniform3f(u.emission, b.look.emission.x, b.look.emission.y, b.look.emission.z);
      glUniform2f(u.texOffset, b.look.offset.x, b.look.offset.y);
      glUniform2f(u.texScale, b.look.scale.x, b.look.scale.y);
      glUniform1f(u.gloss, b.look.gloss);
      glUniform1f(u.unlit, b.look.unlit ? 1.0f : 0.0f);
      last = &b.look;
    }
    GpuMesh& m = MeshFor(b.mesh);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    world_attributes::PointInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
    const int handOver = kRenderQualities[level].drawsPerHandOver;
    if (handOver > 0 && drawCalls_ % handOver == 0) glFlush();
    triangles_ += static_cast<long long>(m.indexCount / 3) * static_cast<long long>(b.count);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace ts
