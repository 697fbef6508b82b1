#pragma once
// The result windows of a timed pack-2 level ("Day_Car"): once one of them
// is open the level's clocks stop and time stands, so a won level cannot time
// out behind its window; their buttons play the next level, the same one
// again, or go back to the level board or the main menu, with time and sound
// running again.

#include <vector>

#include "level/timer.h"
#include "level/timer_counter_rcc.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class DayCarMenu : public Component {
 public:
  TS_COMPONENT(DayCarMenu)

  Handle<TimerCounterRCC> clock;
  Handle<Timer> elapsed;                     // the time taken, which stops with the clock
  std::vector<Handle<SceneObject>> windows;  // the finish and failure windows
  Handle<SceneObject> nextButton;            // the finish window's Next
  Handle<Label> LoadingText;
  int levelCount = 20;  // pack-2 levels, 0 to levelCount - 1

  // Whether "2Level" + 1 is a pack-2 level.
  bool HasNextLevel() const;

  void Retry();
  void Next();
  void Levels();
  void MainMenu();

  // Before the clock's: a window opened in this frame's physics stops it
  // before it can time out.
  void OnFrame() override;

 private:
  void Leave(const char* scene);
  bool open_ = false;
};

}  // namespace ts
