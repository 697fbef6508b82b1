#pragma once
// Confetti over the screen when a level is won: two bursts of paper from the
// bottom corners that flutter down and are gone after a few seconds. It runs
// on unscaled time, so it flies while a win window holds the game still.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/vector_math.h"

namespace ts {

class Confetti : public Component {
 public:
  TS_COMPONENT(Confetti)

  // Hidden screen pieces, each with a UiRect and an Image, under a holder
  // that covers the screen; the scene makes them.
  std::vector<Handle<SceneObject>> pieces;
  float seconds = 4;

  void Burst();
  bool Flying() const { return left_ > 0; }

  void OnFrame() override;

 private:
  struct Flight {
    Vec2 at{}, velocity{};
    float width = 16, phase = 0, spin = 0;
  };
  float Random(float lo, float hi);
  void Place(size_t i);

  std::vector<Flight> flights_;
  float left_ = 0;
  unsigned seed_ = 12345;
};

}  // namespace ts
