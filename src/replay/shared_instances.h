#pragma once
// The game's shared instances and level numbers that outlive a scene (the
// statics its components publish when they wake or start), saved and put
// back: a scene played aside of a level publishes its own while it plays,
// and the level must find its own again once it is back. A static added to a
// component belongs here too.

#include "front_end/level_locking.h"
#include "front_end/ui.h"
#include "level/timer_counter_rcc.h"
#include "level_ui/collide_effect.h"
#include "level_ui/score.h"
#include "level_ui/ui_manager.h"
#include "state/sound_manager.h"
#include "vehicle/car_input.h"

namespace ts {

class SharedInstances {
 public:
  // What they hold now.
  static SharedInstances Saved();
  void Restore() const;

 private:
  Handle<CarInput> carInput_;
  Handle<SoundManager> sound_;
  Handle<UIManager> uiManager_;
  Handle<UI> ui_;
  Handle<Score> score_;
  Handle<CollideEffect> collideEffect_;
  Handle<TimerCounterRCC> timer_;
  Handle<LevelLocking> locking_;
  int totalCollision_ = 3;
  int levelno_ = 0;
  int lvl_ = 0;
  int vehicleno_ = 0;
  bool splashShowed_ = false;
};

}  // namespace ts
