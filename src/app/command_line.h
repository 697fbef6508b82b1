#pragma once
// The program's command line.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ts {

struct AppOptions {
  bool headless = false;
  std::string scene;       // empty: the first scene of the build order
  int frames = -1;         // headless: frames to run; -1: until quit
  std::string dataDir;     // empty: the default data folder
  std::string playScript;  // --play FILE
  std::string replayFile;  // --replay FILE
  bool dump = false;
  bool log = false;  // echo the game's whole log to standard error
  bool checkContent = false;
  std::string report;  // --report FILE: with --check-content, the table of every level
  // --level-map LIST INDEX FILE: a top view of one level as a PNG.
  std::string mapList, mapFile;
  int mapLevel = -1;
  // A player's level: --check-level FILE proves it with the bot,
  // --level-code FILE prints its share code, --level-from-code CODE OUT
  // writes the level a code holds.
  std::string checkLevel, levelCode, levelFromCode, levelFromCodeOut;
  std::string openLevel;  // --open-level CODE: the editor opens with it
  bool listScenes = false;
  std::string assetsDir;      // --assets DIR; empty: found by itself
  std::string writeIcon;      // --write-icon FILE
  int iconSize = 256;         // --icon-size N
  bool maskableIcon = false;  // --maskable
  std::string screenshot;     // --screenshot FILE
  bool fullscreen = false;
  int width = 0, height = 0;  // --resolution WxH; 0: remembered or default
  unsigned long long seed = 0;
};

struct ParseResult {
  std::optional<AppOptions> options;  // empty: exit with `exitCode`
  int exitCode = 0;
};

// Prints help, the version, or one line about bad input to `out`/`err`.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);

}  // namespace ts
