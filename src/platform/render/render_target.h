#pragma once
// An offscreen picture smaller than the screen, for drawing the world at a
// share of the screen's pixels: drawn into, then stretched onto the screen
// with smoothing. Needs a current GL context for its whole life.

namespace ts {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it `width` x `height` (kept when already so) and draws into it
  // from now on. False when the GL cannot make one; drawing then stays on
  // the screen.
  bool Bind(int width, int height);
  // Stretches it over the screen's `width` x `height` and draws on the
  // screen again.
  void Present(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();

  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace ts
