#pragma once
// Slides an on-screen element between two places as an animator's bool
// parameter says: the shown place while it is true, the tucked-away place
// while it is false. Moves on unscaled time, so it works while the game is
// paused; starts where its parameter puts it. An element other than its own
// object is hidden while it is all the way out, so nothing tucked away can
// be pressed.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/vector_math.h"
#include "platform/render/animator.h"

namespace ts {

class UiSlide : public Component {
 public:
  TS_COMPONENT(UiSlide)

  Handle<Animator> animator;
  Handle<SceneObject> target;  // the element moved; empty: this object
  std::string parameter;       // the bool that means "shown"
  Vec2 shownCentre{};          // centre of the element's rectangle, reference pixels
  Vec2 hiddenCentre{};
  float seconds = 0.25f;  // for the whole way

  bool Shown() const;
  // Where the element is now, between the two places: 0 hidden .. 1 shown.
  float Progress() const { return progress_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Place();
  SceneObject* Moved() const { return target ? target.Get() : &Object(); }
  float progress_ = 0;
};

}  // namespace ts
