#pragma once
// A 4x4 matrix for drawing: column-major, as OpenGL reads it. World space is
// y up, z forward, x right; view space keeps that (the camera looks along +z),
// and the projection flips z into OpenGL's clip space.

#include "platform/core/vector_math.h"

namespace ts {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.At(rr, k) * b.At(k, c);
        r.At(rr, c) = s;
      }
    return r;
  }

  // Translation * rotation * scale.
  static Mat4 Pose(Vec3 p, Quat q, Vec3 s) {
    Vec3 x = q.Rotate({1, 0, 0}) * s.x;
    Vec3 y = q.Rotate({0, 1, 0}) * s.y;
    Vec3 z = q.Rotate({0, 0, 1}) * s.z;
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z;
    return r;
  }
  // World to view for a camera at `p` turned by `q` (rigid, no scale).
  static Mat4 View(Vec3 p, Quat q) {
    Quat inv = q.Inverse();
    Vec3 x = inv.Rotate({1, 0, 0}), y = inv.Rotate({0, 1, 0}), z = inv.Rotate({0, 0, 1});
    Vec3 t = inv.Rotate(-p);
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }
  // View space (+z ahead) to clip space; fovY in degrees.
  static Mat4 Perspective(float fovYDeg, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    Mat4 r;
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = (f + n) / (f - n);
    r.m[11] = 1;
    r.m[14] = -2 * f * n / (f - n);
    r.m[15] = 0;
    return r;
  }
  static Mat4 Ortho(float l, float r, float b, float t) {
    Mat4 o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -1;
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    return o;
  }

  Vec3 TransformPoint(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
  }
};

}  // namespace ts
