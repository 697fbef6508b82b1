// The grain of asphalt and grass: one picture of both layers, read as the GPU
// filters it, gives what the two reads of the noise added up gave, and tiles.

#include "platform/render/grain_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ts {
namespace {

// The picture filtered bilinearly and repeating, at `u`, `v` in its texels.
float PictureAt(const std::vector<uint8_t>& picture, int size, float u, float v) {
  const float x = u - 0.5f, y = v - 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  auto at = [&](float cx, float cy) {
    const int i = ((static_cast<int>(cx) % size) + size) % size;
    const int k = ((static_cast<int>(cy) % size) + size) % size;
    return static_cast<float>(picture[static_cast<size_t>(k * size + i)]) / 255.0f;
  };
  const float ax = x - fx, ay = y - fy;
  return (at(fx, fy) * (1 - ax) + at(fx + 1, fy) * ax) * (1 - ay) +
         (at(fx, fy + 1) * (1 - ax) + at(fx + 1, fy + 1) * ax) * ay;
}

TEST(GrainPicture, OneReadGivesBothLayersAddedUp) {
  const std::vector<uint8_t> noise = GrainPicture::Noise();
  for (const GrainLayers& g : {kAsphaltGrain, kGrassGrain}) {
    const std::vector<uint8_t> picture = GrainPicture::Layers(noise, g);
    const int size = GrainPicture::Size(g);
    ASSERT_EQ(picture.size(), static_cast<size_t>(size * size));
    float worst = 0;
    // Places on the ground in metres, some past the picture's edge.
    for (float x = -30; x < 60; x += 0.173f)
      for (float z = -7; z < 9; z += 0.619f) {
        // As the shader reads them: the noise at the coarse and the fine scale...
        const float u = x * g.scale, v = z * g.scale;
        const float two = g.base + g.coarse * GrainPicture::NoiseAt(noise, u, v) +
                          g.fine * GrainPicture::NoiseAt(noise, u * g.ratio, v * g.ratio);
        // ...and the picture, a noise cell to `ratio` of its texels.
        const float one =
            g.base + (g.coarse + g.fine) * PictureAt(picture, size, u * g.ratio, v * g.ratio);
        worst = std::max(worst, std::abs(one - two));
      }
    // Within three steps of eight bits of the surface's colour: the fine
    // layer is kept exactly, the coarse one bends between two texels where
    // it bends inside one.
    EXPECT_LT(worst, 3.0f / 255) << g.scale;
  }
}

}  // namespace
}  // namespace ts
