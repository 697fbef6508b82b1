#pragma once
// What the player does on the world itself, outside every on-screen control
// (the level editor's top view): each pointer going down, moving and
// letting go, and the mouse wheel, in window pixels (0,0 bottom-left). The
// window hands each of them to every active WorldPointers of the scene; the
// component that works the world binds `onPointer`.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

struct WorldPointer {
  enum class Phase { Down, Move, Up, Wheel };
  Phase phase = Phase::Down;
  long long id = -1;  // the mouse is -1, fingers their own ids
  Vec2 pixel;
  float wheel = 0;  // notches, away from the player positive
};

class WorldPointers : public Component {
 public:
  TS_COMPONENT(WorldPointers)

  std::function<void(const WorldPointer&)> onPointer;

  void Hand(const WorldPointer& pointer) {
    if (onPointer && IsActiveAndEnabled()) onPointer(pointer);
  }
};

}  // namespace ts
