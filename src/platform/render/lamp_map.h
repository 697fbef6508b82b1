#pragma once
// The light of the lamps that never move, worked out once: a picture of it on
// the ground seen from above (each texel the light a level surface there
// receives), and for what stands up or moves, a probe of it at the object's
// place: its colour and the way it comes from. The renderer reads the picture
// per pixel and the probe per object instead of every lamp per pixel.

#include <cstdint>
#include <vector>

#include "platform/core/vector_math.h"
#include "platform/render/render_queue.h"

namespace ts {

// The light a lamp gives a point `p` on a surface facing `n` (the world
// shader's own rule).
Vec3 LampLight(const QueuedLight& lamp, Vec3 p, Vec3 n);

struct LampProbe {
  Vec3 color;
  // Towards the lamps, weighted by their light; its length says how much
  // the light comes from one way (1) rather than all round (0).
  Vec3 direction;
};
LampProbe ProbeAt(const std::vector<QueuedLight>& lamps, Vec3 p);

class LampMap {
 public:
  // Metres a texel covers: fine enough that a pool the size of a head
  // light's stays round (bench/README.md has the measurement).
  static constexpr float kTexel = 0.25f;
  static constexpr int kLargestSide = 2048;  // texels; a wider map takes coarser ones
  static constexpr float kRange = 4;         // the light a full texel stands for
  static constexpr float kGroundY = 0.01f;   // the height it is worked out at

  // The light of `lamps` on level ground over all they reach.
  static LampMap Bake(const std::vector<QueuedLight>& lamps, float texel = kTexel);

  bool Empty() const { return width == 0; }
  // The light at a place of the ground, read back from the texels as the GPU
  // filters them (linearly between centres).
  Vec3 At(float x, float z) const;

  float x0 = 0, z0 = 0;  // the corner of texel (0, 0), metres
  float texel = kTexel;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows along z, light / kRange
};

}  // namespace ts
