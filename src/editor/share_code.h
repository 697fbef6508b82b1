#pragma once
// A player's level as a short text to pass on: the layout file, compressed
// (zlib) and written in the letters an address can carry unchanged
// (URL-safe base64), behind a version mark. A code read back is checked
// before anything of it is used: its length, what it unpacks to, and the
// level it holds, exactly as a level file is (level_check.h).

#include <string>
#include <string_view>

#include "content/content_result.h"
#include "content/level_layout.h"

namespace ts {

struct ShareCode {
  // The longest code taken, and the most it may unpack to: far above any
  // level the editor makes, far below what would hurt a phone.
  static constexpr size_t kLongestCode = 32 * 1024;
  static constexpr size_t kLargestLevel = 256 * 1024;

  // The code of `layout` (its family, title, clock and every item).
  static std::string Of(const LevelLayout& layout);
  // The level a code holds, or one line saying what is wrong with the code.
  // Spaces and line breaks are ignored, and a whole address with
  // "#level=CODE" in it is taken for its code.
  static ContentResult<LevelLayout> Read(std::string_view code);
};

}  // namespace ts
