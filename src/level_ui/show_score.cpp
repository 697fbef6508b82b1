/*
 * On waking, it pays through `Score::instance` and prints the coins returned; without a Score
 * nothing is paid.
 */
#include "level_ui/show_score.h"

#include <string>

#include "level_ui/collide_effect.h"
#include "level_ui/score.h"

namespace ts {

void ShowScore::OnWake() {
  Score* score = Score::instance.Get();
  if (!score) return;
  x = score->CoinCal(CollideEffect::TotalCollision);
  if (ScoreText) ScoreText->text = std::to_string(x);
}

}  // namespace ts
