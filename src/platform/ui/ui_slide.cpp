/*
 * Moves a 0..1 progress towards the animator's bool each frame and places the rectangle by it,
 * changing only its offsets.
 */
#include "platform/ui/ui_slide.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace ts {

bool UiSlide::Shown() const { return animator && animator->GetBool(parameter); }

void UiSlide::OnStart() {
  progress_ = Shown() ? 1.0f : 0.0f;
  Place();
}

void UiSlide::OnFrame() {
  const float goal = Shown() ? 1.0f : 0.0f;
  // Exact comparison works because the clamped step below lands on the goal itself.
  if (progress_ == goal) return;
  // At 0.25 seconds, a 0.05 second frame steps 0.2; zero or negative seconds jump at once.
  const float step = seconds > 0 ? Time().UnscaledDelta() / seconds : 1.0f;
  progress_ =
      goal > progress_ ? std::min(goal, progress_ + step) : std::max(goal, progress_ - step);
  Place();
}

void UiSlide::Place() {
  SceneObject* moved = Moved();
  if (!moved) return;
  if (moved != &Object()) moved->SetActive(progress_ > 0);
  UiRect* rect = moved->GetComponent<UiRect>();
  if (!rect) return;
  const Vec2 size = rect->offsetMax - rect->offsetMin;
  const Vec2 centre = hiddenCentre + (shownCentre - hiddenCentre) * progress_;
  rect->offsetMin = centre - size * 0.5f;
  rect->offsetMax = centre + size * 0.5f;
}

}  // namespace ts
