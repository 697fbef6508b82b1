/*
 * Works out on the CPU the light that lamps throw on level ground and on single places. LampLight
 * holds the one rule for falloff, cone and facing, and ProbeAt, Bake and Overlay add up its
 * results. Bake sums its lamps as floats, then stores them as bytes in rgba, which At reads back.
 * For lamps that move, Footprint turns the ground found by Lit into texels, and Overlay writes the
 * baked texels plus their light to a separate buffer, so the map itself stays unchanged.
 */
#include "platform/render/lamp_map.h"

#include <algorithm>
#include <cmath>

namespace ts {

// Falloff is (1 - dist / range) squared: with range 10, a surface 5 m away that faces the lamp
// gets 0.25 of its colour. One turned edge-on or away keeps a quarter of that, 0.0625.
Vec3 LampLight(const QueuedLight& l, Vec3 p, Vec3 n) {
  const Vec3 toLight = l.position - p;
  const float dist = Length(toLight);
  const Vec3 dir = toLight / std::max(dist, 0.0001f);
  float fall = std::clamp(1.0f - dist / l.range, 0.0f, 1.0f);
  fall *= fall;
  if (fall <= 0) return {};
  // A cosOuter below -1 marks a light without a cone, as in Lit. For a spot, t rises from 0 at the
  // outer edge to 1 at the inner one, so cosInner must be the larger cosine.
  if (l.cosOuter >= -1) {
    const float t = std::clamp(
        (Dot(-dir, Normalized(l.direction)) - l.cosOuter) / (l.cosInner - l.cosOuter), 0.0f, 1.0f);
    fall *= t * t * (3 - 2 * t);
  }
  return l.color * (fall * (0.25f + 0.75f * std::max(Dot(n, dir), 0.0f)));
}

LampProbe ProbeAt(const std::vector<QueuedLight>& lamps, Vec3 p) {
  LampProbe probe{};
  float weight = 0;
  for (const QueuedLight& l : lamps) {
    const Vec3 toLight = l.position - p;
    const float dist = Length(toLight);
    if (dist >= l.range) continue;
    // Its full light, as if the surface faced it.
    const Vec3 dir = toLight / std::max(dist, 0.0001f);
    const Vec3 c = LampLight(l, p, dir);
    const float w = c.x + c.y + c.z;
    if (w <= 0) continue;
    probe.color += c;
    probe.direction += dir * w;
    weight += w;
  }
  // A single lamp gives a direction of length 1; two equally strong ones on opposite sides cancel
  // to 0. Without light the direction stays zero and nothing is divided by zero.
  if (weight > 0) probe.direction = probe.direction / weight;
  return probe;
}

TexelRect TexelRect::Union(const TexelRect& o) const {
  // An empty rectangle has corners at 0, which would drag the minimum to the map's corner if it
  // were merged.
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(i0, o.i0), std::min(k0, o.k0), std::max(i1, o.i1), std::max(k1, o.k1)};
}

LampArea LampMap::Reach(const std::vector<QueuedLight>& lamps) {
  LampArea a;
  if (lamps.empty()) return a;
  // Inside out to begin with, so the first lamp replaces all four edges.
  a = {1e30f, 1e30f, -1e30f, -1e30f};
  for (const QueuedLight& l : lamps) {
    a.x0 = std::min(a.x0, l.position.x - l.range);
    a.x1 = std::max(a.x1, l.position.x + l.range);
    a.z0 = std::min(a.z0, l.position.z - l.range);
    a.z1 = std::max(a.z1, l.position.z + l.range);
  }
  return a;
}

