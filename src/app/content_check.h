#pragma once
// `tightspot --check-content`: reads every content file, checks the level
// lists as a whole (their lengths, no two layouts of a list alike, a
// difficulty that does not fall back, a way the bot can find through every
// level) and builds every scene headless, printing one line per problem.

#include <ostream>
#include <string>

namespace ts {

struct ContentCheckOptions {
  // Not empty: the bot also drives every level with every vehicle of its
  // family, and the table of levels is written to this file.
  std::string reportFile;
};

// Returns the number of problems found (0: all content is sound).
int CheckContent(std::ostream& out, const ContentCheckOptions& options = {});

}  // namespace ts
