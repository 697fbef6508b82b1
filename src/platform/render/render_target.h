#pragma once
// An offscreen picture with its own depth buffer, for drawing the world at a
// share of the screen's pixels (or at all of them on a screen without a
// depth buffer): drawn into, then stretched or copied over the screen by one
// textured rectangle (a software renderer's own blit between sizes costs
// several times more). Needs a current GL context for its whole life.

#include <string>

#include "platform/render/gl_pixel_layout.h"
#include "platform/render/gl_program.h"

namespace ts {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Compiles the stretching shader; false with the reason in `error`.
  bool Init(std::string* error);
  // Makes it `width` x `height` (kept when already so) and draws into it
  // from now on. False when the GL cannot make one; drawing then stays on
  // the screen.
  bool Bind(int width, int height);
  // Stretches it over `width` x `height` of the screen from (x, y) (pixels
  // from the bottom-left), smoothed or each of its pixels as a block, and
  // draws on the screen again.
  void Present(int width, int height, bool smooth, int x = 0, int y = 0);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  // The picture and its depth buffer in `layout`; false when the GL cannot
  // draw into them.
  bool Make(const GlPixelLayout& layout, int width, int height);

  GlProgram stretch_;
  GlPixelLayout layout_;
  unsigned vao_ = 0;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace ts
