#pragma once
// The sky behind the world: a gradient from the horizon up, the disc and
// glow of the sun (or a pale moon) and, at night, stars. Drawn after the
// opaque world at the far plane, so only the pixels nothing covers pay for
// it. Needs a current GL context.

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_queue.h"

namespace ts {

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init(std::string* error);
  // The noise texture must be bound to unit 0.
  void Draw(const RenderQueue& frame);

 private:
  GlProgram program_;
  unsigned vao_ = 0;
  struct {
    int right, up, forward, zenith, horizon, sunDir, sunDisc, stars;
  } u_{};
};

}  // namespace ts
