#pragma once
// The command-line forms for a player's own levels: `--level-code FILE`
// prints its share code, `--level-from-code CODE OUT` writes the level a
// code holds, and `--check-level FILE` checks it as the editor does (the
// content's rules, then the bot drives it). Each returns the exit code: 0
// done (or winnable), 1 not winnable (or OUT could not be written), 2 bad
// input, with one line on `err`.

#include <memory>
#include <ostream>
#include <string>

namespace ts {

class GameContent;

int PrintLevelCode(const std::string& file, std::ostream& out, std::ostream& err);
int WriteLevelFromCode(const std::string& code, const std::string& file, std::ostream& out,
                       std::ostream& err);
int CheckLevel(std::shared_ptr<const GameContent> content, const std::string& file,
               std::ostream& out, std::ostream& err);

}  // namespace ts
