#pragma once
// The sky behind the world: a dome round the camera shaded from the horizon
// up, the sun's (or a pale moon's) glow and disc, and at night the stars.
// The colours are worked out at the dome's corners and the disc is a small
// quad, so the sky costs little per pixel; it is drawn after the opaque world
// just inside the far plane, where nothing nearer covers it. Needs a current
// GL context.

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_queue.h"

namespace ts {

class SkyPass {
 public:
  static constexpr int kStars = 360;

  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init(std::string* error);
  void Draw(const RenderQueue& frame);

 private:
  struct Uniforms {
    int viewProj, cameraPos, radius, zenith, horizon, sunDir, sunDisc, right, up;
  };
  static Uniforms Locate(const GlProgram& p);
  void SetCommon(const GlProgram& p, const Uniforms& u, const RenderQueue& f, float radius);

  GlProgram dome_, disc_, stars_;
  Uniforms domeU_{}, discU_{}, starsU_{};
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned discVao_ = 0, starVao_ = 0, starVbo_ = 0;
  int domeIndices_ = 0;
};

}  // namespace ts
