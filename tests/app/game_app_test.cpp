// The program as a player or a script runs it: what reaches the terminal.

#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/core/scene_registry.h"
#include "support/program_run.h"
#include "support/source_assets.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Runs the game either inside this process, through RunGame with hand-filled options and string
// streams, or as a child process started from the built program, then checks the exit code and the
// text that came out. The fixture gives each test its own temporary folder, where Script writes
// play files and Headless puts the saved data, so tests share no progress. The log belongs to the
// whole process, so a test that counts its lines clears it first.
class GameAppTest : public ::testing::Test {
 protected:
  // The unnamed stream closes at the end of its statement, so the text is written out before the
  // path is returned.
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
  // Must stay declared before dir_, which is initialised from it: members are built in declaration
  // order.
  test::TempDir temp_;
  const fs::path dir_ = temp_.Path();
};

TEST_F(GameAppTest, TheGameLogReachesTheTerminalOnlyWithTheLogFlag) {
  // Standing in the bay logs "park correctly" every frame.
  std::string script = Script("park.play",
                              "set-int CarLevelID 2\nscene CarDay\nwait 0.5\n"
                              "place /Hatch 0 0 -12\nwait 1\nexpect-log \"park correctly\"\n");
  for (bool log : {false, true}) {
    // The log outlives a run. Without this, lines from the first pass could satisfy the count in
    // the second.
    Log::Clear();
    AppOptions o = Headless();
    o.playScript = script;
    o.log = log;
    std::ostringstream out, err;
    std::string terminal;
    int code;
    {
      // The block limits the capture to the run itself, and the text is read while the capture is
      // still alive.
      test::StderrCapture capture;
      code = RunGame(o, out, err);
      terminal = capture.Text();
    }
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(terminal.find("park correctly") != std::string::npos, log) << terminal;
    EXPECT_GT(Log::Count("park correctly"), 30u) << "the log itself keeps every line";
  }
}

TEST_F(GameAppTest, ListScenesPrintsEveryNameInBuildOrder) {
  AppOptions o;
  o.listScenes = true;
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(o, out, err), 0);
  SceneRegistry scenes;
  RegisterAllScenes(scenes, SourceContent());
  std::string want;
  for (const auto& e : scenes.Entries()) want += e.name + "\n";
  EXPECT_EQ(out.str(), want);
  // Two empty lists would also compare equal, so the count shows that the match above means
  // something.
  EXPECT_GT(scenes.Count(), 5);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(GameAppTest, ContentNamedButMissingStopsWithOneLine) {
  AppOptions o = Headless();
  o.frames = 1;
  o.assetsDir = (dir_ / "nowhere").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(o, out, err), 2);
  EXPECT_EQ(err.str(),
            "tightspot: --assets names " + o.assetsDir + ", which holds no catalogue.json\n");
}

// Runs `program` in `folder` with `args`, without TIGHTSPOT_ASSETS; returns
// the exit code and puts standard error in `errText`.
int RunElsewhere(const fs::path& program, const fs::path& folder,
                 const std::vector<std::string>& args, std::string& errText) {
  // Neither an inherited TIGHTSPOT_ASSETS nor the test's own working folder may lead the program
  // to its content, so the variable is dropped and the child runs in `folder`.
  const test::ProgramRun run =
      test::RunProgram(program.string(), args, folder / "run", {{}, {"TIGHTSPOT_ASSETS"}, folder});
  errText = run.err;
  return run.exitCode;
}

TEST_F(GameAppTest, AProgramMovedWithItsShareFolderFindsItsContent) {
  const char* bin = std::getenv("TIGHTSPOT_BIN");
  if (!bin) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest: the program to move";
  // The installed layout, somewhere the build never was: <prefix>/bin, <prefix>/share.
  fs::path prefix = fs::path(bin).parent_path() / ("moved_" + std::to_string(getpid()));
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share");
  fs::create_directories(dir_ / "elsewhere");
  std::error_code ec;
  // With an error code a failed link does not throw, and the program is copied instead.
  fs::create_hard_link(bin, prefix / "bin" / "tightspot", ec);
  if (ec) fs::copy_file(bin, prefix / "bin" / "tightspot");
  fs::copy(TIGHTSPOT_ASSETS_DIR, prefix / "share" / "tightspot", fs::copy_options::recursive);

  std::string err;
  const fs::path program = prefix / "bin" / "tightspot";
  const std::string data = (dir_ / "data").string();
  EXPECT_EQ(
      RunElsewhere(
          program, dir_ / "elsewhere",
          {"--log", "--headless", "--scene", "CarDay", "--frames", "3", "--data-dir", data}, err),
      0)
      << err;
  EXPECT_NE(err.find("content from " + (prefix / "share" / "tightspot").string() + "\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(RunElsewhere(program, dir_ / "elsewhere", {"--check-content"}, err), 0) << err;

  fs::remove_all(prefix / "share");
  // Without it, only a game installed on this machine could still be found.
  if (!IsAssetsDir(AssetsSearchPath({}).back())) {
    EXPECT_EQ(RunElsewhere(program, dir_ / "elsewhere", {"--headless", "--frames", "1"}, err), 2);
    EXPECT_NE(err.find("cannot find the game's content"), std::string::npos) << err;
    EXPECT_NE(err.find("--assets DIR"), std::string::npos) << err;
  }
  // This folder stands beside the built program, not inside temp_, so it has to be removed by
  // hand.
  fs::remove_all(prefix);
}

}  // namespace
}  // namespace ts
