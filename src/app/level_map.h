#pragma once
// `tightspot --level-map LIST INDEX FILE`: a level seen from straight above,
// for designers. The ground, the obstacles in their colours, the place (or
// the finish line) in white, the gates in blue and the stop bars in yellow,
// the start as a green arrow, the bot's planned route in cyan (dashed where
// it backs up) and the way its first vehicle actually drove in red.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bot/ground_point.h"
#include "bot/level_plan.h"
#include "content/level_layout.h"

namespace ts {

class GameContent;

class LevelMap {
 public:
  static constexpr int kSize = 480;  // pixels along the longer side

  // The picture as 8-bit RGBA rows, top first; `width` and `height` set.
  static std::vector<uint8_t> Draw(const LevelLayout& layout, const bot::LevelPlan& plan,
                                   const std::vector<bot::Point>& driven, int& width, int& height);
};

// Plans and drives the level, draws it and writes the PNG; 0 when written,
// else 1 or 2 with one line on `err`.
int WriteLevelMap(std::shared_ptr<const GameContent> content, const std::string& list, int level,
                  const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace ts
