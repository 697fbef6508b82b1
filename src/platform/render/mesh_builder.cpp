/*
 * Turns a Mesh description into vertices and triangle indices. Build holds the size at zero or
 * more, picks the number of steps for the full or the coarse version and passes half sizes on to
 * the code for the shape; Finish then measures what was added. The pieces append to one MeshData,
 * so each notes the vertex count as its base before adding and offsets its indices by it. The
 * triangles made here are wound so that the cross product of their first two edges points
 * outwards, or up for flat shapes, and a new piece has to keep to that.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ts {

namespace {

// Corners go round the face in order, and the order decides which way it looks; `n` is taken as
// given and not checked against it. The four vertices belong to this quad alone, so its edges stay
// hard.
void Quad(MeshData& d, Vec3 a, Vec3 b, Vec3 c, Vec3 e, Vec3 n, float tint = 1) {
  auto base = static_cast<uint32_t>(d.vertices.size());
  d.vertices.push_back({a, n, {0, 0}, tint});
  d.vertices.push_back({b, n, {1, 0}, tint});
  d.vertices.push_back({c, n, {1, 1}, tint});
  d.vertices.push_back({e, n, {0, 1}, tint});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + i);
}

// `lo` wins when the limits cross, a case std::clamp does not allow. Build can meet it with a
// frame narrower than 2 cm, where half the width is below the smallest border.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// A side of 10 m gets 3 cells, a side of 0 still gets 1, and from 96 m on the count stays at 24
// while the cells grow.
int PlaneCells(float size) {
  constexpr float kCell = 4;
  constexpr int kMostCells = 24;
  return std::clamp(static_cast<int>(std::ceil(size / kCell)), 1, kMostCells);
}

// Flat ground in a grid of cells a few metres across, with the uv of one quad
// over the whole: where the lamps are worked out at the corners (the cheaper
// qualities), a lamp or a head light still leaves its pool on a wide plane.
// Ground no lamp reaches, or lit per pixel, needs only the one quad.
void AddPlane(MeshData& d, Vec3 half, bool oneCell) {
  const int nx = oneCell ? 1 : PlaneCells(2 * half.x);
  const int nz = oneCell ? 1 : PlaneCells(2 * half.z);
  const auto base = static_cast<uint32_t>(d.vertices.size());
  for (int i = 0; i <= nx; ++i)
    for (int k = 0; k <= nz; ++k) {
      // u follows z and v follows x, which matches the corner order of Quad, so a pattern lies the
      // same way with one cell or many.
      const float u = static_cast<float>(k) / static_cast<float>(nz);
      const float v = static_cast<float>(i) / static_cast<float>(nx);
      d.vertices.push_back(
          {{-half.x + 2 * half.x * v, 0, -half.z + 2 * half.z * u}, {0, 1, 0}, {u, v}, 1});
    }
  // Vertices are stored in runs along z, so the next one is a step in z and `row` further on is a
  // step in x. With 3 by 2 cells that is 4 runs of 3 vertices and 36 indices.
  const auto row = static_cast<uint32_t>(nz + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(nx); ++i)
    for (uint32_t k = 0; k < static_cast<uint32_t>(nz); ++k) {
      const uint32_t a = base + i * row + k, b = a + 1, c = a + row + 1, e = a + row;
      for (uint32_t at : {a, b, c, a, c, e}) d.indices.push_back(at);
    }
}

}  // namespace

// Has to agree with the shapes for which Build takes fewer steps when `coarse` is set. A plane
// answers false although `coarse` changes it too: there it means one cell instead of a grid.
bool MeshBuilder::HasCoarse(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cylinder:
    case MeshShape::Cone:
    case MeshShape::Sphere:
    case MeshShape::Wheel:
    case MeshShape::RoundedBox:
    case MeshShape::Capsule:
      return true;
    default:
      return false;
  }
}

MeshData MeshBuilder::Build(const Mesh& mesh, bool coarse) {
  MeshData d;
  const int round = coarse ? 8 : 16;  // segments round a cylinder, cone or wheel
  // A negative size would turn the shape inside out, so it is flattened to zero.
  Vec3 s{std::max(mesh.size.x, 0.0f), std::max(mesh.size.y, 0.0f), std::max(mesh.size.z, 0.0f)};
  Vec3 half = s * 0.5f;
  switch (mesh.shape) {
    case MeshShape::Box:
      AddBox(d, half);
      break;
    case MeshShape::Plane:
      AddPlane(d, half, coarse);
      break;
    case MeshShape::Frame:
      AddFrame(d, half, Clamp(mesh.border, 0.01f, std::min(half.x, half.z)));
      break;
    case MeshShape::Arrow:
      AddArrow(d, half);
      break;
    case MeshShape::Cylinder:
      // The number after the half height is the scale of the upper ring: 1 keeps it as wide as the
      // lower one for a cylinder, 0 draws it to a point for a cone.
      AddCylinder(d, half.x, half.z, half.y, 1, round);
      break;
    case MeshShape::Cone:
      AddCylinder(d, half.x, half.z, half.y, 0, round);
      break;
    case MeshShape::Sphere:
      if (coarse)
        AddSphere(d, half, 4, 6);
      else
        AddSphere(d, half, 8, 12);
      break;
    case MeshShape::Wheel:
      AddWheel(d, s, round);
      break;
    case MeshShape::RoundedBox: {
      // Limited to the smallest half size, as a larger radius would make the inner box negative.
      float r = Clamp(mesh.rounding, 0, std::min({half.x, half.y, half.z}));
      // A small rounding shows as well with fewer steps round its corners.
      const int steps = coarse ? 1 : r < 0.06f ? 2 : r < 0.3f ? 3 : 4;
      AddRounded(d, half, {half.x - r, half.y - r, half.z - r}, steps);
      break;
    }
    case MeshShape::Capsule: {
      // The inner box shrinks to an upright segment. A size of 1 x 2 x 1 gives radius 0.5 around a
      // segment from -0.5 to 0.5; a capsule lower than it is wide has no segment left and becomes
      // a ball as high as its size.
      float r = std::min(half.x, half.z);
      AddRounded(d, {r, half.y, r}, {0, std::max(half.y - r, 0.0f), 0}, coarse ? 2 : 6);
      break;
    }
    case MeshShape::Model:
      // Copies the shared triangles, so Finish can write the bounds without touching the original.
      // Without data the mesh stays empty.
      if (mesh.model.data) d = *mesh.model.data;
      break;
  }
  Finish(d);
  return d;
}

void MeshBuilder::AddBox(MeshData& d, Vec3 h) {
  // Each face wound counter-clockwise seen from outside.
  Quad(d, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  Quad(d, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
  Quad(d, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  Quad(d, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
  Quad(d, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
  Quad(d, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
}

// A subdivided box whose points are pulled onto a radius around the inner box:
// rounded corners when the inner box is smaller, a capsule when it is a segment.
void MeshBuilder::AddRounded(MeshData& d, Vec3 h, Vec3 inner, int n) {
  // A face of the cube from -1 to 1: a corner and the two full edges leading from it. Faces do not
  // share vertices, so n steps make 6 * (n + 1) * (n + 1) of them.
  struct Face {
    Vec3 origin, u, v;
  };
  const Face faces[6] = {
      {{1, -1, -1}, {0, 0, 2}, {0, 2, 0}}, {{-1, -1, 1}, {0, 0, -2}, {0, 2, 0}},
      {{-1, 1, 1}, {2, 0, 0}, {0, 0, -2}}, {{-1, -1, -1}, {2, 0, 0}, {0, 0, 2}},
      {{1, -1, 1}, {-2, 0, 0}, {0, 2, 0}}, {{-1, -1, -1}, {2, 0, 0}, {0, 2, 0}},
  };
  for (const Face& f : faces) {
    auto base = static_cast<uint32_t>(d.vertices.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        float a = static_cast<float>(i) / n, b = static_cast<float>(j) / n;
        Vec3 unit = f.origin + f.u * a + f.v * b;
        Vec3 p = Scale(unit, h);
        // The nearest point of the inner box; the surface lies at radius r from it. With half size
        // 0.5 and rounding 0.1, the corner (0.5, 0.5, 0.5) has its nearest point at 0.4 on each
        // axis and is pulled in to about 0.458. At n = 1 there are no points but the corners, so
        // the coarse box comes out slightly smaller than its size.
        Vec3 c{Clamp(p.x, -inner.x, inner.x), Clamp(p.y, -inner.y, inner.y),
               Clamp(p.z, -inner.z, inner.z)};
        Vec3 off = p - c;
        Vec3 normal = Length(off) > 1e-6f ? Normalized(off) : Normalized(Cross(f.u, f.v));
        float r = std::min({h.x - inner.x, h.y - inner.y, h.z - inner.z});
        Vec3 pos = Length(off) > 1e-6f ? c + normal * r : p;
        d.vertices.push_back({pos, normal, {a, b}, 1});
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        uint32_t k = base + static_cast<uint32_t>(j * (n + 1) + i);
        uint32_t row = static_cast<uint32_t>(n + 1);
        // Wind every face to look outwards, whichever way its u and v run.
        bool flip = Dot(Cross(f.u, f.v), f.origin + (f.u + f.v) * 0.5f) < 0;
        if (flip) {
          for (uint32_t t : {k, k + row + 1, k + 1, k, k + row, k + row + 1})
            d.indices.push_back(t);
        } else {
          for (uint32_t t : {k, k + 1, k + row + 1, k, k + row + 1, k + row})
            d.indices.push_back(t);
        }
      }
  }
}

void MeshBuilder::AddCylinder(MeshData& d, float rx, float rz, float hh, float top, int n) {
  // The point at angle 0 is stored twice, as i = 0 and i = n, because u must be 0 at one and 1 at
  // the other. Both rings have the same number of points, which lets the side pair them by index.
  auto ring = [&](float y, float scale, float slopeY) {
    auto base = static_cast<uint32_t>(d.vertices.size());
    for (int i = 0; i <= n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / n;
      float c = std::cos(a), s = std::sin(a);
      // Each radius multiplies the other axis: that is the normal of an ellipse, which differs
      // from the direction to the point when rx and rz differ.
      Vec3 normal = Normalized(Vec3{c * rz, slopeY, s * rx});
      d.vertices.push_back({{c * rx * scale, y, s * rz * scale},
                            normal,
                            {static_cast<float>(i) / n, y > 0 ? 1.0f : 0.0f},
                            1});
    }
    return base;
  };
  // The side's normal leans up for a cone.
  float slope = (1 - top) * std::max(rx, rz) / std::max(2 * hh, 1e-4f);
  uint32_t bottom = ring(-hh, 1, slope);
  uint32_t upper = ring(hh, top, slope);
  // For a cone the upper ring's points coincide but keep their own normals, and the second
  // triangle of each pair has no area.
  for (int i = 0; i < n; ++i) {
    uint32_t a = bottom + i, b = bottom + i + 1, c = upper + i, e = upper + i + 1;
    for (uint32_t t : {a, c, b, b, c, e}) d.indices.push_back(t);
  }
  // The discs need vertices of their own, since their normals point straight up or down while the
  // side's point outwards. The winding turns round with `ny`.
  auto cap = [&](float y, float scale, float ny) {
    auto centre = static_cast<uint32_t>(d.vertices.size());
    d.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}, 1});
    for (int i = 0; i <= n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / n;
      float c = std::cos(a), s = std::sin(a);
      d.vertices.push_back(
          {{c * rx * scale, y, s * rz * scale}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, 1});
    }
    for (int i = 0; i < n; ++i) {
      uint32_t a = centre + 1 + i, b = centre + 2 + i;
      if (ny > 0)
        for (uint32_t t : {centre, b, a}) d.indices.push_back(t);
      else
        for (uint32_t t : {centre, a, b}) d.indices.push_back(t);
    }
  };
  cap(-hh, 1, -1);
  // A cone's upper ring is a single point, so there is no disc to close it with.
  if (top > 0) cap(hh, top, 1);
}

void MeshBuilder::AddSphere(MeshData& d, Vec3 r, int rings, int n) {
  auto base = static_cast<uint32_t>(d.vertices.size());
  for (int j = 0; j <= rings; ++j) {
    float v = static_cast<float>(j) / rings;
    // Runs from the lower pole at -90 degrees to the upper one at 90. With 8 rings and 12 segments
    // there are 9 rows of 13 vertices, the last in a row repeating the first for the seam in u.
    float phi = kPi * v - kPi / 2;
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / n;
      float th = 2 * kPi * u;
      Vec3 unit{std::cos(phi) * std::cos(th), std::sin(phi), std::cos(phi) * std::sin(th)};
      Vec3 p = Scale(unit, r);
      // Dividing by the radii gives the normal of a stretched sphere; the lower limit keeps a
      // flattened one from dividing by zero.
      Vec3 normal = Normalized(Vec3{unit.x / std::max(r.x, 1e-4f), unit.y / std::max(r.y, 1e-4f),
                                    unit.z / std::max(r.z, 1e-4f)});
      d.vertices.push_back({p, normal, {u, v}, 1});
    }
  }
  uint32_t row = static_cast<uint32_t>(n + 1);
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < n; ++i) {
      uint32_t k = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      for (uint32_t t : {k, k + row, k + 1, k + 1, k + row, k + row + 1}) d.indices.push_back(t);
    }
}

// Axis x: a dark tyre tread and side walls, with the rim (tinted by the
// material) as a slightly sunken disc on each side.
void MeshBuilder::AddWheel(MeshData& d, Vec3 s, int n) {
  float hw = s.x * 0.5f, ry = s.y * 0.5f, rz = s.z * 0.5f;
  const float tyre = 0.12f;
  const float rimScale = 0.62f;
  // Angle 0 is towards +z and turns up towards +y. `scale` shrinks the circle, and `x` is the
  // place along the axle.
  auto at = [&](int i, float scale, float x) {
    float a = 2 * kPi * static_cast<float>(i) / n;
    return Vec3{x, std::sin(a) * ry * scale, std::cos(a) * rz * scale};
  };
  // Neighbouring segments have separate vertices but equal normals where they meet, so the tread
  // still shades as round.
  for (int i = 0; i < n; ++i) {
    Vec3 n0 = Normalized(at(i, 1, 0)), n1 = Normalized(at(i + 1, 1, 0));
    auto base = static_cast<uint32_t>(d.vertices.size());
    d.vertices.push_back({at(i, 1, -hw), n0, {0, 0}, tyre});
    d.vertices.push_back({at(i + 1, 1, -hw), n1, {1, 0}, tyre});
    d.vertices.push_back({at(i + 1, 1, hw), n1, {1, 1}, tyre});
    d.vertices.push_back({at(i, 1, hw), n0, {0, 1}, tyre});
    for (uint32_t t : {0u, 2u, 1u, 0u, 3u, 2u}) d.indices.push_back(base + t);
  }
  for (float side : {-1.0f, 1.0f}) {
    Vec3 normal{side, 0, 0};
    float x = side * hw;
    // The rim sits at 0.8 of the half width: on a wheel 0.2 m wide, 2 cm in from the side wall.
    float rimX = side * hw * 0.8f;
    for (int i = 0; i < n; ++i) {
      // side wall ring, then the rim disc
      auto base = static_cast<uint32_t>(d.vertices.size());
      d.vertices.push_back({at(i, 1, x), normal, {0, 0}, tyre});
      d.vertices.push_back({at(i + 1, 1, x), normal, {1, 0}, tyre});
      d.vertices.push_back({at(i + 1, rimScale, x), normal, {1, 1}, tyre});
      d.vertices.push_back({at(i, rimScale, x), normal, {0, 1}, tyre});
      // The two sides mirror each other, so the same corner order would make one of them face
      // inwards.
      if (side < 0)
        for (uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + t);
      else
        for (uint32_t t : {0u, 2u, 1u, 0u, 3u, 2u}) d.indices.push_back(base + t);
      auto disc = static_cast<uint32_t>(d.vertices.size());
      d.vertices.push_back({{rimX, 0, 0}, normal, {0.5f, 0.5f}, 1});
      d.vertices.push_back({at(i, rimScale, rimX), normal, {0, 0}, 1});
      d.vertices.push_back({at(i + 1, rimScale, rimX), normal, {1, 0}, 1});
      if (side < 0)
        for (uint32_t t : {0u, 1u, 2u}) d.indices.push_back(disc + t);
      else
        for (uint32_t t : {0u, 2u, 1u}) d.indices.push_back(disc + t);
    }
  }
}

// Four painted strips around a darker fill. Along each strip u counts metres,
// so a striped pattern on it reads as dashes; the fill's uv runs 0..1.
void MeshBuilder::AddFrame(MeshData& d, Vec3 h, float b) {
  const Vec3 up{0, 1, 0};
  auto strip = [&](float x0, float z0, float x1, float z1, bool alongX) {
    auto base = static_cast<uint32_t>(d.vertices.size());
    const float len = alongX ? x1 - x0 : z1 - z0;
    const Vec3 p[4] = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
    // u goes with the longer run of the strip and v from 0 to 1 across it, so dashes keep their
    // length whatever the frame's size.
    const std::array<Vec2, 4> uv = alongX
                                       ? std::array<Vec2, 4>{{{0, 0}, {0, 1}, {len, 1}, {len, 0}}}
                                       : std::array<Vec2, 4>{{{0, 0}, {len, 0}, {len, 1}, {0, 1}}};
    for (size_t i = 0; i < 4; ++i) d.vertices.push_back({p[i], up, uv[i], 1});
    for (uint32_t t : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + t);
  };
  strip(-h.x, -h.z, h.x, -h.z + b, true);
  strip(-h.x, h.z - b, h.x, h.z, true);
  // Shortened by `b` at both ends, because the first two strips already fill the corners. For a 4
  // x 2 m frame with a border of 0.1 these are 1.8 m long, the others 4 m.
  strip(-h.x, -h.z + b, -h.x + b, h.z - b, false);
  strip(h.x - b, -h.z + b, h.x, h.z - b, false);
  Quad(d, {-h.x + b, 0, -h.z + b}, {-h.x + b, 0, h.z - b}, {h.x - b, 0, h.z - b},
       {h.x - b, 0, -h.z + b}, up, kFrameFillTint);
}

// A shaft and a head as wide as the arrow, the head a third of its length.
void MeshBuilder::AddArrow(MeshData& d, Vec3 h) {
  const Vec3 up{0, 1, 0};
  // The neck lies at a third of the half length: an arrow 3 m long has it at z = 0.5 and its tip
  // at 1.5, a head of 1 m. `shaft` is half the shaft's width.
  const float neck = h.z - 2 * h.z / 3, shaft = h.x * 0.36f;
  Quad(d, {-shaft, 0, -h.z}, {-shaft, 0, neck}, {shaft, 0, neck}, {shaft, 0, -h.z}, up);
  // Taken after the shaft's Quad has added its vertices; any earlier and the head would index
  // those.
  auto base = static_cast<uint32_t>(d.vertices.size());
  d.vertices.push_back({{-h.x, 0, neck}, up, {0, 0}, 1});
  d.vertices.push_back({{0, 0, h.z}, up, {0.5f, 1}, 1});
  d.vertices.push_back({{h.x, 0, neck}, up, {1, 0}, 1});
  for (uint32_t t : {0u, 1u, 2u}) d.indices.push_back(base + t);
}

// Bounds are measured from the object's origin, not from the middle of the shape: a model reaching
// from x = 1 to 3 gets a half extent of 3. Has to run after the last vertex is added; an empty
// mesh gets zeros.
void MeshBuilder::Finish(MeshData& d) {
  Vec3 h{};
  float r = 0;
  for (auto& v : d.vertices) {
    h = {std::max(h.x, std::abs(v.position.x)), std::max(h.y, std::abs(v.position.y)),
         std::max(h.z, std::abs(v.position.z))};
    r = std::max(r, Length(v.position));
  }
  d.halfExtents = h;
  d.radius = r;
}

}  // namespace ts
