#pragma once
// The layout of the four-channel, 8-bit pictures handed to the GL: the
// world's picture, the labels and the icons. A software renderer has a fast
// path that copies, stretches and blends blue-green-red-alpha pictures onto
// a screen of the same layout; where the GL takes pictures in that order,
// they use it, else red-green-blue-alpha.

namespace ts {

struct GlPixelLayout {
  int internalFormat = 0;  // as glTexImage2D takes them
  unsigned format = 0;
  bool bgra = false;  // bytes in memory blue, green, red, alpha
};

// Needs a current GL context.
GlPixelLayout FastPixelLayout();
// Red-green-blue-alpha, which every GL takes.
GlPixelLayout RgbaPixelLayout();

}  // namespace ts
