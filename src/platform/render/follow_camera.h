#pragma once
// A camera rig that follows the player's vehicle from behind at a distance and
// height; dragging on the screen (outside the controls) orbits it around the
// vehicle, and once the drag is let go it springs back to its resting angle.
// The top view looks straight down on the vehicle and keeps the whole of it,
// and the places it is given to frame once they are near, in the picture. It
// moves on unscaled time so it stays smooth while the game is paused or
// slowed, and can shake for a moment (a knock). Given a way to see what is
// solid (`sight`), it keeps the target in view: when a wall or scenery stands
// between them, it comes in in front of it at once, and eases back out.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class FollowCamera : public Component {
 public:
  TS_COMPONENT(FollowCamera)

  Handle<SceneObject> target;  // empty: the object tagged "Player"
  // A camera of the same object that is switched off is not moved; it takes
  // its place at once when switched on again.
  float distance = 7;    // metres behind the target
  float height = 3;      // metres above it
  float lookHeight = 1;  // the point looked at, above the target's origin
  float smoothing = 6;   // per second; 0 snaps at once
  float degreesPerPixel = 0.3f;
  float minPitch = 5, maxPitch = 70;  // degrees, dragging up and down
  // The orbit angle it rests at, degrees round from straight behind, and how
  // fast (per second) it swings back there once a drag is let go; 0 stays.
  float restYaw = 0;
  float springBack = 3;
  bool topView = false;
  float topHeight = 18;
  // Longer vehicles than `fitLength` metres (buses, trucks) are followed from
  // proportionally further back and higher up, so they stay in the picture.
  bool fitToTarget = true;
  float fitLength = 4.5f;
  // Seen from behind, the ground this far ahead of the target's nose shows
  // over its roof: a tall vehicle is followed from higher up. 0: no such rule.
  float aheadInSight = 8;
  // Top view: besides the target, these (a parking place, a finish line)
  // are kept in the picture while within `frameReach` metres plus twice the
  // target's length of it, with `frameMargin` metres and 60 % of the
  // target's length round what is framed.
  std::vector<Handle<SceneObject>> frame;
  float frameReach = 8;
  float frameMargin = 1.5f;
  // How far along the line from `from` to `to` nothing solid stands (all of
  // it when clear); empty: nothing is in the way. The camera then stays
  // `sightMargin` metres short of what is, never nearer the point it looks
  // at than `nearest` metres.
  std::function<float(Vec3 from, Vec3 to)> sight;
  float sightMargin = 0.4f;
  float nearest = 1.5f;

  // Pointer movement in pixels while dragging outside the on-screen controls.
  void Drag(float dxPixels, float dyPixels);
  // The pointer that dragged has been let go.
  void EndDrag();
  bool Dragging() const { return dragging_; }
  float OrbitYaw() const { return yaw_; }
  // Shakes the picture for `seconds`, by up to `metres`, dying away.
  void Shake(float metres, float seconds);
  // Places the camera where it wants to be now, without easing.
  void Snap();

  void OnStart() override;
  void OnFrame() override;

 private:
  // The target's size from what is drawn of it, taken once per target.
  struct Size {
    float halfLength = 0;       // the furthest drawn point along its heading
    float top = 0;              // the highest, above its origin
    std::vector<Vec3> corners;  // of its drawn parts, in its own frame
  };

  SceneObject* Target();
  void Desired(SceneObject& t, Vec3& position, Quat& rotation);
  void DesiredTop(SceneObject& t, Vec3& position, Quat& rotation);
  const Size& SizeOf(SceneObject& t);
  void SpringBack(float dt);
  // Brings `position` in front of anything solid between it and the point
  // the camera looks at, `sightMargin` short of it; whether it had to.
  bool KeepInSight(Vec3& position) const;
  Vec3 ShakeOffset(float dt);

  float yaw_ = 0;       // orbit around the target, relative to its heading
  float pitchAdd_ = 0;  // degrees added by dragging up and down
  bool dragging_ = false;
  bool yawSet_ = false;  // restYaw taken as the starting angle
  bool placed_ = false;
  Vec3 position_{};  // the eased pose, before any shake
  Vec3 focus_{};     // the point looked at, behind the vehicle
  Quat rotation_{};
  float shakeMetres_ = 0, shakeSeconds_ = 0, shakeLeft_ = 0, shakeClock_ = 0;
  const SceneObject* sizeFor_ = nullptr;
  Size size_;
};

}  // namespace ts
