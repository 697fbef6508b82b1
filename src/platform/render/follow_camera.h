#pragma once
// A camera rig that follows the player's vehicle from behind at a distance and
// height; dragging on the screen (outside the controls) orbits it around the
// vehicle. The top view looks straight down on the vehicle. It moves on
// unscaled time so it stays smooth while the game is paused or slowed.

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class FollowCamera : public Component {
 public:
  TS_COMPONENT(FollowCamera)

  Handle<SceneObject> target;  // empty: the object tagged "Player"
  float distance = 7;          // metres behind the target
  float height = 3;            // metres above it
  float lookHeight = 1;        // the point looked at, above the target's origin
  float smoothing = 6;         // per second; 0 snaps at once
  float degreesPerPixel = 0.3f;
  float minPitch = 5, maxPitch = 70;  // degrees, dragging up and down
  bool topView = false;
  float topHeight = 18;
  // Longer vehicles than `fitLength` metres (buses, trucks) are followed from
  // proportionally further back and higher up, so they stay in the picture.
  bool fitToTarget = true;
  float fitLength = 4.5f;

  // Pointer movement in pixels while dragging outside the on-screen controls.
  void Drag(float dxPixels, float dyPixels);
  float OrbitYaw() const { return yaw_; }
  // Places the camera where it wants to be now, without easing.
  void Snap();

  void OnStart() override;
  void OnFrame() override;

 private:
  SceneObject* Target();
  void Desired(SceneObject& t, Vec3& position, Quat& rotation);

  // How many times longer than `fitLength` the target is (at least 1).
  float Fit(SceneObject& t);

  float yaw_ = 0;       // orbit around the target, relative to its heading
  float pitchAdd_ = 0;  // degrees added by dragging up and down
  bool placed_ = false;
  const SceneObject* fitFor_ = nullptr;
  float fit_ = 1;
};

}  // namespace ts
