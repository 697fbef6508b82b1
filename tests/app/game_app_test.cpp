// The program as a player or a script runs it: what reaches the terminal.

#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "support/stderr_capture.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tightspot_game_app_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Log::SetEcho(false);
    fs::remove_all(dir_);
  }
  std::string Script(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    o.dataDir = (dir_ / "data").string();
    return o;
  }
  fs::path dir_;
};

TEST_F(GameAppTest, TheGameLogReachesTheTerminalOnlyWithTheLogFlag) {
  // Standing in the bay logs "park correctly" every frame.
  std::string script = Script("park.play",
                              "set-int CarLevelID 3\nscene CarDay\nwait 0.5\n"
                              "place /Hatch 0 0 -12\nwait 1\nexpect-log \"park correctly\"\n");
  for (bool log : {false, true}) {
    Log::Clear();
    AppOptions o = Headless();
    o.playScript = script;
    o.log = log;
    std::ostringstream out, err;
    std::string terminal;
    int code;
    {
      test::StderrCapture capture;
      code = RunGame(o, out, err);
      terminal = capture.Text();
    }
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(terminal.find("park correctly") != std::string::npos, log) << terminal;
    EXPECT_GT(Log::Count("park correctly"), 30u) << "the log itself keeps every line";
  }
}

}  // namespace
}  // namespace ts
