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

// A rectangle of level ground, metres.
struct LampArea {
  float x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  bool Empty() const { return x1 < x0 || z1 < z0; }
  // Whether it holds the whole rectangle, give or take `slack` metres.
  bool Holds(float ax0, float az0, float ax1, float az1, float slack = 0.05f) const {
    return !Empty() && ax0 >= x0 - slack && az0 >= z0 - slack && ax1 <= x1 + slack &&
           az1 <= z1 + slack;
  }
};

// Texels of a map, from (i0, k0) up to but not including (i1, k1).
struct TexelRect {
  int i0 = 0, k0 = 0, i1 = 0, k1 = 0;
  bool Empty() const { return i1 <= i0 || k1 <= k0; }
  TexelRect Union(const TexelRect& o) const;
};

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
  // The ground a map of `lamps` covers: all they reach (empty without lamps).
  static LampArea Reach(const std::vector<QueuedLight>& lamps);
  // The ground a lamp can light: a spot's cone where it meets level ground
  // within its reach, or the circle of a point light's.
  static LampArea Lit(const QueuedLight& lamp);

  // Lamps that move, drawn over the baked picture: the texels `lamps` light
  // within the map, and those of `rect` as the baked lamps and `lamps`
  // together light them (rows of rect's width, RGBA). Alpha is the moving
  // lamps' own light over their colour `colour` (each lamp's colour is a
  // multiple of it), so a shader can take it back out.
  TexelRect Footprint(const std::vector<QueuedLight>& lamps) const;
  void Overlay(const std::vector<QueuedLight>& lamps, Vec3 colour, const TexelRect& lit,
               const TexelRect& rect, std::vector<uint8_t>* out) const;

  bool Empty() const { return width == 0; }
  // The light at a place of the ground, read back from the texels as the GPU
  // filters them (linearly between centres).
  Vec3 At(float x, float z) const;

  float x0 = 0, z0 = 0;  // the corner of texel (0, 0), metres
  float texel = kTexel;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows along z, light / kRange; alpha 0
};

}  // namespace ts
