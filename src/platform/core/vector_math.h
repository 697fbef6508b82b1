/*
 * Vectors, quaternions and colours are plain values here: arithmetic returns a new value, apart
 * from += and -=, which change their left side. Rotations start from an axis and an angle in
 * Quat::AxisAngle, are joined by multiplying and reach a vector through Rotate, which counts on
 * unit length. Equality compares components exactly, without a tolerance.
 */
#pragma once
// Small value types for positions, rotations and colours. Degrees at the edges
// (content, game rules), radians inside.

#include <cmath>

namespace ts {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
  friend constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
// A zero vector comes back as zero instead of dividing by zero, so callers cannot assume the
// result has length 1.
inline Vec3 Normalized(Vec3 a) {
  float l = Length(a);
  return l > 0 ? a / l : Vec3{};
}
// t is not clamped: between 0 and 10, t = 0.5 gives 5 and t = 1.5 runs on to 15.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Unit quaternion. Axis convention: y is up, z is forward, x is right.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  static Quat AxisAngle(Vec3 axis, float radians) {
    Vec3 n = ts::Normalized(axis);
    // Rotating uses the quaternion twice, once on each side of the vector, hence the half angle:
    // 90 degrees about y stores about 0.707 in both w and y.
    float s = std::sin(radians * 0.5f);
    return {std::cos(radians * 0.5f), n.x * s, n.y * s, n.z * s};
  }
  // Yaw about y, then pitch about x, then roll about z, all in degrees.
  static Quat Euler(float pitchDeg, float yawDeg, float rollDeg) {
    // The rightmost factor acts on a vector first, so about the fixed axes this is roll, pitch,
    // yaw; reordering the factors changes the rotation.
    return AxisAngle({0, 1, 0}, yawDeg * kDegToRad) * AxisAngle({1, 0, 0}, pitchDeg * kDegToRad) *
           AxisAngle({0, 0, 1}, rollDeg * kDegToRad);
  }
  static Quat Yaw(float degrees) { return AxisAngle({0, 1, 0}, degrees * kDegToRad); }

  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
  }
  // Works out q * v * inverse(q) with two cross products, a shortcut that holds only at unit
  // length.
  Vec3 Rotate(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = 2.0f * Cross(q, v);
    return v + w * t + Cross(q, t);
  }
  // Negating the vector part gives the inverse only at unit length.
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const {
    float l = std::sqrt(w * w + x * x + y * y + z * z);
    return l > 0 ? Quat{w / l, x / l, y / l, z / l} : Quat{};
  }
  // Heading about y in degrees, for content and tests.
  float YawDegrees() const {
    // Yaw(90) turns forward into (1, 0, 0), and atan2(1, 0) gives 90; results stay within -180 to
    // 180.
    Vec3 f = Rotate({0, 0, 1});
    return std::atan2(f.x, f.z) * kRadToDeg;
  }
  friend constexpr bool operator==(Quat, Quat) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace ts
