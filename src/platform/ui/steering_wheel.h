#pragma once
// The on-screen steering wheel of the driving controls: the player grabs it and
// turns it like a real wheel, up to a maximum angle either way, and it springs
// back to straight ahead when let go. Its picture (an Image on the same
// object) is drawn turned by the wheel's angle.
//
// Pointer positions are in the canvas's reference pixels, laid out as UiRect
// lays them out (0,0 bottom-left, y up); the window converts its own pixels
// before calling. Turning clockwise on screen steers right.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

class SteeringWheel : public Component {
 public:
  TS_COMPONENT(SteeringWheel)

  float maximumSteeringAngle = 450;  // degrees either way, lock to lock / 2
  float returnSpeed = 400;           // degrees per second while released
  float turnSpeed = 1000;            // degrees per second while keys turn it

  // Grabs the wheel when the pointer goes down on it; false when it did not
  // take the pointer (hidden, disabled, or outside its rectangle).
  bool PointerDown(Vec2 screenPos);
  void PointerDrag(Vec2 screenPos);
  void PointerUp();
  // Keys or a stick hold the wheel towards `value` (-1 full left .. +1 full
  // right) for this frame; unless a pointer holds it, it turns that way at
  // turnSpeed, and springs back once no frame asks.
  void TurnTowards(float value);

  // Wheel angle divided by the maximum angle: -1 full left .. +1 full right.
  float Value() const;
  float Angle() const { return angle_; }
  bool Held() const { return held_; }
  // The wheel's centre, from its UiRect and those above it up to the canvas.
  Vec2 Centre() const;

  void OnFrame() override;
  void OnDisable() override;

 private:
  bool Contains(Vec2 p) const;
  void ShowAngle();

  float angle_ = 0;        // degrees, positive = right
  float lastPointer_ = 0;  // pointer's direction around the centre, degrees
  bool held_ = false;
  bool turned_ = false;  // keys asked since the last frame
  float turnTo_ = 0;
};

}  // namespace ts
