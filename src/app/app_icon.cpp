#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/png_writer.h"
#include "platform/ui/sprite_shapes.h"

namespace ts {

namespace {

struct Rgba {
  float r, g, b, a;
};

bool InDisc(float u, float v, float cu, float cv, float radius) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= radius * radius;
}

// The letter: a stem and a round bowl with its hole (u right, v up).
bool InLetter(float u, float v) {
  using SpriteShapes::InRect;
  // The stem is tested first and ends at u 0.43, where the hole begins, so the hole cannot cut
  // into it.
  if (InRect(u, v, 0.30f, 0.30f, 0.43f, 0.84f)) return true;
  // The straight part spans v 0.50 to 0.84 and the disc at 0.67 with radius 0.17 spans the same,
  // so they join without a step. The hole does likewise from 0.60 to 0.74, leaving a stroke 0.10
  // thick.
  bool bowl =
      InRect(u, v, 0.43f, 0.50f, 0.55f, 0.84f) || (u >= 0.55f && InDisc(u, v, 0.55f, 0.67f, 0.17f));
  bool hole =
      InRect(u, v, 0.43f, 0.60f, 0.55f, 0.74f) || (u >= 0.55f && InDisc(u, v, 0.55f, 0.67f, 0.07f));
  return bowl && !hole;
}

// A parking bay seen from above, open at the top: three yellow lines.
bool InBay(float u, float v) {
  using SpriteShapes::InRect;
  return InRect(u, v, 0.22f, 0.12f, 0.78f, 0.17f) || InRect(u, v, 0.22f, 0.12f, 0.27f, 0.26f) ||
         InRect(u, v, 0.73f, 0.12f, 0.78f, 0.26f);
}

// A phone keeps at least the circle of 0.4 of the side around the middle of
// a maskable icon: the picture is drawn smaller about the middle to fit in it.
constexpr float kMaskableShrink = 0.7f;

Rgba At(float u, float v, AppIcon::Shape shape) {
  if (shape == AppIcon::Shape::Maskable) {
    u = 0.5f + (u - 0.5f) / kMaskableShrink;
    v = 0.5f + (v - 0.5f) / kMaskableShrink;
  } else if (!SpriteShapes::RoundedRect(u, v, 0.03f, 0.2f)) {
    return {0, 0, 0, 0};
  }
  if (InLetter(u, v)) return {1, 1, 1, 1};
  if (InBay(u, v)) return {1.0f, 0.82f, 0.1f, 1};
  v = std::clamp(v, 0.0f, 1.0f);
  // Blue, a little lighter towards the top.
  float k = 0.85f + 0.15f * v;
  return {0.10f * k, 0.36f * k, 0.86f * k, 1};
}

}  // namespace

std::vector<uint8_t> AppIcon::Pixels(int size, Shape shape) {
  size = std::max(size, 1);
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                    static_cast<float>(size);
          float v = 1 - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                            static_cast<float>(size);
          Rgba c = At(u, v, shape);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      float a = sum.a / (kSamples * kSamples);
      auto byte = [](float f) {
        return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
      };
      // Colour not premultiplied: the average of the covered samples.
      float cover = std::max(sum.a, 1e-6f);
      px[i] = byte(sum.r / cover);
      px[i + 1] = byte(sum.g / cover);
      px[i + 2] = byte(sum.b / cover);
      px[i + 3] = byte(a);
    }
  return px;
}

bool AppIcon::Write(const std::string& path, int size, Shape shape) {
  return PngWriter::Write(path, size, size, Pixels(size, shape));
}

}  // namespace ts
