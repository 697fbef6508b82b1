#pragma once
// Where a notice goes on screen so it hides nothing the player reads or
// presses: of a few places along the top and bottom edges and down the
// sides, the first one that covers none of the screen's elements, else the
// one that covers the least of them. Backdrops that fill most of the screen
// do not count: a notice always lies over those.

#include "platform/ui/ui_layout.h"

namespace ts {

class NoticePlacement {
 public:
  // An element over more than this share of the screen is a backdrop.
  static constexpr float kBackdropShare = 0.4f;

  // A `width` x `height` box on a `screenWidth` x `screenHeight` screen laid
  // out as `layout`, `margin` pixels in from the edges.
  static Rect Place(const UiLayout& layout, float width, float height, int screenWidth,
                    int screenHeight, float margin);
  // How much of `box` the layout's elements cover, in square pixels.
  static float Covered(const UiLayout& layout, Rect box, int screenWidth, int screenHeight);
};

}  // namespace ts
