#pragma once
// When two layouts of a list are one level twice. Each is seen from its own
// start (moved so that the start stands at the origin facing +z), and they
// are alike when, so seen:
//   - their places (or their finish lines) lie within 1.5 m and 10 degrees of
//     each other and differ by less than 0.3 m in width and in length, and
//     they are entered the same way (forwards, backwards, or alongside);
//   - they hold as many obstacles of each kind, and every obstacle of either
//     stands within 1 m of one of the same kind in the other;
//   - they have as many gates and stop bars, each within 1.5 m of one of the
//     other's.
// A layout played again with another clock is alike: the clock is no part of
// what makes a level its own.

#include "content/level_layout.h"

namespace ts {

bool LayoutsAlike(const LevelLayout& a, const LevelLayout& b);

}  // namespace ts
