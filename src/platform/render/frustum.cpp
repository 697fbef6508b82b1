#include "platform/render/frustum.h"

namespace ts {

Frustum::Frustum(const Mat4& vp) {
  // Rows of the clip transform: each plane is row 3 plus or minus row 0..2.
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = planes_[i * 2 + s];
      float sign = s == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + sign * vp.At(i, c);
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0)
        for (int c = 0; c < 4; ++c) p[c] /= len;
    }
}

bool Frustum::SphereVisible(Vec3 c, float r) const {
  for (const auto& p : planes_)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

}  // namespace ts
