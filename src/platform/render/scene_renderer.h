#pragma once
// Draws the world of a scene with OpenGL ES 3.0: one instanced draw per batch
// of objects sharing a mesh and a look, lit by the sun or the nearest lamps.
// Needs a current GL context for its whole life.

#include <map>
#include <memory>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_queue.h"

namespace ts {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shaders; false with the reason in `error`.
  bool Init(std::string* error);
  // Clears the drawable and draws the scene's world; without a camera only clears.
  void Draw(Scene& scene, int width, int height);
  const RenderQueue& LastFrame() const { return queue_; }
  int DrawCalls() const { return drawCalls_; }
  size_t CachedMeshes() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  GpuMesh& MeshFor(const MeshKey& key);

  GlProgram program_;
  unsigned instanceBuffer_ = 0;
  unsigned noise_ = 0;
  size_t instanceCapacity_ = 0;
  std::map<MeshKey, GpuMesh> meshes_;
  RenderQueue queue_;
  int drawCalls_ = 0;
  struct Uniforms {
    int viewProj, cameraPos, ambient, sunDir, sunColor, lightCount, lightPos, lightColor, lightDir,
        fogColor, fogRange, pattern, emission, texOffset, texScale, unlit;
  } u_{};
};

}  // namespace ts
