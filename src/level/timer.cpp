/*
 * Recomputes the whole reading each frame from the start time OnStart stores, rather than adding
 * up frame times, so no rounding error builds up.
 */
#include "level/timer.h"

#include <cmath>
#include <string>

#include "platform/core/clock.h"

namespace ts {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void Timer::OnStart() { starttime = Time().Now(); }

void Timer::OnFrame() {
  timecount = static_cast<float>(Time().Now() - starttime);
  const float t = timecount;
  minutes = static_cast<int>(std::floor(t / 60));
  seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  // 75.5 s make 7550 hundredths; 50 remain, shown as 01 : 15 : 50.
  fraction = static_cast<int>(std::floor(std::fmod(t * 100, 100.0f)));
  if (timerLabel)
    timerLabel->text =
        TwoDigits(minutes) + " : " + TwoDigits(seconds) + " : " + TwoDigits(fraction);
}

}  // namespace ts
