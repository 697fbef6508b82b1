#pragma once
// Level numbers come from the preference store, and whatever edits the file
// can put any int there: the win's "level + 1" after the largest int would
// overflow. The next level is therefore taken through this one helper.

#include <string_view>

namespace ts {

// `level` + 1. The largest int has no next level: it stays as it is, and one
// log line names `from` (the key or field the number came from).
int NextLevel(int level, std::string_view from);

}  // namespace ts
