/*
 * Tests the limit before adding, because signed overflow is undefined; one below the largest int
 * still advances, the largest itself doesn't.
 */
#include "state/level_number.h"

#include <limits>
#include <string>

#include "platform/core/log.h"

namespace ts {

int NextLevel(int level, std::string_view from) {
  if (level < std::numeric_limits<int>::max()) return level + 1;
  Log::Write(std::string(from) + " " + std::to_string(level) + " has no next level; kept at " +
             std::to_string(level));
  return level;
}

}  // namespace ts
