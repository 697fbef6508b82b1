/*
 * Turns shape names into coverage masks. A shape is a yes/no test of one point in the unit square;
 * Mask resolves the name to its test once, then counts how many of 16 points in each pixel pass.
 * Registered shapes share one map for the whole program, used without a lock.
 */
#include "platform/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ts {
namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// The sign of each cross product tells which side of an edge the point is on; only a point outside
// gets both signs. Either winding works, and points on an edge count as inside. For ArrowRight's
// head, (0.6, 0.5) gives 0.105, 0.105 and 0.07, so it is inside.
bool SpriteShapes::InTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                              float cy) {
  auto side = [](float x0, float y0, float x1, float y1, float x, float y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  float d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
        d3 = side(cx, cy, ax, ay, px, py);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool SpriteShapes::InRect(float u, float v, float x0, float y0, float x1, float y1) {
  return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

bool SpriteShapes::RoundedRect(float u, float v, float inset, float r) {
  float x = std::abs(u - 0.5f), y = std::abs(v - 0.5f);
  float h = 0.5f - inset;
  float qx = x - (h - r), qy = y - (h - r);
  if (qx <= 0 || qy <= 0) return x <= h && y <= h;
  return Len(qx, qy) <= r;
}

namespace {

// An arrow pointing right; the others are this one turned.
bool ArrowRight(float u, float v) {
  return SpriteShapes::InRect(u, v, 0.12f, 0.38f, 0.55f, 0.62f) ||
         SpriteShapes::InTriangle(u, v, 0.5f, 0.15f, 0.9f, 0.5f, 0.5f, 0.85f);
}

// Made on first use, so shapes can be registered during static initialisation in any order.
std::map<std::string, SpriteShapes::Shape, std::less<>>& Registered() {
  static std::map<std::string, SpriteShapes::Shape, std::less<>> shapes;
  return shapes;
}

}  // namespace

// `inside` must not be null, as Inside and Mask call it unchecked.
void SpriteShapes::Register(const std::string& name, Shape inside) { Registered()[name] = inside; }

namespace {

bool Rounded(float u, float v) { return SpriteShapes::RoundedRect(u, v, 0, 0.18f); }
bool Circle(float u, float v) { return Len(u - 0.5f, v - 0.5f) <= 0.5f; }
bool Ring(float u, float v) {
  const float r = Len(u - 0.5f, v - 0.5f);
  return r <= 0.5f && r >= 0.38f;
}
bool ArrowLeft(float u, float v) { return ArrowRight(1 - u, v); }
bool ArrowUp(float u, float v) { return ArrowRight(v, u); }
bool ArrowDown(float u, float v) { return ArrowRight(1 - v, u); }
bool Whole(float, float) { return true; }

// The test of a shape by name, looked up once for a whole mask.
SpriteShapes::Shape Resolve(const std::string& s) {
  if (s == "rounded") return &Rounded;
  if (s == "circle") return &Circle;
  if (s == "ring") return &Ring;
  if (s == "arrow-right") return &ArrowRight;
  if (s == "arrow-left") return &ArrowLeft;
  if (s == "arrow-up") return &ArrowUp;
  if (s == "arrow-down") return &ArrowDown;
  // Reached after the names above, so a shape registered as "circle" does not replace the built-in
  // one.
  if (auto it = Registered().find(s); it != Registered().end()) return it->second;
  return &Whole;
}

}  // namespace

// Any name but the built-in and registered ones draws as a whole rectangle.
bool SpriteShapes::Known(const std::string& s) { return s == "rect" || Resolve(s) != &Whole; }

bool SpriteShapes::Inside(const std::string& s, float u, float v) { return Resolve(s)(u, v); }

std::vector<uint8_t> SpriteShapes::Mask(const std::string& shape, int size) {
  return Mask(shape, size, size);
}

std::vector<uint8_t> SpriteShapes::Mask(const std::string& shape, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const Shape inside = Resolve(shape);
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int n = 4;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, never on its border.
          float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n) / w;
          float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n) / h;
          hits += inside(u, v) ? 1 : 0;
        }
      // 16 hits give 255, and 8 give 127, as the division drops the half.
      out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(hits * 255 / (n * n));
    }
  return out;
}

}  // namespace ts
