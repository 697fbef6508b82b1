#pragma once
// The editor's view of the ground from straight above: a camera looking
// down at a point from a height, the screen's top towards +z and its right
// towards +x. Turns window pixels into ground points and back, zooms about
// a point under the finger and finds what lies under it.

#include <optional>

#include "editor/editor_session.h"
#include "editor/level_draft.h"

namespace ts {

struct TopView {
  static constexpr float kFieldOfView = 50;             // vertical, degrees
  static constexpr float kLowest = 12, kHighest = 320;  // metres over the ground

  TopViewPose pose;
  float aspect = 16.0f / 9.0f;
  // The window's drawable size, pixels.
  float width = 1280, height = 720;

  // Metres of ground across half the screen's height.
  float HalfHeight() const;
  Vec2 ToGround(Vec2 pixel) const;  // (x, z)
  Vec2 ToPixel(Vec2 ground) const;
  float MetresPerPixel() const { return 2 * HalfHeight() / height; }
  // Closer (factor below 1) or further, keeping the ground under `pixel` where it is.
  void Zoom(float factor, Vec2 pixel);
  // The ground under the screen's middle follows a drag of `pixels`.
  void Pan(Vec2 pixels);
  // The whole of `layout` in view, with room round it.
  void Frame(const LevelLayout& layout);
};

// The item of `draft` at `ground`, within `reach` metres of its outline;
// the smallest of several that overlap there.
std::optional<DraftItem> ItemAt(const LevelDraft& draft, Vec2 ground, float reach);
// The turn handle of an item: a point ahead of it, on the way it faces.
Vec2 TurnHandle(const LevelDraft& draft, DraftItem item, float pixelsOut, const TopView& view);
// Half its extent across and along (a start is a vehicle's size).
Vec2 HalfSize(const LevelDraft& draft, DraftItem item);

// Snapped to the editor's grid: half a metre, as the bot's ground cells.
float Snap(float metres);
inline constexpr float kGridStep = 0.5f;
inline constexpr float kTurnStep = 15;  // degrees a turn button or key turns

}  // namespace ts
