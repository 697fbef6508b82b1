#pragma once
// Scrolls the texture of a background image sideways on the game clock.

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

class Parallax : public Component {
 public:
  TS_COMPONENT(Parallax)

  float speed = 0.5f;  // texture widths per second
  float start = 0;
  Vec2 offset{};

  void OnFrame() override;
};

}  // namespace ts
