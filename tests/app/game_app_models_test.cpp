// A model the game cannot use, as a player meets it: one line naming the file
// as the game starts, shown once however many scenes draw the vehicle, and the
// vehicle there all the same in its built-in shape; and as a designer meets it:
// --check-content names it, and a model file no vehicle uses yet too.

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

// The shipped content in `dir`, its models a copy that a test may damage.
fs::path CopyOfTheContent(const fs::path& dir) {
  const fs::path assets = dir / "assets", from = SourceAssetsDir();
  fs::create_directories(assets);
  fs::copy_file(from / "catalogue.json", assets / "catalogue.json");
  fs::create_directory_symlink(from / "levels", assets / "levels");
  fs::copy(from / "models", assets / "models");
  return assets;
}

TEST(GameAppModels, ADamagedModelIsNamedOnceAndItsVehicleDrawnWithTheBuiltInShape) {
  test::TempDir temp;
  const fs::path assets = CopyOfTheContent(temp.Path());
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

TEST(GameAppModels, CheckContentNamesEveryModelItCannotUse) {
  test::TempDir temp;
  const fs::path assets = CopyOfTheContent(temp.Path());
  fs::copy_file(assets / "models" / "pickup.glb", assets / "models" / "hatch.glb",
                fs::copy_options::overwrite_existing);
  std::ofstream(assets / "models" / "next_car.glb") << "glTF";
  AppOptions o;
  o.checkContent = true;
  o.assetsDir = assets.string();
  std::ostringstream out, err;
  EXPECT_EQ(RunGame(o, out, err), 1);
  EXPECT_NE(
      out.str().find((assets / "models" / "hatch.glb").string() + ": \"Wheel FL\" has a radius"),
      std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find((assets / "models" / "next_car.glb").string() +
                           ": is not a glTF binary model"),
            std::string::npos)
      << out.str();
  EXPECT_NE(err.str().find("2 content problems"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace ts
