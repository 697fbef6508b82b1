// My levels across runs of the game: a level made, proven, saved and won in
// one run of the program is listed in the next with the best time it kept,
// under a key of its own in the player's store.

#include "editor/my_levels_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "editor/level_check.h"
#include "editor/player_level.h"
#include "state/pref_keys.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The program run anew with `args`; its exit code, what it printed in `out`.
int RunProgram(const std::vector<std::string>& args, const fs::path& folder, std::string& out) {
  const test::ProgramRun run =
      test::RunProgram(args[0], {args.begin() + 1, args.end()}, folder / "run");
  out = run.out + run.err;
  return run.exitCode;
}

TEST(MyLevelsList, TheBestTimeOfARunIsListedInTheNextUnderAKeyOfItsOwn) {
  const char* bin = std::getenv("TIGHTSPOT_BIN");
  if (!bin) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest: the program to run";
  test::TempDir dir;
  const fs::path source = fs::path(TIGHTSPOT_ASSETS_DIR).parent_path();
  const std::string data = (dir.Path() / "data").string();
  std::string out;
  ASSERT_EQ(RunProgram({bin, "--headless", "--data-dir", data, "--play",
                        (source / "tests/playtests/editor_parking.play").string()},
                       dir.Path(), out),
            0)
      << out;

  auto level = LoadPlayerLevel(dir.Path() / "data/levels/corner_bay.json");
  ASSERT_TRUE(level) << level.error;
  const std::string key = MyLevelBestKey(PlayerLevel::Fingerprint(*level.value));
  const fs::path again = dir.Path() / "again.play";
  std::ofstream(again) << "scene \"My levels\"\nframes 2\n"
                       << "expect-text /Canvas/Row0/Title \"Corner bay\"\n"
                       << "expect-text /Canvas/Row0/Detail \"Car parking. Best 2.5 s\"\n"
                       << "expect-float " << key << " 2.5 0.05\n"
                       << "expect-int Cash 500\nexpect-missing CarMinutes0\n";
  EXPECT_EQ(RunProgram({bin, "--headless", "--data-dir", data, "--play", again.string()},
                       dir.Path(), out),
            0)
      << out;
}

}  // namespace
}  // namespace ts
