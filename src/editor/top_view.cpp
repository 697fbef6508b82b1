/*
 * Maps between window pixels and the ground through one half-height, worked out from the camera's
 * height and field of view. Zoom, Pan and Frame change only the pose, so later conversions follow
 * at once. ItemAt and TurnHandle work in ground metres on the draft's items and share HalfSize for
 * their outlines. Ground points are Vec2 with z held in y.
 */
#include "editor/top_view.h"

#include <algorithm>
#include <cmath>

#include "bot/footprint.h"
#include "content/level_layout.h"

namespace ts {

namespace {

bot::Point P(Vec2 v) { return {v.x, v.y}; }

}  // namespace

float TopView::HalfHeight() const {
  return pose.height * std::tan(kFieldOfView * 0.5f * kDegToRad);
}

// Pixel y counts upwards from the bottom: y = 0 gives ny = -1, the lowest z in view. The max keeps
// a window of no size from dividing by zero.
Vec2 TopView::ToGround(Vec2 pixel) const {
  const float nx = pixel.x / std::max(width, 1.0f) * 2 - 1;
  const float ny = pixel.y / std::max(height, 1.0f) * 2 - 1;
  const float half = HalfHeight();
  return {pose.x + nx * half * aspect, pose.z + ny * half};
}

Vec2 TopView::ToPixel(Vec2 ground) const {
  const float half = HalfHeight();
  const float nx = (ground.x - pose.x) / (half * aspect);
  const float ny = (ground.y - pose.z) / half;
  return {(nx + 1) * 0.5f * width, (ny + 1) * 0.5f * height};
}

// Measures the ground under the pixel before and after the change of height and shifts the pose by
// the difference. At a height limit both are equal, so further zooming does not drift.
void TopView::Zoom(float factor, Vec2 pixel) {
  const Vec2 before = ToGround(pixel);
  pose.height = std::clamp(pose.height * factor, kLowest, kHighest);
  const Vec2 after = ToGround(pixel);
  pose.x += before.x - after.x;
  pose.z += before.y - after.y;
}

void TopView::Pan(Vec2 pixels) {
  // One scale serves both axes, which holds only while aspect equals width / height. Subtracting
  // moves the camera against the drag, so the ground follows the finger.
  const float m = MetresPerPixel();
  pose.x -= pixels.x * m;
  pose.z -= pixels.y * m;
  const float reach = LevelDraft::kReach + 20;
  pose.x = std::clamp(pose.x, -reach, reach);
  pose.z = std::clamp(pose.z, -reach, reach);
}

void TopView::Frame(const LevelLayout& layout) {
  float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
  auto grow = [&](Vec3 p, float by) {
    x0 = std::min(x0, p.x - by), x1 = std::max(x1, p.x + by);
    z0 = std::min(z0, p.z - by), z1 = std::max(z1, p.z + by);
  };
  // The start is always included, so the inverted starting bounds never survive to the sums below.
  grow(layout.start.position, 4);
  if (layout.hasPlace) grow(layout.place.pose.position, layout.place.length * 0.5f + 2);
  if (layout.finish) grow(layout.finish->pose.position, layout.finish->size.x * 0.5f + 2);
  for (const Obstacle& o : layout.obstacles) grow(o.pose.position, 1);
  for (const auto* volumes : {&layout.gates, &layout.stopBars})
    for (const Volume& v : *volumes) grow(v.pose.position, v.size.x * 0.5f);
  pose.x = (x0 + x1) * 0.5f;
  pose.z = (z0 + z1) * 0.5f;
  // The panels take a share of the screen: the level fits in what is left.
  const float across = (x1 - x0) / (0.62f * aspect), along = (z1 - z0) / 0.62f;
  // The tighter direction decides. A lone start makes a box of 8 by 8: 8 / 0.62 is 12.9, half is
  // 6.45, and over tan 25 degrees that gives a height of about 13.8.
  const float half = std::max(across, along) * 0.5f;
  pose.height = std::clamp(half / std::tan(kFieldOfView * 0.5f * kDegToRad), kLowest, kHighest);
}

Vec2 HalfSize(const LevelDraft& draft, DraftItem item) {
  if (item.kind == DraftItemKind::Start) return {1.0f, 2.2f};
  const Vec2 size = draft.SizeOf(item);
  // The floor of 0.2 keeps thin items big enough to pick: one 0.1 across counts as 0.4.
  return {std::max(size.x * 0.5f, 0.2f), std::max(size.y * 0.5f, 0.2f)};
}

std::optional<DraftItem> ItemAt(const LevelDraft& draft, Vec2 ground, float reach) {
  std::optional<DraftItem> best;
  float bestDistance = 1e9f, bestArea = 1e9f;
  for (const DraftItem& item : draft.Items()) {
    const Pose pose = draft.PoseOf(item);
    const Vec2 half = HalfSize(draft, item);
    bot::Footprint f;
    f.centre = bot::Flat(pose.position);
    f.heading = bot::Heading(pose.yaw);
    f.halfX = half.x;
    f.halfZ = half.y;
    const float distance = f.DistanceTo(P(ground));
    // Beyond this, an item that holds the point beats one merely near it, and on equal terms the
    // earlier in Items() stays.
    if (distance > reach) continue;
    const float area = half.x * half.y;
    // Inside several: the smallest, so a cone in the place is still reached.
    const bool better =
        distance <= 0 && bestDistance <= 0 ? area < bestArea : distance < bestDistance;
    if (!best || better) {
      best = item;
      bestDistance = distance;
      bestArea = area;
    }
  }
  return best;
}

Vec2 TurnHandle(const LevelDraft& draft, DraftItem item, float pixelsOut, const TopView& view) {
  const Pose pose = draft.PoseOf(item);
  const bot::Point h = bot::Heading(pose.yaw);
  // The gap is given in pixels and turned into metres, so it looks the same at any zoom: 40 pixels
  // at 0.1 metres each put a start's handle 2.2 + 4 = 6.2 metres ahead.
  const float out = HalfSize(draft, item).y + pixelsOut * view.MetresPerPixel();
  return {pose.position.x + h.x * out, pose.position.z + h.z * out};
}

// Halfway values go away from zero: 1.25 becomes 1.5 and -1.25 becomes -1.5.
float Snap(float metres) { return std::round(metres / kGridStep) * kGridStep; }

}  // namespace ts
