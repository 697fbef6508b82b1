#pragma once
// The grain of asphalt and grass: a coarse and a fine layer of value noise.
// The fine layer's cells are a whole number of the coarse one's, so both
// tile over the same square and add up into one picture that a pixel reads
// once instead of reading the noise twice. Filtered bilinearly, the picture
// gives what the two filtered reads of the noise added up would.

#include <cstdint>
#include <vector>

namespace ts {

struct GrainLayers {
  float base;    // of the surface's colour where both layers are dark
  float coarse;  // what each layer adds at its brightest
  float fine;
  float scale;  // the coarse layer's cells a metre
  int ratio;    // fine cells across each coarse one
};

inline constexpr GrainLayers kAsphaltGrain{0.86f, 0.12f, 0.08f, 3.0f, 8};
inline constexpr GrainLayers kGrassGrain{0.78f, 0.22f, 0.12f, 0.75f, 12};

class GrainPicture {
 public:
  static constexpr int kNoiseSize = 64;
  // The noise: kNoiseSize x kNoiseSize random values, the same every run.
  static std::vector<uint8_t> Noise();
  // The noise filtered bilinearly and tiling, at `u`, `v` in noise cells.
  static float NoiseAt(const std::vector<uint8_t>& noise, float u, float v);
  // Both layers added up, (kNoiseSize * ratio) texels a side, a texel the
  // size of a fine cell; 255 is both layers at their brightest.
  static std::vector<uint8_t> Layers(const std::vector<uint8_t>& noise, const GrainLayers& g);
  static int Size(const GrainLayers& g) { return kNoiseSize * g.ratio; }
};

}  // namespace ts
