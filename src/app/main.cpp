// tightspot: the game's program. Opens a window at the first scene of the
// build order, or runs the same frame loop headless for tests and tools.

#include <csignal>
#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  ts::ParseResult parsed = ts::ParseCommandLine(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  return ts::RunGame(*parsed.options, std::cout, std::cerr);
}
