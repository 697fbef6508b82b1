// The command line's forms for a player's level, run as the player types
// them: a file becomes a code and the code the same file again; --check-level
// says winnable (0), not (1) or a bad file (2); every bad input is one line
// and writes nothing.

#include "app/level_tools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/game_app.h"
#include "content/game_content.h"
#include "content/layout_writer.h"
#include "editor/level_check.h"
#include "platform/core/log.h"
#include "support/source_assets.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Runs the command line in-process: words go through the parser and, if it accepts them, into the
// game's entry point, and the exit code and both streams come back for the checks. Each test works
// in its own temporary folder with level files made from one known bus level. The round trip feeds
// the output of one command to the next, so its steps depend on their order. The other tests judge
// a run by its code, its text and the files left behind.
struct Ran {
  int code = 0;
  std::string out, err;
};

// The program name goes in front and the assets folder behind, so a case holds only the words
// under test. A command one word short is therefore followed by --assets, not by the end of the
// list. If the parser gives no options, the game does not run and the parser's exit code is the
// result.
Ran Tightspot(std::vector<std::string> args) {
  Log::SetEcho(false);
  args.insert(args.begin(), "tightspot");
  args.push_back("--assets");
  args.push_back(SourceAssetsDir().string());
  std::ostringstream out, err;
  Ran r;
  ParseResult parsed = ParseCommandLine(args, out, err);
  r.code = parsed.options ? RunGame(*parsed.options, out, err) : parsed.exitCode;
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The stream is a temporary that ends with its statement, so the file is closed before the path is
// handed to a command that reads it.
std::string Written(const LevelLayout& layout, const fs::path& file) {
  std::ofstream(file) << WriteLevelLayout(layout);
  return file.string();
}

// Returns a fresh copy on each call, so a test may add obstacles without changing the content or
// another test's level. The content must hold bus_03, since the result is dereferenced at once.
LevelLayout BusLevel() {
  LevelLayout l = *SourceContent()->Layout("bus_03");
  l.family = VehicleType::Bus;
  return l;
}

TEST(LevelTools, AFileBecomesACodeAndTheCodeTheSameFile) {
  test::TempDir dir;
  const std::string file = Written(BusLevel(), dir.Path() / "mine.json");
  const Ran code = Tightspot({"--level-code", file});
  ASSERT_EQ(code.code, 0) << code.err;
  // The line end is checked before it is cut off, so the text passed back as an argument is the
  // code alone.
  ASSERT_EQ(code.out.back(), '\n');
  const std::string text = code.out.substr(0, code.out.size() - 1);
  const fs::path back = dir.Path() / "back.json";
  const Ran written = Tightspot({"--level-from-code", text, back.string()});
  ASSERT_EQ(written.code, 0) << written.err;
  auto read = LoadPlayerLevel(back);
  ASSERT_TRUE(read) << read.error;
  // Both sides are compared as written text, which covers whatever the writer puts in a file
  // without a field-by-field comparison.
  EXPECT_EQ(WriteLevelLayout(*read.value), WriteLevelLayout(BusLevel()));
  EXPECT_EQ(Tightspot({"--level-code", back.string()}).out, code.out) << "the same code again";
}

TEST(LevelTools, EachBadInputIsOneLineAndWritesNothing) {
  test::TempDir dir;
  const std::string good =
      Tightspot({"--level-code", Written(BusLevel(), dir.Path() / "g.json")}).out;
  const std::string code = good.substr(0, good.size() - 1);
  std::ofstream(dir.Path() / "broken.json") << "{\"title\": ";
  // The cases with a valid output folder share this path and none may create it, so one check
  // after each run is enough.
  const fs::path out = dir.Path() / "out.json";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int exit;
    std::string says;
  } cases[] = {
      {"no such file",
       {"--level-code", (dir.Path() / "none.json").string()},
       2,
       "tightspot: " + (dir.Path() / "none.json").string() + ": /: cannot be read"},
      {"a broken file",
       {"--level-code", (dir.Path() / "broken.json").string()},
       2,
       "tightspot: " + (dir.Path() / "broken.json").string() + ": /: not valid JSON"},
      {"a bad code",
       {"--level-from-code", "1abc$", out.string()},
       2,
       "tightspot: level code: holds a letter"},
      {"a code cut short",
       {"--level-from-code", code.substr(0, code.size() / 2), out.string()},
       2,
       "tightspot: level code: damaged"},
      {"no folder to write in",
       {"--level-from-code", code, (dir.Path() / "no/out.json").string()},
       1,
       "tightspot: cannot write"},
      {"a bad file to check",
       {"--check-level", (dir.Path() / "broken.json").string()},
       2,
       "tightspot: " + (dir.Path() / "broken.json").string() + ": /: not valid JSON"},
      {"one word short", {"--level-from-code", code}, 2, "tightspot: --level-from-code"},
  };
  for (const auto& c : cases) {
    const Ran r = Tightspot(c.args);
    EXPECT_EQ(r.code, c.exit) << c.what << ": " << r.err;
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the expected words, not merely contain them.
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.what;
    // The case that writes to no/out.json must fail without making the missing folder.
    EXPECT_FALSE(fs::exists(dir.Path() / "no")) << c.what;
  }
  // Only g.json and broken.json were put here, which makes 2; a temporary file left by a failed
  // write would make it 3.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2) << "nothing half-written beside the files";
}

TEST(LevelTools, CheckLevelSaysWinnableOrNotWithTheRatingAndTheBotsTime) {
  test::TempDir dir;
  const Ran winnable = Tightspot({"--check-level", Written(BusLevel(), dir.Path() / "w.json")});
  EXPECT_EQ(winnable.code, 0) << winnable.out << winnable.err;
  EXPECT_NE(winnable.out.find(": winnable, rating "), std::string::npos) << winnable.out;
  EXPECT_NE(winnable.out.find("the bot's time "), std::string::npos) << winnable.out;

  // The wall takes the position and heading of the place itself, so it stands where the vehicle
  // has to stop and the level cannot be won.
  LevelLayout walled = BusLevel();
  Obstacle wall;
  wall.kind = ObstacleKind::Wall;
  wall.pose = {walled.place.pose.position, walled.place.pose.yaw};
  wall.size = {12, 2, 0.4f};
  walled.obstacles.push_back(wall);
  const Ran blocked = Tightspot({"--check-level", Written(walled, dir.Path() / "b.json")});
  // A level that cannot be won is still an answer: exit code 1 with the verdict on the output
  // stream, unlike the 2 of a file that cannot be read.
  EXPECT_EQ(blocked.code, 1) << blocked.out << blocked.err;
  EXPECT_NE(blocked.out.find(": not winnable, rating "), std::string::npos) << blocked.out;
}

}  // namespace
}  // namespace ts
