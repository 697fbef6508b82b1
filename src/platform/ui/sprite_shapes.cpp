#include "platform/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/vector_math.h"

namespace ts {

namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// Inside a triangle given counter-clockwise or clockwise.
bool InTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  auto side = [](float x0, float y0, float x1, float y1, float x, float y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  float d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
        d3 = side(cx, cy, ax, ay, px, py);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool InRect(float u, float v, float x0, float y0, float x1, float y1) {
  return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

bool RoundedRect(float u, float v, float inset, float r) {
  float x = std::abs(u - 0.5f), y = std::abs(v - 0.5f);
  float h = 0.5f - inset;
  float qx = x - (h - r), qy = y - (h - r);
  if (qx <= 0 || qy <= 0) return x <= h && y <= h;
  return Len(qx, qy) <= r;
}

// An arrow pointing right; the others are this one turned.
bool ArrowRight(float u, float v) {
  return InRect(u, v, 0.12f, 0.38f, 0.55f, 0.62f) ||
         InTriangle(u, v, 0.5f, 0.15f, 0.9f, 0.5f, 0.5f, 0.85f);
}

bool Star(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f;
  float r = Len(x, y);
  float a = std::atan2(x, y);  // 0 at the top
  float sector = 2 * kPi / 5;
  float t = std::fmod(a + 2 * kPi + sector / 2, sector) / sector;  // 0..1 across a point
  float tip = 0.48f, valley = 0.2f;
  float edge = valley + (tip - valley) * (1 - std::abs(t - 0.5f) * 2);
  return r <= edge;
}

bool Wheel(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  if (r >= 0.36f && r <= 0.48f) return true;  // rim
  if (r <= 0.09f) return true;                // hub
  if (r > 0.36f) return false;
  // three spokes: left, right and down
  return (std::abs(y) <= 0.05f) || (y < 0 && std::abs(x) <= 0.05f);
}

bool Lock(float u, float v) {
  if (RoundedRect(u * 1.0f, (v - 0.5f) * 1.6f + 0.5f, 0.2f, 0.06f) && v <= 0.6f && v >= 0.1f) {
    // keyhole
    float kx = u - 0.5f, ky = v - 0.36f;
    if (Len(kx, ky) < 0.06f || (std::abs(kx) < 0.025f && ky < 0 && ky > -0.14f)) return false;
    return u >= 0.2f && u <= 0.8f;
  }
  float x = u - 0.5f, y = v - 0.6f, r = Len(x, y);
  return y >= 0 && r >= 0.14f && r <= 0.22f;  // shackle
}

bool Pedal(float u, float v) {
  if (!RoundedRect((u - 0.5f) * 1.4f + 0.5f, v, 0.04f, 0.12f)) return false;
  // grooves across the pad
  float g = std::fmod(v * 7.0f, 1.0f);
  return !(g > 0.7f && v > 0.15f && v < 0.85f && std::abs(u - 0.5f) < 0.26f);
}

// A button with two bars cut out of it.
bool Pause(float u, float v) {
  if (!RoundedRect(u, v, 0, 0.18f)) return false;
  return !(InRect(u, v, 0.3f, 0.25f, 0.43f, 0.75f) || InRect(u, v, 0.57f, 0.25f, 0.7f, 0.75f));
}

// A round button with a camera cut out of it; the lens stays solid.
bool CameraIcon(float u, float v) {
  if (Len(u - 0.5f, v - 0.5f) > 0.5f) return false;
  bool body = InRect(u, v, 0.22f, 0.3f, 0.78f, 0.64f) || InRect(u, v, 0.38f, 0.64f, 0.56f, 0.72f);
  bool lens = Len(u - 0.5f, v - 0.47f) <= 0.1f;
  return !body || lens;
}

}  // namespace

bool SpriteShapes::Known(const std::string& s) {
  static const char* names[] = {"rect",        "rounded",  "circle",     "ring",  "arrow-left",
                                "arrow-right", "arrow-up", "arrow-down", "wheel", "pedal",
                                "gear-d",      "gear-r",   "star",       "lock",  "hand-brake",
                                "pause",       "camera"};
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

bool SpriteShapes::Inside(const std::string& s, float u, float v) {
  float r = Len(u - 0.5f, v - 0.5f);
  if (s == "rounded") return RoundedRect(u, v, 0, 0.18f);
  if (s == "circle") return r <= 0.5f;
  if (s == "ring") return r <= 0.5f && r >= 0.38f;
  if (s == "arrow-right") return ArrowRight(u, v);
  if (s == "arrow-left") return ArrowRight(1 - u, v);
  if (s == "arrow-up") return ArrowRight(v, u);
  if (s == "arrow-down") return ArrowRight(1 - v, u);
  if (s == "wheel") return Wheel(u, v);
  if (s == "pedal") return Pedal(u, v);
  if (s == "gear-d" || s == "gear-r")
    return r <= 0.5f && r >= 0.42f;  // the letter is drawn as text
  if (s == "hand-brake")
    return (r <= 0.5f && r >= 0.4f) || (InRect(u, v, 0.44f, 0.3f, 0.56f, 0.7f));
  if (s == "star") return Star(u, v);
  if (s == "lock") return Lock(u, v);
  if (s == "pause") return Pause(u, v);
  if (s == "camera") return CameraIcon(u, v);
  return true;
}

std::vector<uint8_t> SpriteShapes::Mask(const std::string& shape) {
  std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize));
  const int n = 4;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n) / kSize;
          float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n) / kSize;
          hits += Inside(shape, u, v) ? 1 : 0;
        }
      out[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(hits * 255 / (n * n));
    }
  return out;
}

}  // namespace ts
