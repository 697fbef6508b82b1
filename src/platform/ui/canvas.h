#pragma once
// The root of an on-screen interface. Its children are laid out by UiRect in
// reference pixels, scaled to the window.

#include "platform/core/component.h"

namespace ts {

class Canvas : public Component {
 public:
  TS_COMPONENT(Canvas)

  float referenceWidth = 1280;
  float referenceHeight = 720;
  int sortOrder = 0;
  // How the reference size is scaled to the window: 0 follows the width, 1 the
  // height, between blends the two (so landscape and portrait both fit).
  float matchWidthOrHeight = 0.5f;
};

}  // namespace ts
