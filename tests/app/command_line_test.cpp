// The command line: what a user can type, and what bad input gets.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ts {
namespace {

struct Parsed {
  ParseResult result;
  std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tightspot");
  std::ostringstream out, err;
  Parsed p{ParseCommandLine(args, out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, BadInputGetsOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--frames", "-1"},
      {"--frames", "many"},
      {"--resolution", "big"},
      {"--resolution", "0x720"},
      {"--resolution", "99999x720"},
      {"--play", "/no/such/file.play"},
      {"--fullscreen", "--windowed"},
      {"--scene"},
  };
  for (const auto& args : bad) {
    Parsed p = Parse(args);
    EXPECT_FALSE(p.result.options) << args[0];
    EXPECT_EQ(p.result.exitCode, 2) << args[0];
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  }
}

TEST(CommandLine, HelpAndVersionExitZero) {
  Parsed help = Parse({"--help"});
  EXPECT_FALSE(help.result.options);
  EXPECT_EQ(help.result.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  Parsed version = Parse({"--version"});
  EXPECT_EQ(version.result.exitCode, 0);
  EXPECT_EQ(version.out.rfind("tightspot ", 0), 0u);
}

TEST(CommandLine, ReadsEveryOption) {
  Parsed p = Parse({"--headless", "--scene", "CarDay", "--frames", "30", "--data-dir", "/tmp/x",
                    "--resolution", "1920x1080", "--seed", "7", "--log"});
  ASSERT_TRUE(p.result.options);
  const AppOptions& o = *p.result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "CarDay");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.log);
  EXPECT_FALSE(Parse({}).result.options->log) << "the game's log stays off the terminal";
  EXPECT_TRUE(Parse({"--dump"}).result.options->headless);  // a dump never needs a window
}

}  // namespace
}  // namespace ts