LampArea LampMap::Lit(const QueuedLight& l) {
  const float h = l.position.y - kGroundY;
  // The range is a sphere around the lamp, cut here by the ground: range 10 at a height of 6
  // leaves a circle of radius 8.
  const float reach = std::sqrt(std::max(l.range * l.range - h * h, 0.0f));
  LampArea a{l.position.x - reach, l.position.z - reach, l.position.x + reach,
             l.position.z + reach};
  if (l.cosOuter < -1) return a;
  // Along each way, the furthest a ray within the cone goes: the ray in the
  // cone nearest that way, turned from the spot's own by what is left of
  // the angle between them once the cone's half angle is taken off.
  const Vec3 d = Normalized(l.direction);
  const float half = std::acos(std::clamp(l.cosOuter, -1.0f, 1.0f));
  // For example, a spot at right angles to an axis with a half angle of 30 degrees comes within 60
  // degrees of it; cos 60 is 0.5, so with range 10 it goes 5 m that way.
  auto furthest = [&](float along) {
    return std::cos(std::max(0.0f, std::acos(std::clamp(along, -1.0f, 1.0f)) - half));
  };
  // A cone that never turns downwards lights no ground below it.
  if (h > 0 && furthest(-d.y) <= 0) return {};
  // The cone can only shrink the circle's square. Where it points wholly away from a side, that
  // edge stops at the lamp itself.
  a.x0 = std::max(a.x0, l.position.x - l.range * std::max(0.0f, furthest(-d.x)));
  a.x1 = std::min(a.x1, l.position.x + l.range * std::max(0.0f, furthest(d.x)));
  a.z0 = std::max(a.z0, l.position.z - l.range * std::max(0.0f, furthest(-d.z)));
  a.z1 = std::min(a.z1, l.position.z + l.range * std::max(0.0f, furthest(d.z)));
  return a;
}

TexelRect LampMap::Footprint(const std::vector<QueuedLight>& lamps) const {
  TexelRect all;
  if (Empty()) return all;
  for (const QueuedLight& l : lamps) {
    const LampArea a = Lit(l);
    if (a.Empty()) continue;
    // The upper ends are exclusive, hence the + 1. A lamp wholly off the map gives an empty
    // rectangle, which Union passes over.
    TexelRect r{std::max(0, static_cast<int>(std::floor((a.x0 - x0) / texel))),
                std::max(0, static_cast<int>(std::floor((a.z0 - z0) / texel))),
                std::min(width, static_cast<int>(std::ceil((a.x1 - x0) / texel)) + 1),
                std::min(height, static_cast<int>(std::ceil((a.z1 - z0) / texel)) + 1)};
    all = all.Union(r);
  }
  return all;
}

void LampMap::Overlay(const std::vector<QueuedLight>& lamps, Vec3 colour, const TexelRect& lit,
                      const TexelRect& rect, std::vector<uint8_t>* out) const {
  // `rect` must lie within the map, since the baked rows are read without a bounds check.
  const int w = rect.i1 - rect.i0;
  out->resize(static_cast<size_t>(w) * static_cast<size_t>(rect.k1 - rect.k0) * 4);
  const float own = std::max(Dot(colour, colour), 1e-6f);
  const Vec3 up{0, 1, 0};
  for (int k = rect.k0; k < rect.k1; ++k) {
    uint8_t* row = out->data() + static_cast<size_t>(k - rect.k0) * static_cast<size_t>(w) * 4;
    const uint8_t* baked =
        rgba.data() +
        (static_cast<size_t>(k) * static_cast<size_t>(width) + static_cast<size_t>(rect.i0)) * 4;
    for (int i = rect.i0; i < rect.i1; ++i, row += 4, baked += 4) {
      // Outside `lit` the baked bytes are copied without working out a lamp, so `lit` has to cover
      // what `lamps` reach, as Footprint's result does.
      if (i < lit.i0 || i >= lit.i1 || k < lit.k0 || k >= lit.k1) {
        row[0] = baked[0], row[1] = baked[1], row[2] = baked[2], row[3] = 0;
        continue;
      }
      const Vec3 p{x0 + (static_cast<float>(i) + 0.5f) * texel, kGroundY,
                   z0 + (static_cast<float>(k) + 0.5f) * texel};
      Vec3 moving{};
      for (const QueuedLight& l : lamps) moving += LampLight(l, p, up);
      // Summed as long, so a bright texel stops at 255 instead of wrapping round to dark.
      auto add = [](uint8_t b, float v) {
        return static_cast<uint8_t>(
            std::min(255L, static_cast<long>(b) + std::lround(v / kRange * 255.0f)));
      };
      row[0] = add(baked[0], moving.x);
      row[1] = add(baked[1], moving.y);
      row[2] = add(baked[2], moving.z);
      // Recovers the multiple of `colour`: moving (2, 1, 0) over colour (1, 0.5, 0) is 2.5 / 1.25
      // = 2, stored as 128.
      row[3] = add(0, Dot(moving, colour) / own);
    }
  }
}

