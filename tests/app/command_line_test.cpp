// The command line: what a user can type, and what bad input gets.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace ts {
namespace {

// Feeds ParseCommandLine lists of words and checks what comes back: options that may be absent, an
// exit code, and the text written to two string streams. Parse does the run and packs all of this
// into one Parsed value, which the tests then take apart. Refused input leaves the options empty
// with exit code 2, help leaves them empty with exit code 0, and accepted input fills them, so
// they may be read through only after a successful parse.
struct Parsed {
  ParseResult result;
  std::string out, err;
};

// The list is taken by value so that the program name can go in front, where a real command line
// has it. Callers pass just the words a user types after it.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tightspot");
  std::ostringstream out, err;
  Parsed p{ParseCommandLine(args, out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

// Each row pairs a command line with a piece of the message it must get. Several rows sit one step
// outside a range: 18446744073709551616 is one more than the largest 64-bit unsigned value, and 15
// and 1025 lie either side of the icon's 16 to 1024.
TEST(CommandLine, BadInputGetsOneLineAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;  // part of the line
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "-1"},
       "--frames wants a whole number of frames from 0 to 2147483647, not '-1'"},
      {{"--frames", "many"}, "not 'many'"},
      {{"--frames", "99999999999"}, "not '99999999999'"},
      {{"--seed", "-1"}, "--seed wants a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--seed", "18446744073709551616"}, "--seed wants"},
      {{"--resolution", "big"}, "--resolution wants WIDTHxHEIGHT"},
      {{"--resolution", "0x720"}, "--resolution wants"},
      {{"--resolution", "99999x720"}, "--resolution wants"},
      {{"--play", "/no/such/file.play"}, "'/no/such/file.play' is none"},
      {{"--fullscreen", "--windowed"}, "--windowed"},
      {{"--scene"}, "--scene"},
      // An empty word would silently mean the default.
      {{"--data-dir", ""}, "--data-dir wants a folder, not an empty word"},
      {{"--assets", ""}, "--assets wants a folder, not an empty word"},
      {{"--scene", ""}, "--scene wants a scene name, not an empty word"},
      {{"--screenshot", ""}, "--screenshot wants a file"},
      {{"--play", ""}, "--play wants a file"},
      {{"--frames", ""},
       "--frames wants a whole number of frames from 0 to 2147483647, not an "
       "empty word"},
      {{"--seed", ""},
       "--seed wants a whole number from 0 to 18446744073709551615, not an empty "
       "word"},
      {{"--resolution", ""},
       "--resolution wants WIDTHxHEIGHT, for example 1280x720, not an empty "
       "word"},
      {{"--write-icon", ""}, "--write-icon wants a file, not an empty word"},
      // A screenshot needs the window: headless it would exit 0 with no file.
      {{"--headless", "--screenshot", "x.png"}, "--screenshot draws in a window"},
      {{"--dump", "--screenshot", "x.png"}, "--screenshot draws in a window"},
      {{"--list-scenes", "--screenshot", "x.png"}, "--screenshot draws in a window"},
      // The table of levels comes from the content check's run.
      {{"--report", "levels.md"}, "--report writes the table of levels of --check-content"},
      {{"--check-content", "--report", ""}, "--report wants a file"},
      {{"--level-map", "car", "three", "x.png"}, "--level-map wants LIST INDEX FILE"},
      {{"--level-map", "car", "-1", "x.png"}, "--level-map wants LIST INDEX FILE"},
      {{"--level-map", "car", "3", ""}, "--level-map wants LIST INDEX FILE"},
      {{"--level-map", "car", "3"}, "--level-map"},
      {{"--icon-size", "192"}, "--icon-size and --maskable shape the icon of --write-icon"},
      {{"--maskable"}, "give it too"},
      {{"--write-icon", "i.png", "--icon-size", "15"},
       "--icon-size wants a whole number of pixels from 16 to 1024, not '15'"},
      {{"--write-icon", "i.png", "--icon-size", "1025"}, "not '1025'"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    // Names the failing row by its first two words. Every row needs at least one, since args[0] is
    // read unchecked; the second may be absent, as in the --maskable row.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    EXPECT_FALSE(p.result.options);
    EXPECT_EQ(p.result.exitCode, 2);
    // Exactly one newline: a second complaint or a usage text on further lines would fail here.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    EXPECT_LT(p.err.size(), 200u) << "one readable line: " << p.err;
  }
}

// Frames are tried at both ends of their range and the seed at its top, right beside the refused
// -1 and the seed one higher.
TEST(CommandLine, EdgesOfTheNumbersAreTaken) {
  Parsed p = Parse({"--frames", "0", "--seed", "18446744073709551615"});
  ASSERT_TRUE(p.result.options) << p.err;
  EXPECT_EQ(p.result.options->frames, 0);
  EXPECT_EQ(p.result.options->seed, 18446744073709551615ull);
  EXPECT_EQ(Parse({"--frames", "2147483647"}).result.options->frames, 2147483647);
  // Without --frames the value is -1, which the option itself refuses, so it cannot be confused
  // with a count the user typed.
  EXPECT_EQ(Parse({}).result.options->frames, -1) << "until quit";
}

TEST(CommandLine, HelpAndVersionExitZero) {
  Parsed help = Parse({"--help"});
  EXPECT_FALSE(help.result.options);
  EXPECT_EQ(help.result.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  Parsed version = Parse({"--version"});
  EXPECT_EQ(version.result.exitCode, 0);
  // A backward search from position 0 can match only at the start, so the text must begin with the
  // program name and a space.
  EXPECT_EQ(version.out.rfind("tightspot ", 0), 0u);
}

TEST(CommandLine, ReadsEveryOption) {
  Parsed p = Parse({"--headless", "--scene", "CarDay", "--frames", "30", "--data-dir", "/tmp/x",
                    "--resolution", "1920x1080", "--seed", "7", "--log", "--assets", "/opt/ts",
                    "--list-scenes"});
  ASSERT_TRUE(p.result.options);
  // Refers into p, so p must outlive it. The assertion above comes first because reading through
  // an empty optional is undefined.
  const AppOptions& o = *p.result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "CarDay");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.log);
  EXPECT_EQ(o.assetsDir, "/opt/ts");
  EXPECT_TRUE(o.listScenes);
  EXPECT_FALSE(Parse({}).result.options->log) << "the game's log stays off the terminal";
  EXPECT_TRUE(Parse({"--dump"}).result.options->headless);  // a dump never needs a window

  Parsed levels = Parse({"--check-content", "--report", "docs/levels.md"});
  ASSERT_TRUE(levels.result.options) << levels.err;
  EXPECT_EQ(levels.result.options->report, "docs/levels.md");
  // One option takes three words: the middle one must become the number 12 while the other two
  // stay text.
  Parsed map = Parse({"--level-map", "bus", "12", "bus_12.png"});
  ASSERT_TRUE(map.result.options) << map.err;
  EXPECT_EQ(map.result.options->mapList, "bus");
  EXPECT_EQ(map.result.options->mapLevel, 12);
  EXPECT_EQ(map.result.options->mapFile, "bus_12.png");
  Parsed icon = Parse({"--write-icon", "i.png", "--icon-size", "512", "--maskable"});
  ASSERT_TRUE(icon.result.options) << icon.err;
  EXPECT_EQ(icon.result.options->iconSize, 512);
  EXPECT_TRUE(icon.result.options->maskableIcon);
  EXPECT_EQ(Parse({"--write-icon", "i.png"}).result.options->iconSize, 256);
}

}  // namespace
}  // namespace ts
