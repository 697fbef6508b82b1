#include "level/timer_counter_rcc.h"

#include <algorithm>
#include <string>

#include "level/level_objects.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

// Whole seconds, truncated toward zero like the label shows them.
int Whole(float seconds) { return static_cast<int>(seconds); }

}  // namespace

void TimerCounterRCC::OnStart() {
  instance = this;
  const int level = Prefs().GetInt(pref_keys::kPack2Level);
  if (level >= 0 && static_cast<size_t>(level) < LevelTime.size()) {
    tempTime = LevelTime[static_cast<size_t>(level)];
  } else {
    // A level the table lacks gets the nearest one's limit rather than none.
    const int nearest = LevelTime.empty() ? -1 : std::clamp(level, 0, int(LevelTime.size()) - 1);
    tempTime = nearest < 0 ? 0 : LevelTime[static_cast<size_t>(nearest)];
    Log::Write("TimerCounterRCC: no LevelTime for 2Level " + std::to_string(level) + ", using " +
               std::to_string(tempTime) + " min");
  }
  sec = 10;
  Second = 0;
  mints = 0;
  one_Time = true;
  Missionfail = false;
}

void TimerCounterRCC::OnFrame() {
  const float d = Time().Delta();
  sec -= d;
  Second += d;
  if (tempTime == 0 && Whole(sec) == 0 && one_Time) {
    one_Time = false;
    Log::Write("Times UP");
    SetShown(Failed, true);
    // Nothing may go on driving behind the window: its Pause would let time
    // run again past the time-out.
    SetShown(Controls, false);
    Audio().SetListenerPaused(true);
    Time().SetScale(0);
  }
  if (Whole(sec) == 0 && tempTime >= 1) {
    tempTime -= 1;
    sec = 59;
  }
  if (TimeText)
    TimeText->text = "0" + std::to_string(tempTime) + (Whole(sec) > 9 ? " : " : " : 0") +
                     std::to_string(Whole(sec));
  if (Whole(Second) == 59) {
    mints += 1;
    Second = 0;
  }
}

}  // namespace ts
