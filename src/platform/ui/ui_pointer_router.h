#pragma once
// Hands mouse and finger pointers to the on-screen controls: a pointer going
// down on a button presses it and its release lets go (a click when still
// inside), a toggle flips when released inside, a steering wheel follows the
// pointer that grabbed it. Several pointers work at once (the accelerator and
// a steering button held together). A pointer that went down outside every
// control is the world's: the window uses it to orbit the camera.

#include <map>

#include "platform/core/handle.h"
#include "platform/ui/ui_layout.h"

namespace ts {

class UiPointerRouter {
 public:
  // Pointer ids: the mouse is kMouse, fingers their own ids.
  static constexpr long long kMouse = -1;

  // True when the pointer went down on the interface (not the world).
  bool Down(long long pointer, Vec2 windowPixel, const UiLayout& layout);
  // True when the pointer belongs to the interface; false: a world drag.
  bool Move(long long pointer, Vec2 windowPixel, const UiLayout& layout);
  // True when the pointer let go was dragging the world.
  bool Up(long long pointer, Vec2 windowPixel, const UiLayout& layout);
  // Lets go of everything without clicking (the window lost focus).
  void CancelAll();
  bool Tracking(long long pointer) const { return pointers_.count(pointer) > 0; }
  size_t Count() const { return pointers_.size(); }

 private:
  struct Held {
    Handle<SceneObject> object;  // what it went down on
    Handle<Button> button;
    Handle<Toggle> toggle;
    Handle<SteeringWheel> wheel;
    bool world = false;
  };
  static Vec2 WheelPoint(const SteeringWheel& wheel, Vec2 p, const UiLayout& layout);
  static bool Inside(const SceneObject* o, Vec2 p, const UiLayout& layout);
  std::map<long long, Held> pointers_;
};

}  // namespace ts
