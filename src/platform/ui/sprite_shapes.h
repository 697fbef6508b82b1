#pragma once
// The pictures of on-screen sprites, drawn in code by shape name as coverage
// masks (0 transparent .. 255 solid) that the UI renderer tints. Unknown
// names draw as a plain rectangle.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class SpriteShapes {
 public:
  static constexpr int kSize = 128;

  static bool Known(const std::string& shape);
  // Coverage at a point of the unit square (0,0 bottom-left .. 1,1 top-right).
  static bool Inside(const std::string& shape, float u, float v);
  // kSize x kSize mask, bottom row first, 4x4 samples per pixel.
  static std::vector<uint8_t> Mask(const std::string& shape);
};

}  // namespace ts
