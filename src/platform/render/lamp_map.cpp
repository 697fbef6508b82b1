#include "platform/render/lamp_map.h"

#include <algorithm>
#include <cmath>

namespace ts {

Vec3 LampLight(const QueuedLight& l, Vec3 p, Vec3 n) {
  const Vec3 toLight = l.position - p;
  const float dist = Length(toLight);
  const Vec3 dir = toLight / std::max(dist, 0.0001f);
  float fall = std::clamp(1.0f - dist / l.range, 0.0f, 1.0f);
  fall *= fall;
  if (fall <= 0) return {};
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
  if (weight > 0) probe.direction = probe.direction / weight;
  return probe;
}

LampMap LampMap::Bake(const std::vector<QueuedLight>& lamps, float texel) {
  LampMap map;
  if (lamps.empty()) return map;
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  for (const QueuedLight& l : lamps) {
    x0 = std::min(x0, l.position.x - l.range);
    x1 = std::max(x1, l.position.x + l.range);
    z0 = std::min(z0, l.position.z - l.range);
    z1 = std::max(z1, l.position.z + l.range);
  }
  // A dark texel beyond every edge, so what lies outside reads no light.
  const float side = std::max(x1 - x0, z1 - z0);
  texel = std::max(texel, side / static_cast<float>(kLargestSide - 2));
  map.texel = texel;
  map.x0 = x0 - texel;
  map.z0 = z0 - texel;
  map.width = static_cast<int>(std::ceil((x1 - x0) / texel)) + 2;
  map.height = static_cast<int>(std::ceil((z1 - z0) / texel)) + 2;
  std::vector<Vec3> light(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
  const Vec3 up{0, 1, 0};
  for (const QueuedLight& l : lamps) {
    // Only the texels the lamp reaches.
    const int i0 = std::max(0, static_cast<int>((l.position.x - l.range - map.x0) / texel));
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
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v / kRange, 0.0f, 1.0f) * 255.0f));
  };
  for (size_t t = 0; t < light.size(); ++t) {
    map.rgba[t * 4] = byte(light[t].x);
    map.rgba[t * 4 + 1] = byte(light[t].y);
    map.rgba[t * 4 + 2] = byte(light[t].z);
    map.rgba[t * 4 + 3] = 255;
  }
  return map;
}

Vec3 LampMap::At(float x, float z) const {
  if (Empty()) return {};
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
