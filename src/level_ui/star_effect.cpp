/*
 * OnStart fixes the earned count, darkens all the stars and starts a routine that waits `interval`
 * before each one, the first included. Clamping to the number of handles keeps the routine's index
 * inside `stars`.
 */
#include "level_ui/star_effect.h"

#include <algorithm>

#include "level_ui/ui_manager.h"

namespace ts {

int StarEffect::Lit() const {
  return static_cast<int>(std::count_if(stars.begin(), stars.end(),
                                        [](const auto& s) { return s && s->ActiveSelf(); }));
}

void StarEffect::OnStart() {
  const UIManager* ui = UIManager::instance.Get();
  earned_ = std::clamp(ui ? ui->collisionvalue : 0, 0, static_cast<int>(stars.size()));
  for (auto& s : stars)
    if (s) s->SetActive(false);
  StartRoutine(LightStars());
}

Routine StarEffect::LightStars() {
  for (int i = 0; i < earned_; ++i) {
    co_await WaitSeconds{interval};
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->SetActive(true);
  }
}

}  // namespace ts
