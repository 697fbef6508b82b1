#pragma once
// Where every visible on-screen element is this frame, in window pixels
// (0,0 bottom-left, y up), in drawing order: canvases by sort order, then each
// canvas's objects parent before children, siblings in order. Later elements
// are drawn on top and so are hit first. Needs no GPU.

#include <vector>

#include "platform/ui/ui_rect.h"

namespace ts {

class Scene;
class SceneObject;
class Canvas;
class Button;
class Toggle;
class SteeringWheel;

struct UiElement {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;        // window pixels
  float scale = 1;  // window pixels per reference pixel of its canvas
  int parent = -1;  // index of the element above it, -1 for a canvas
};

// What a pointer going down at a place reaches.
struct UiHit {
  int element = -1;  // topmost element that catches pointers; -1: none (the world)
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  SteeringWheel* wheel = nullptr;
  bool OverUi() const { return element >= 0; }
};

class UiLayout {
 public:
  static float CanvasScale(const Canvas& canvas, int width, int height);

  void Build(Scene& scene, int width, int height);
  const std::vector<UiElement>& Elements() const { return elements_; }
  // Images (raycast targets), buttons, toggles and steering wheels catch
  // pointers; labels do not. The element caught hands the pointer to the
  // nearest button, toggle or wheel at or above it. A finger that lands just
  // off a control smaller than the smallest touch, on nothing or on what lies
  // under the control, reaches it (the closest of those it reaches).
  UiHit HitTest(Vec2 windowPixel) const;
  // The smallest touch in window pixels: every button, toggle and wheel takes
  // pointers across at least this much around its middle, both ways.
  void SetMinTouch(float pixels) { minTouch_ = pixels; }
  // Where an element takes pointers: its rectangle, for a control grown to
  // the smallest touch.
  Rect TouchRect(int element) const;
  // The element of an object, -1 when it is not laid out this frame.
  int Find(const SceneObject* object) const;

 private:
  void Walk(SceneObject& o, const Canvas& canvas, const Rect& parentRef, float scale, int parent);
  std::vector<UiElement> elements_;
  float minTouch_ = 0;
};

}  // namespace ts
