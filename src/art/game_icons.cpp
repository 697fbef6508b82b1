#include "art/game_icons.h"

#include <cmath>

#include "platform/core/vector_math.h"
#include "platform/ui/sprite_shapes.h"

namespace ts {
namespace {

using SpriteShapes::InRect;
using SpriteShapes::InTriangle;
using SpriteShapes::RoundedRect;

float Len(float x, float y) { return std::sqrt(x * x + y * y); }
float Radius(float u, float v) { return Len(u - 0.5f, v - 0.5f); }

bool Star(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f;
  float r = Len(x, y);
  float a = std::atan2(x, y);  // 0 at the top
  float sector = 2 * kPi / 5;
  float t = std::fmod(a + 2 * kPi + sector / 2, sector) / sector;  // 0..1 across a point
  float tip = 0.48f, valley = 0.2f;
  float edge = valley + (tip - valley) * (1 - std::abs(t - 0.5f) * 2);
  return r <= edge;
}

bool Wheel(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  if (r >= 0.36f && r <= 0.48f) return true;  // rim
  if (r <= 0.09f) return true;                // hub
  if (r > 0.36f) return false;
  // three spokes: left, right and down
  return (std::abs(y) <= 0.05f) || (y < 0 && std::abs(x) <= 0.05f);
}

bool Lock(float u, float v) {
  if (RoundedRect(u * 1.0f, (v - 0.5f) * 1.6f + 0.5f, 0.2f, 0.06f) && v <= 0.6f && v >= 0.1f) {
    // keyhole
    float kx = u - 0.5f, ky = v - 0.36f;
    if (Len(kx, ky) < 0.06f || (std::abs(kx) < 0.025f && ky < 0 && ky > -0.14f)) return false;
    return u >= 0.2f && u <= 0.8f;
  }
  float x = u - 0.5f, y = v - 0.6f, r = Len(x, y);
  return y >= 0 && r >= 0.14f && r <= 0.22f;  // shackle
}

bool Pedal(float u, float v) {
  if (!RoundedRect((u - 0.5f) * 1.4f + 0.5f, v, 0.04f, 0.12f)) return false;
  // grooves across the pad
  float g = std::fmod(v * 7.0f, 1.0f);
  return !(g > 0.7f && v > 0.15f && v < 0.85f && std::abs(u - 0.5f) < 0.26f);
}

// A button with two bars cut out of it.
bool Pause(float u, float v) {
  if (!RoundedRect(u, v, 0, 0.18f)) return false;
  return !(InRect(u, v, 0.3f, 0.25f, 0.43f, 0.75f) || InRect(u, v, 0.57f, 0.25f, 0.7f, 0.75f));
}

// A round button with a camera cut out of it; the lens stays solid.
bool CameraIcon(float u, float v) {
  if (Len(u - 0.5f, v - 0.5f) > 0.5f) return false;
  bool body = InRect(u, v, 0.22f, 0.3f, 0.78f, 0.64f) || InRect(u, v, 0.38f, 0.64f, 0.56f, 0.72f);
  bool lens = Len(u - 0.5f, v - 0.47f) <= 0.1f;
  return !body || lens;
}

// The gear letter is drawn as text inside the ring.
bool GearRing(float u, float v) {
  float r = Radius(u, v);
  return r <= 0.5f && r >= 0.42f;
}

bool HandBrake(float u, float v) {
  float r = Radius(u, v);
  return (r <= 0.5f && r >= 0.4f) || InRect(u, v, 0.44f, 0.3f, 0.56f, 0.7f);
}

// Large panels keep small corners whatever their size.
bool Panel(float u, float v) { return RoundedRect(u, v, 0, 0.04f); }

// A disc with eight short rays around it.
bool Sun(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  if (r <= 0.26f) return true;
  if (r < 0.32f || r > 0.48f) return false;
  float a = std::atan2(y, x) / (2 * kPi) * 8;  // eight rays
  return std::abs(a - std::round(a)) < 0.16f;
}

// A crescent: a disc with an offset disc taken out of it.
bool Moon(float u, float v) { return Radius(u, v) <= 0.42f && Len(u - 0.66f, v - 0.6f) > 0.34f; }

// Rims seen from the side, one look per rim set: a rim ring, a hub and its
// spokes (four, five, six thin ones) or a closed dish with holes.
bool RimFace(float u, float v, int spokes, float width, bool dish) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  if (r > 0.48f) return false;
  if (r >= 0.38f || r <= 0.1f) return true;
  float a = std::atan2(y, x) / (2 * kPi) * static_cast<float>(spokes);
  float off = std::abs(a - std::round(a)) * 2 * kPi / static_cast<float>(spokes) * r;
  if (dish) return !(r > 0.2f && r < 0.3f && off < 0.05f);
  return off < width;
}
bool RimCross(float u, float v) { return RimFace(u, v, 4, 0.07f, false); }
bool RimStar(float u, float v) { return RimFace(u, v, 5, 0.05f, false); }
bool RimSix(float u, float v) { return RimFace(u, v, 6, 0.025f, false); }
bool RimDish(float u, float v) { return RimFace(u, v, 6, 0, true); }

// A knock: a jagged burst with a hole in its middle.
bool Burst(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  float a = std::atan2(y, x) / (2 * kPi) * 9;  // nine points
  float t = std::abs(a - std::round(a)) * 2;   // 0 at a point, 1 between two
  float edge = 0.48f - 0.2f * t;
  return r <= edge && r >= 0.1f;
}

// A clock face: a ring, a dot in the middle and two hands, at ten past two.
bool Clock(float u, float v) {
  float x = u - 0.5f, y = v - 0.5f, r = Len(x, y);
  if (r >= 0.4f && r <= 0.5f) return true;
  if (r <= 0.06f) return true;
  if (r > 0.4f) return false;
  auto hand = [&](float degrees, float length, float width) {
    float dx = std::sin(degrees * kDegToRad), dy = std::cos(degrees * kDegToRad);
    float along = x * dx + y * dy, across = std::abs(x * dy - y * dx);
    return along >= 0 && along <= length && across <= width;
  };
  return hand(60, 0.22f, 0.035f) || hand(0, 0.32f, 0.025f);
}

// A tick: the short stroke down and the long one up.
bool Check(float u, float v) {
  auto stroke = [&](float ax, float ay, float bx, float by, float w) {
    float dx = bx - ax, dy = by - ay, l = Len(dx, dy);
    float t = ((u - ax) * dx + (v - ay) * dy) / (l * l);
    if (t < 0 || t > 1) return false;
    return Len(u - (ax + dx * t), v - (ay + dy * t)) <= w;
  };
  return stroke(0.12f, 0.52f, 0.4f, 0.22f, 0.09f) || stroke(0.4f, 0.22f, 0.9f, 0.8f, 0.09f);
}

// A parking sensor: a dot at the bottom and three waves rising from it.
bool Sensor(float u, float v) {
  float x = u - 0.5f, y = v - 0.1f, r = Len(x, y);
  if (r <= 0.09f) return true;
  if (y <= 0 || std::abs(x) > y * 1.1f) return false;
  for (float wave : {0.25f, 0.42f, 0.59f})
    if (std::abs(r - wave) <= 0.05f) return true;
  return false;
}

// A stop sign: an octagon.
bool Octagon(float u, float v) {
  float x = std::abs(u - 0.5f), y = std::abs(v - 0.5f);
  return x <= 0.48f && y <= 0.48f && x + y <= 0.48f * 1.414f;
}

}  // namespace

void AddGameIcons() {
  SpriteShapes::Register("wheel", &Wheel);
  SpriteShapes::Register("pedal", &Pedal);
  SpriteShapes::Register("gear-d", &GearRing);
  SpriteShapes::Register("gear-r", &GearRing);
  SpriteShapes::Register("hand-brake", &HandBrake);
  SpriteShapes::Register("star", &Star);
  SpriteShapes::Register("lock", &Lock);
  SpriteShapes::Register("pause", &Pause);
  SpriteShapes::Register("camera", &CameraIcon);
  SpriteShapes::Register("panel", &Panel);
  SpriteShapes::Register("sun", &Sun);
  SpriteShapes::Register("moon", &Moon);
  SpriteShapes::Register("rim-0", &RimCross);
  SpriteShapes::Register("rim-1", &RimStar);
  SpriteShapes::Register("rim-2", &RimSix);
  SpriteShapes::Register("rim-3", &RimDish);
  SpriteShapes::Register("burst", &Burst);
  SpriteShapes::Register("clock", &Clock);
  SpriteShapes::Register("check", &Check);
  SpriteShapes::Register("sensor", &Sensor);
  SpriteShapes::Register("octagon", &Octagon);
}

}  // namespace ts
