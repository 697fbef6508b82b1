#pragma once
// Writes a level layout as the JSON a designer edits: one line per obstacle,
// gate or stop bar, numbers rounded to centimetres, fields in the order the
// reader documents them. Reading what it writes gives the same layout.

#include <string>

#include "content/level_layout.h"

namespace ts {

std::string WriteLevelLayout(const LevelLayout& layout);

}  // namespace ts
