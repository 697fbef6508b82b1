#pragma once
// The pictures of on-screen sprites, drawn in code by shape name as coverage
// masks (0 transparent .. 255 solid) that the UI renderer tints. The basic
// shapes (rect, rounded, circle, ring, arrows) are built in; a game registers
// its own icons. Unknown names draw as a plain rectangle.

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

namespace SpriteShapes {

constexpr int kSize = 128;
// Coverage at a point of the unit square (0,0 bottom-left .. 1,1 top-right).
using Shape = bool (*)(float u, float v);

// Adds (or replaces) a shape by name.
void Register(const std::string& name, Shape inside);
bool Known(const std::string& shape);
bool Inside(const std::string& shape, float u, float v);
// `size` x `size` mask, bottom row first, 4x4 samples per pixel.
std::vector<uint8_t> Mask(const std::string& shape, int size = kSize);
// The shape stretched over `width` x `height` pixels, likewise.
std::vector<uint8_t> Mask(const std::string& shape, int width, int height);

// Pieces for drawing icons.
bool InTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);
bool InRect(float u, float v, float x0, float y0, float x1, float y1);
// A square with rounded corners, `inset` in from the unit square's edges.
bool RoundedRect(float u, float v, float inset, float r);

}  // namespace SpriteShapes

}  // namespace ts