LampMap LampMap::Bake(const std::vector<QueuedLight>& lamps, float texel) {
  LampMap map;
  if (lamps.empty()) return map;
  const LampArea reach = Reach(lamps);
  const float x0 = reach.x0, x1 = reach.x1, z0 = reach.z0, z1 = reach.z1;
  // A dark texel beyond every edge, so what lies outside reads no light.
  const float side = std::max(x1 - x0, z1 - z0);
  // The 2 leaves room for the dark border: a side of 1023 m raises the texel to 0.5 m.
  texel = std::max(texel, side / static_cast<float>(kLargestSide - 2));
  map.texel = texel;
  map.x0 = x0 - texel;
  map.z0 = z0 - texel;
  map.width = static_cast<int>(std::ceil((x1 - x0) / texel)) + 2;
  map.height = static_cast<int>(std::ceil((z1 - z0) / texel)) + 2;
  // Kept as floats until the lamps are added up, so faint ones are not rounded away one by one.
  std::vector<Vec3> light(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
  const Vec3 up{0, 1, 0};
  for (const QueuedLight& l : lamps) {
    // Only the texels the lamp reaches.
    const int i0 = std::max(0, static_cast<int>((l.position.x - l.range - map.x0) / texel));
    // Inclusive, unlike the ends of a TexelRect.
    const int i1 =
        std::min(map.width - 1, static_cast<int>((l.position.x + l.range - map.x0) / texel));
    const int k0 = std::max(0, static_cast<int>((l.position.z - l.range - map.z0) / texel));
    const int k1 =
        std::min(map.height - 1, static_cast<int>((l.position.z + l.range - map.z0) / texel));
    for (int k = k0; k <= k1; ++k)
      for (int i = i0; i <= i1; ++i) {
        const Vec3 p{map.x0 + (static_cast<float>(i) + 0.5f) * texel, kGroundY,
                     map.z0 + (static_cast<float>(k) + 0.5f) * texel};
        light[static_cast<size_t>(k) * static_cast<size_t>(map.width) + static_cast<size_t>(i)] +=
            LampLight(l, p, up);
      }
  }
  map.rgba.resize(light.size() * 4);
  // A light of 1 becomes 64; 4 and above become 255.
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v / kRange, 0.0f, 1.0f) * 255.0f));
  };
  for (size_t t = 0; t < light.size(); ++t) {
    map.rgba[t * 4] = byte(light[t].x);
    map.rgba[t * 4 + 1] = byte(light[t].y);
    map.rgba[t * 4 + 2] = byte(light[t].z);
    map.rgba[t * 4 + 3] = 0;
  }
  return map;
}

Vec3 LampMap::At(float x, float z) const {
  if (Empty()) return {};
  // Texel centres lie at half texels. Places off the map clamp to the border texels, which Bake
  // left dark.
  const float u = (x - x0) / texel - 0.5f, v = (z - z0) / texel - 0.5f;
  const int i = static_cast<int>(std::floor(u)), k = static_cast<int>(std::floor(v));
  const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(k);
  auto texelAt = [&](int a, int b) {
    a = std::clamp(a, 0, width - 1);
    b = std::clamp(b, 0, height - 1);
    const size_t t =
        (static_cast<size_t>(b) * static_cast<size_t>(width) + static_cast<size_t>(a)) * 4;
    return Vec3{static_cast<float>(rgba[t]), static_cast<float>(rgba[t + 1]),
                static_cast<float>(rgba[t + 2])} *
           (kRange / 255.0f);
  };
  const Vec3 a = texelAt(i, k) * (1 - fu) + texelAt(i + 1, k) * fu;
  const Vec3 b = texelAt(i, k + 1) * (1 - fu) + texelAt(i + 1, k + 1) * fu;
  return a * (1 - fv) + b * fv;
}

}  // namespace ts
