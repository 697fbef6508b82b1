/*
 * Ranks two runs of a list and puts a level and a result into words. BetterRun compares the win
 * first, then the list's own measure, then the time taken; the two text functions only format what
 * the replay holds.
 */
#include "replay/replay.h"

#include <cmath>
#include <cstdio>

namespace ts {

std::string_view ThisMachine() {
#if defined(__wasm32__)
  return "wasm32";
#elif defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#else
  return "other";
#endif
}

namespace {

// -1, 0 or 1 as `a` is worse, as good or better when more is better.
template <class T>
int More(T a, T b) {
  return a > b ? 1 : a < b ? -1 : 0;
}

}  // namespace

// Strict: two equal runs are not better than each other, whichever comes first.
bool BetterRun(LevelListId list, const RunResult& a, const RunResult& b) {
  if (a.won != b.won) return a.won;
  if (!a.won) return false;  // a loss is never a best run
  int first = 0;
  switch (list) {
    case LevelListId::Car:
    case LevelListId::Bus:
    case LevelListId::Truck:
      // As the level's own best time: more minutes left, or as many and more seconds.
      first = More(a.minutes, b.minutes);
      // Seconds count only between equal minutes: 1:05 left beats 0:59.
      if (first == 0) first = More(a.clockSeconds, b.clockSeconds);
      break;
    case LevelListId::Jeep:
    case LevelListId::Pack2:
      first = More(a.stars, b.stars);
      break;
    case LevelListId::Course:
    case LevelListId::TruckCourse:
      first = More(a.health, b.health);
      break;
  }
  if (first != 0) return first > 0;
  return a.seconds < b.seconds;
}

std::string ReplayLevelName(const ReplayLevel& level) {
  std::string list = level.list;
  for (char& c : list)
    if (c == '_') c = ' ';
  // Needs a lower case first letter: "truck_course" becomes "Truck course". The two names below
  // are compared after this step, so they are spelled with a capital.
  if (!list.empty()) list[0] = static_cast<char>(list[0] - 'a' + 'A');
  if (list == "Pack2") list = "Timed pack";
  if (list == "Jeep") list = "Jeep pack";
  if (level.layout != level.level)
    return list + " random level (layout " + std::to_string(level.layout + 1) + ")";
  return list + " level " + std::to_string(level.level + 1);
}

std::string DescribeResult(const RunResult& r) {
  char line[160];
  if (r.clock) {
    // Rounded down, and never below zero: 9.8 shows as 09, -0.3 as 00.
    const int seconds = r.clockSeconds > 0 ? static_cast<int>(std::floor(r.clockSeconds)) : 0;
    std::snprintf(line, sizeof line, "%s, %02d:%02d left, %.2f s taken, %d hit%s",
                  r.won ? "won" : "lost", static_cast<int>(r.minutes), seconds, r.seconds, r.hits,
                  r.hits == 1 ? "" : "s");
  } else {
    std::snprintf(line, sizeof line, "%s, %.2f s taken, %d hit%s", r.won ? "won" : "lost",
                  r.seconds, r.hits, r.hits == 1 ? "" : "s");
  }
  return line;
}

}  // namespace ts
