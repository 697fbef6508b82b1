#include "platform/render/grain_picture.h"

#include <cmath>

namespace ts {

std::vector<uint8_t> GrainPicture::Noise() {
  std::vector<uint8_t> values(kNoiseSize * kNoiseSize);
  uint32_t seed = 12345;
  for (auto& v : values) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<uint8_t>(seed >> 24);
  }
  return values;
}

float GrainPicture::NoiseAt(const std::vector<uint8_t>& noise, float u, float v) {
  // As a GL filters a repeating picture: texel centres at whole cells + 0.5.
  const float x = u - 0.5f, y = v - 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const float ax = x - fx, ay = y - fy;
  auto at = [&](float cx, float cy) {
    const int i = ((static_cast<int>(cx) % kNoiseSize) + kNoiseSize) % kNoiseSize;
    const int k = ((static_cast<int>(cy) % kNoiseSize) + kNoiseSize) % kNoiseSize;
    return static_cast<float>(noise[static_cast<size_t>(k * kNoiseSize + i)]) / 255.0f;
  };
  const float top = at(fx, fy) * (1 - ax) + at(fx + 1, fy) * ax;
  const float bottom = at(fx, fy + 1) * (1 - ax) + at(fx + 1, fy + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

std::vector<uint8_t> GrainPicture::Layers(const std::vector<uint8_t>& noise, const GrainLayers& g) {
  const int size = Size(g);
  std::vector<uint8_t> out(static_cast<size_t>(size * size));
  const float span = g.coarse + g.fine;
  const float perTexel = 1.0f / static_cast<float>(g.ratio);  // coarse cells a texel
  for (int k = 0; k < size; ++k)
    for (int i = 0; i < size; ++i) {
      // The texel's centre, in coarse cells; the fine layer there is at its
      // own texel's centre, so it is kept exactly.
      const float u = (static_cast<float>(i) + 0.5f) * perTexel;
      const float v = (static_cast<float>(k) + 0.5f) * perTexel;
      const float value =
          g.coarse * NoiseAt(noise, u, v) +
          g.fine * NoiseAt(noise, u * static_cast<float>(g.ratio), v * static_cast<float>(g.ratio));
      out[static_cast<size_t>(k * size + i)] =
          static_cast<uint8_t>(std::lround(value / span * 255.0f));
    }
  return out;
}

}  // namespace ts
