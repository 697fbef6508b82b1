// A car level whose layout file is broken still opens on a level that can be
// played: a vehicle, its cameras and a way out, with one line saying so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/level_slots.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"
#include "support/stderr_capture.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

TEST(FamilyLevelSceneFallback, ABrokenLayoutShowsAnotherLevelWithOneLine) {
  const fs::path shipped = SourceAssetsDir();
  auto catalogue = LoadCatalogue(shipped / "catalogue.json");
  ASSERT_TRUE(catalogue) << catalogue.error;
  const std::string broken = catalogue.value->car.levels[SlotOf(catalogue.value->car, 3).layout];
  fs::path copy = fs::temp_directory_path() / ("tightspot_fallback_" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::copy(shipped, copy, fs::copy_options::recursive);
  std::ofstream(LevelFile(copy, broken), std::ios::trunc) << "{ not json";

  Log::Clear();
  Engine engine;
  RegisterGameScenes(engine.Scenes(), std::make_shared<const GameContent>(GameContent::Load(copy)));
  engine.Prefs().SetInt("CarLevelID", 3);
  {
    test::StderrCapture err;  // the content fault is a notice for the player
    ASSERT_TRUE(engine.LoadSceneNow(scene_names::kCarDay));
    engine.RunFrames(30);
  }
  fs::remove_all(copy);

  Scene& s = engine.ActiveScene();
  SceneObject* player = s.FindWithTag("Player");
  ASSERT_NE(player, nullptr) << "a vehicle to drive";
  EXPECT_NE(player->GetComponent<VehicleController>(), nullptr);
  EXPECT_NE(s.FindWithTag("Manager"), nullptr) << "a level that can be won";
  EXPECT_EQ(Log::Count("CarLevelID 3 has no level layout 3, showing layout 4"), 1u);
  for (const std::string& line : Log::Lines())
    EXPECT_EQ(line.find("Please add"), std::string::npos) << "no camera complaint: " << line;
  ASSERT_NE(s.FindPath("/LevelLoader/Levels/Level 4"), nullptr);
  EXPECT_TRUE(s.FindPath("/LevelLoader/Levels/Level 4")->ActiveSelf());
}

}  // namespace
}  // namespace ts
