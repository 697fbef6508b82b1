#pragma once
// Draws the world of a scene with OpenGL ES 3.0: one instanced draw per batch
// of objects sharing a mesh and a look, lit by the sun or the nearest lamps,
// under a drawn sky. It draws at the quality the scene fixes, or else at the
// one its governor chooses from the draw times the window reports; a level
// below the best draws the world into a smaller picture and stretches it over
// the screen; on a screen without a depth buffer the best level too draws
// into a picture of its own, copied over. Needs a current GL context for its
// whole life.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_frame_timer.h"
#include "platform/render/lamp_map.h"
#include "platform/render/quality_governor.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_target.h"
#include "platform/render/sky_pass.h"
#include "platform/render/world_shader.h"

namespace ts {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the best level's shaders; false with the reason in `error`.
  bool Init(std::string* error);
  // Works out what the frame draws, without the GL: a window runs it while
  // the renderer still draws the frame before. Draw does it when not done.
  void Prepare(Scene& scene, int width, int height);
  // Clears the drawable and draws the scene's world; without a camera only clears.
  void Draw(Scene& scene, int width, int height);
  // Where on the screen the `width` x `height` of Draw go, in pixels from
  // the bottom-left (a window letterboxes an upright scene).
  void SetScreenOrigin(int x, int y) { originX_ = x, originY_ = y; }
  const RenderQueue& LastFrame() const { return queue_; }
  int DrawCalls() const { return drawCalls_; }
  long long Triangles() const { return triangles_; }
  size_t CachedMeshes() const { return meshes_.size(); }

  QualityGovernor& Governor() { return governor_; }
  // The window's part in timing the GPU for the governor, on a clock in
  // seconds: it looks at earlier frames' fences (never waiting) whenever it
  // likes, and marks the end of each frame's draws.
  void PollFrames(double now);
  void FrameDrawn(double started);
  // Called with each frame's GPU time as the governor gets it (a benchmark records them).
  std::function<void(double)> frameTimeSeen;
  // The level the last frame was drawn at, and the size of its world picture.
  int QualityLevel() const { return drawnLevel_; }
  int WorldWidth() const { return worldW_; }
  // The shaders compiled for a level (the plain fallback left out).
  int CompiledShaders(int level) const;
  int WorldHeight() const { return worldH_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  GpuMesh& MeshFor(const MeshKey& key);
  // The shaders of a variant, compiled the first time it is drawn; the plain
  // lit one of the best level when it does not compile.
  WorldShader& ShaderFor(const WorldShader::Variant& variant);
  using ShaderMap = std::map<WorldShader::Variant, std::unique_ptr<WorldShader>>;
  ShaderMap::iterator StartShader(const WorldShader::Variant& variant);
  void StartShaders(const RenderQueue& queue, int level);
  // A level's shaders, dropped once it is left: a software renderer holds
  // megabytes of compiled code for each.
  void DropShaders(int level);
  void TakeFrameTimes();
  void PrepareLampMap();
  void UpdateLampMap();
  void BindPictures();
  void SetFrameUniforms(WorldShader& shader);
  void SetLamps(WorldShader& shader, uint8_t mask);
  void DrawWorld(int level);
  // Before a scene's first frame: each look it can draw drawn once into a
  // corner of one pixel, so the driver has compiled the programs (a software
  // renderer finishes them at their first draw) before the player sees a
  // frame, not while the scene runs. Not again at each change of quality:
  // compiling every look of the levels passed through on the way down costs
  // memory the software renderer keeps.
  void WarmUp(Scene& scene, int level);

  ShaderMap shaders_;  // null: failed
  WorldShader* plain_ = nullptr;
  int frameNumber_ = 0;
  SkyPass sky_;
  RenderTarget target_;
  QualityGovernor governor_;
  GpuFrameTimer frameTimer_;
  std::vector<double> frameTimes_;
  unsigned instanceBuffer_ = 0;
  unsigned noise_ = 0;
  unsigned asphaltGrain_ = 0, grassGrain_ = 0;
  unsigned lampMap_ = 0;
  uint64_t lampMapKey_ = ~0ull;  // of the baked lamps the map holds
  LampMap bakedMap_;
  bool mapChanged_ = true;        // not yet sent to the GL
  TexelRect movingRect_;          // where the moving lamps were drawn into it
  TexelRect overlayRect_;         // texels the next frame sends
  std::vector<uint8_t> overlay_;  // and their colours
  float lampMapRect_[4] = {0, 0, 1, 1};
  size_t instanceCapacity_ = 0;
  std::map<MeshKey, GpuMesh> meshes_;
  RenderQueue queue_;
  RenderQueue warm_;
  const Scene* warmScene_ = nullptr;  // the scene last warmed up
  // Of the frame Prepare worked out: its level and whether it has a camera.
  bool prepared_ = false;
  int preparedLevel_ = 0;
  bool haveCamera_ = false;
  int drawCalls_ = 0;
  long long triangles_ = 0;
  int drawnLevel_ = 0;
  int worldW_ = 0, worldH_ = 0;
  int originX_ = 0, originY_ = 0;  // where the screen's part for the scene starts
  bool screenDepth_ = true;        // the screen has a depth buffer of its own
};

}  // namespace ts
