#pragma once
// The engine's vectors and rotations to Bullet's and back, for the physics
// layer's .cpp files and the code built right on Bullet.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/core/vector_math.h"

namespace ts {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}.Normalized(); }

}  // namespace ts
