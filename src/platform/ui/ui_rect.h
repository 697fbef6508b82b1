#pragma once
// Where an on-screen element sits inside its parent rectangle, in the canvas's
// reference pixels: anchors are fractions of the parent (0,0 bottom-left, 1,1
// top-right), offsets are pixels from the anchored corners.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class UiRect : public Component {
 public:
  TS_COMPONENT(UiRect)

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50};
  Vec2 offsetMax{50, 50};

  // Fixed size around an anchor point.
  void Place(Vec2 anchor, Vec2 centre, Vec2 size) {
    anchorMin = anchorMax = anchor;
    offsetMin = centre - size * 0.5f;
    offsetMax = centre + size * 0.5f;
  }
  // Fills the parent, inset by `margin` pixels.
  void Stretch(float margin = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
  }
  Rect Resolve(const Rect& parent) const {
    float x0 = parent.x + parent.w * anchorMin.x + offsetMin.x;
    float y0 = parent.y + parent.h * anchorMin.y + offsetMin.y;
    float x1 = parent.x + parent.w * anchorMax.x + offsetMax.x;
    float y1 = parent.y + parent.h * anchorMax.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace ts
