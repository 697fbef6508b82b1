#include "platform/window/window_fit.h"

#include <algorithm>

namespace ts {

PixelRect WindowFit::GameArea(int width, int height, bool upright) {
  PixelRect all{0, 0, width, height};
  if (!upright) return all;
  // Rounded down so an upright window of exactly the phone's shape is whole.
  const int wide = static_cast<int>(static_cast<long long>(height) * kUprightWide / kUprightHigh);
  if (wide <= 0 || wide >= width) return all;
  return {(width - wide) / 2, 0, wide, height};
}

void WindowFit::WithinScreen(int& width, int& height, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) return;
  if (width <= screenWidth && height <= screenHeight) return;
  // Shrunk, it keeps a little room for the window's frame round it.
  const double scale = kShrunkShare * std::min(static_cast<double>(screenWidth) / width,
                                               static_cast<double>(screenHeight) / height);
  width = std::clamp(static_cast<int>(width * scale), 1, screenWidth);
  height = std::clamp(static_cast<int>(height * scale), 1, screenHeight);
}

}  // namespace ts
