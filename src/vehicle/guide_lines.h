#pragma once
// The parking guide lines: two lines on the ground from the vehicle's rear
// corners while the reverse gear is in (or from its front corners while it
// goes, or is driven, forwards slowly) that bend with the front wheels, showing where those
// corners will pass; near, middle and far thirds in their own colours, with a
// bar across at the end of each third.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/vector_math.h"
#include "platform/render/material.h"

namespace ts {

class GuideLines : public Component {
 public:
  TS_COMPONENT(GuideLines)

  static constexpr int kSegments = 12;  // per line
  static constexpr int kBars = 3;

  enum class Showing { None, Ahead, Behind };

  Handle<SceneObject> vehicle;  // empty: the object tagged "Player"
  // The level is one of the first of its list (the aid's setting says when).
  bool firstLevel = false;
  float slowKmh = 10;  // ahead only below this
  // How far along the path the lines reach, in metres; 0: 1.5 m and half the
  // vehicle's length.
  float reach = 0;
  MaterialRef nearColour, middleColour, farColour;

  // Where a point of the vehicle (in its own frame: x right, z forwards, the
  // origin in the middle of its footprint) will be once the middle of the
  // rear axle has rolled `travel` metres (negative: backwards) with the front
  // wheels held at `steerDegrees` (positive: right), in the vehicle's frame
  // of now.
  static Vec3 PathPoint(Vec3 point, float wheelBase, float steerDegrees, float travel);

  Showing Shows() const { return showing_; }
  // The far ends of the left (side 0) and right (1) lines, in the world.
  Vec3 End(int side) const { return ends_[side]; }

  void OnWake() override;
  void OnFrame() override;

 private:
  void Hide();

  std::vector<Handle<SceneObject>> segments_;  // left line, right line
  std::vector<Handle<SceneObject>> bars_;
  Showing showing_ = Showing::None;
  Vec3 ends_[2]{};
};

}  // namespace ts
