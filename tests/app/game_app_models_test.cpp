// A model the game cannot use, as a player meets it: one line naming the file
// as the game starts, shown once however many scenes draw the vehicle, and the
// vehicle there all the same in its built-in shape.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "platform/core/log.h"
#include "support/source_assets.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

TEST(GameAppModels, ADamagedModelIsNamedOnceAndItsVehicleDrawnWithTheBuiltInShape) {
  test::TempDir temp;
  const fs::path assets = temp.Path() / "assets", from = SourceAssetsDir();
  fs::create_directories(assets);
  fs::copy_file(from / "catalogue.json", assets / "catalogue.json");
  fs::create_directory_symlink(from / "levels", assets / "levels");
  fs::copy(from / "models", assets / "models");
  const fs::path saloon = assets / "models" / "saloon.glb";
  std::ofstream(saloon, std::ios::trunc) << "not a model";
  const fs::path script = temp.Path() / "saloon.play";
  std::ofstream(script) << "set-int FirstRun 3\nset-int CarLevelNum 1\nset-int CarID 1\n"
                           "scene CarSelect\nframes 2\nclick \"/Canvas/LevelSelectMenu/Level 0\"\n"
                           "frames 2\nexpect-active /Saloon/Cabin true\nscene Garage\nframes 2\n"
                           "expect-active /Saloon/Cabin true\n";
  AppOptions o;
  o.headless = true;
  o.dataDir = (temp.Path() / "data").string();
  o.assetsDir = assets.string();
  o.playScript = script.string();
  Log::Clear();
  std::ostringstream out, err;
  int code;
  std::string terminal;
  {
    test::StderrCapture capture;
    code = RunGame(o, out, err);
    terminal = capture.Text();
  }
  EXPECT_EQ(code, 0) << out.str() << err.str();
  const std::string line = saloon.string() + ": is not a glTF binary model";
  size_t shown = 0;
  for (const std::string& l : Log::Lines()) shown += l.rfind(line, 0) == 0;
  EXPECT_EQ(shown, 1u);
  EXPECT_NE(terminal.find(line), std::string::npos) << terminal;
}

}  // namespace
}  // namespace ts
