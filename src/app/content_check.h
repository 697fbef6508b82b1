#pragma once
// `tightspot --check-content`: reads every content file, checks the level
// lists as a whole (their lengths, no two layouts of a list alike, a
// difficulty that does not fall back, a way the bot can find through every
// level) and builds every scene headless, printing one line per problem.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace ts {

class GameContent;

struct ContentCheckOptions {
  // Not empty: the bot also drives every level with every vehicle of its
  // family, and the table of levels is written to this file.
  std::string reportFile;
};

// Checks `content`, read from `assets` (whose levels folder is looked through
// for layouts no list names); returns the number of problems found (0: all
// content is sound).
int CheckContent(const std::filesystem::path& assets, std::shared_ptr<const GameContent> content,
                 std::ostream& out, const ContentCheckOptions& options = {});

}  // namespace ts
