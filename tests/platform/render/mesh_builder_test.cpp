/*
 * Builds meshes on the CPU and checks the triangles, tints and extents that come back, with no
 * engine or scene involved. One parameterised test runs over a table of shapes, pairing each mesh
 * description with the half extents it must report. Two further tests read vertex tints, which
 * tell a wheel's tyre from its rim and a frame's outline from its fill.
 */
#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

struct ShapeCase {
  const char* name;
  Mesh mesh;
  Vec3 half;  // expected bounding half extents
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

// Back faces are culled when drawing, so a triangle wound the wrong way is a
// hole in the object: every face must turn the same way as its normals.
TEST_P(MeshBuilderShapes, TrianglesFaceOutwardsAndFitTheSize) {
  const ShapeCase& c = GetParam();
  MeshData d = MeshBuilder::Build(c.mesh);
  // An empty mesh would pass everything in the loop, since 0 % 3 is 0 and no triangle would count
  // as wrong.
  ASSERT_FALSE(d.indices.empty());
  ASSERT_EQ(d.indices.size() % 3, 0u);
  int wrong = 0;
  for (size_t i = 0; i < d.indices.size(); i += 3) {
    ASSERT_LT(d.indices[i + 2], d.vertices.size());
    const MeshVertex& a = d.vertices[d.indices[i]];
    const MeshVertex& b = d.vertices[d.indices[i + 1]];
    const MeshVertex& e = d.vertices[d.indices[i + 2]];
    Vec3 g = Cross(b.position - a.position, e.position - a.position);
    if (Length(g) < 1e-6f) continue;  // slivers at a sphere's poles
    // The sum is left unnormalised because only the sign of its dot product with g matters.
    Vec3 n = a.normal + b.normal + e.normal;
    if (Dot(g, n) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << c.name;
  EXPECT_NEAR(d.halfExtents.x, c.half.x, 0.02f) << c.name;
  EXPECT_NEAR(d.halfExtents.y, c.half.y, 0.02f) << c.name;
  EXPECT_NEAR(d.halfExtents.z, c.half.z, 0.02f) << c.name;
}

// Each half extent is half the size given, except where the shape is flat: the plane sized {10, 1,
// 6} must report a height of 0. A rounding of 5 on a unit box must not push it past 0.5.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, MeshBuilderShapes,
    ::testing::Values(
        ShapeCase{"box", {MeshShape::Box, {2, 1, 4}}, {1, 0.5f, 2}},
        ShapeCase{"plane", {MeshShape::Plane, {10, 1, 6}}, {5, 0, 3}},
        ShapeCase{"cylinder", {MeshShape::Cylinder, {1, 2, 1}}, {0.5f, 1, 0.5f}},
        ShapeCase{"cone", {MeshShape::Cone, {0.4f, 0.8f, 0.4f}}, {0.2f, 0.4f, 0.2f}},
        ShapeCase{"sphere", {MeshShape::Sphere, {1, 1, 1}}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"wheel", {MeshShape::Wheel, {0.22f, 0.66f, 0.66f}}, {0.11f, 0.33f, 0.33f}},
        ShapeCase{"rounded", {MeshShape::RoundedBox, {1.8f, 1.2f, 4.2f}, 0.3f}, {0.9f, 0.6f, 2.1f}},
        ShapeCase{"rounded-too-round", {MeshShape::RoundedBox, {1, 1, 1}, 5}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"capsule", {MeshShape::Capsule, {0.5f, 2, 0.5f}}, {0.25f, 1, 0.25f}},
        ShapeCase{"ground", {MeshShape::Plane, {300, 0, 80}}, {150, 0, 40}},
        ShapeCase{"frame", {MeshShape::Frame, {3, 0, 6}, 0, 0.15f}, {1.5f, 0, 3}},
        ShapeCase{"arrow", {MeshShape::Arrow, {1, 0, 3}}, {0.5f, 0, 1.5f}}),
    [](const auto& param_info) {
      // Test names may not contain dashes, so "rounded-too-round" is registered as
      // "rounded_too_round".
      std::string n = param_info.param.name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

TEST(MeshBuilder, WheelTyreIsDarkAndRimTakesTheMaterial) {
  MeshData d = MeshBuilder::Build({MeshShape::Wheel, {0.2f, 0.6f, 0.6f}});
  int dark = 0, rim = 0;
  for (auto& v : d.vertices) (v.tint < 0.5f ? dark : rim)++;
  EXPECT_GT(dark, 0);
  EXPECT_GT(rim, 0);
}

// The place's outline is painted at full strength around a darker fill, and
// nothing of it is left out or covered twice.
TEST(MeshBuilder, AFrameIsAnOutlineAroundAFill) {
  const float w = 3, l = 6, border = 0.2f;
  MeshData d = MeshBuilder::Build({MeshShape::Frame, {w, 0, l}, 0, border});
  float outline = 0, fill = 0;
  for (size_t i = 0; i < d.indices.size(); i += 3) {
    const MeshVertex& a = d.vertices[d.indices[i]];
    const MeshVertex& b = d.vertices[d.indices[i + 1]];
    const MeshVertex& e = d.vertices[d.indices[i + 2]];
    // Areas are unsigned, so overlapping triangles add up instead of cancelling.
    const float area = 0.5f * Length(Cross(b.position - a.position, e.position - a.position));
    (a.tint == 1 ? outline : fill) += area;
    EXPECT_EQ(a.tint, e.tint);
  }
  // A gap makes the sum fall short of 3 * 6 = 18, an overlap exceeds it. The fill alone is 2.6 *
  // 5.6 = 14.56.
  EXPECT_NEAR(outline + fill, w * l, 1e-3f);
  EXPECT_NEAR(fill, (w - 2 * border) * (l - 2 * border), 1e-3f);
  EXPECT_LT(MeshBuilder::kFrameFillTint, 1);
}

}  // namespace
}  // namespace ts
