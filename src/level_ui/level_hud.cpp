/*
 * Announces the first level whose root is active, then hides its banner and hint as each one's
 * time runs out. announced_ is negative until that level is found, which keeps the search going
 * every frame and makes the announcement happen once.
 */
#include "level_ui/level_hud.h"

#include "platform/core/clock.h"

namespace ts {

namespace {

// Skips calls that would change nothing, since OnFrame repeats its request every frame.
void Show(const Handle<SceneObject>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void LevelHud::OnFrame() {
  if (announced_ < 0) {
    for (size_t i = 0; i < levels.size(); ++i) {
      const SceneObject* root = levels[i].root.Get();
      if (!root || !root->ActiveInHierarchy()) continue;
      const Level& l = levels[i];
      announced_ = static_cast<int>(i);
      shownAt_ = Time().Now();
      if (bannerName) bannerName->text = nameOverride.empty() ? l.name : nameOverride;
      if (bannerTitle) bannerTitle->text = l.title;
      if (hintText) hintText->text = l.hint;
      Show(banner, true);
      Show(hint, !l.hint.empty());
      break;
    }
    return;
  }
  // On game time: a paused level keeps them up until it goes on.
  const double shown = Time().Now() - shownAt_;
  if (shown >= bannerSeconds) Show(banner, false);
  if (shown >= hintSeconds) Show(hint, false);
}

}  // namespace ts
