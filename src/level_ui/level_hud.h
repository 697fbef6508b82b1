#pragma once
// What a level says about itself as it starts: its number and title on a
// banner for a few seconds, and in the first levels of each list a short hint
// of what to do, which stays a little longer. The level shown is the one of
// `levels` whose root is active once the level set-up has shown it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class LevelHud : public Component {
 public:
  TS_COMPONENT(LevelHud)

  struct Level {
    Handle<SceneObject> root;  // the level's layout, shown by the level set-up
    std::string name;          // "Level 3"
    std::string title;         // the layout's title
    std::string hint;          // empty: none
  };
  std::vector<Level> levels;
  // Said instead of the level's own name (the random level of a list).
  std::string nameOverride;
  Handle<SceneObject> banner;
  Handle<Label> bannerName;
  Handle<Label> bannerTitle;
  Handle<SceneObject> hint;
  Handle<Label> hintText;
  float bannerSeconds = 3.5f;
  float hintSeconds = 9;

  // The level it announced, or -1 before one was shown.
  int Announced() const { return announced_; }

  void OnFrame() override;

 private:
  int announced_ = -1;
  double shownAt_ = 0;
};

}  // namespace ts
