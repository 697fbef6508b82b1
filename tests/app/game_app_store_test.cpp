// The game's saved progress as players meet it: two copies of the game on one
// store, and a disk already full when the game starts. The store is opened
// the way the program opens it, the scenes are the game's own, and the second
// copy is the real program.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/window/game_window.h"
#include "scenes/build_order.h"
#include "support/child_process.h"
#include "support/program_run.h"
#include "support/small_disk.h"
#include "support/source_assets.h"
#include "support/sqlite_peek.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using test::CommittedInt;

class GameStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TIGHTSPOT_BIN")) GTEST_SKIP() << "TIGHTSPOT_BIN is set by ctest";
    Log::SetEcho(false);
    Log::Clear();
  }
  // The real program with `args` (and `env`, NAME=VALUE words), its output
  // kept in files called `name`.
  test::ProgramRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env,
                       const std::string& name) {
    test::ProgramSetting setting;
    setting.env = env;
    return test::RunProgram(std::getenv("TIGHTSPOT_BIN"), args, temp_.Path() / name, setting);
  }
  std::string Script(const std::string& name, const std::string& text) {
    fs::path p = temp_.Path() / name;
    std::ofstream(p) << text;
    return p.string();
  }
  test::TempDir temp_;
  const fs::path data_ = temp_.Path() / "data";
  const fs::path file_ = data_ / "prefs.sqlite";
};

std::string LabelText(Engine& engine, const std::string& path) {
  SceneObject* o = engine.ActiveScene().FindPath(path);
  Label* label = o ? o->GetComponent<Label>() : nullptr;
  return label ? label->text : "(no label at " + path + ")";
}

void Click(Engine& engine, const std::string& path) {
  SceneObject* o = engine.ActiveScene().FindPath(path);
  ASSERT_TRUE(o && o->GetComponent<Button>()) << path;
  o->GetComponent<Button>()->Click();
  engine.RunFrames(2);
}

// A player in the garage buys the Saloon (1200) while a second copy of the
// game, started meanwhile, buys the Tipper (1500) in the truck menu. The
// second copy sees what the store holds and says its progress will not be
// kept; the store ends with the garage's purchase alone: 7800 coins, the
// Saloon owned, no Tipper. Not one coin lost, not one made.
TEST_F(GameStore, TwoCopiesOnOneStoreNeitherLoseNorMakeCoins) {
  {
    PrefStore seed(OpenGameStore(file_));
    seed.SetInt("FirstRun", 3);
    seed.SetInt("privacy", 1);
    seed.SetInt("Cash", 9000);
  }
  const std::string truck = Script("truck.play",
                                   "scene TruckMenu\nwait 2\n"
                                   "expect-text /Canvas/Coins/Amount \"7800\"\n"
                                   "click /Canvas/Next\nclick /Canvas/Buy\n"
                                   "expect-int Cash 6300\nexpect-int vehicle1lock 1\n");
  {
    EngineOptions options;
    options.prefs = OpenGameStore(file_);
    Engine first(std::move(options));
    RegisterGameScenes(first.Scenes(), SourceContent());
    ASSERT_TRUE(first.LoadSceneNow("Garage"));
    first.RunFrames(2);
    EXPECT_EQ(LabelText(first, "/Canvas/Coins/Amount"), "9000");
    Click(first, "/Canvas/Next");
    Click(first, "/Canvas/Buy");
    EXPECT_EQ(CommittedInt(file_, "Cash"), 7800);

    test::ProgramRun second =
        Run({"--headless", "--data-dir", data_.string(), "--play", truck}, {}, "second");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const std::string told = "Preference store " + file_.string() +
                             " is in use by another copy of the game; playing with the progress "
                             "it holds, but this run's progress will not be kept\n";
    EXPECT_EQ(second.err, told);
    EXPECT_EQ(CommittedInt(file_, "Cash"), 7800);
    EXPECT_FALSE(CommittedInt(file_, "vehicle1lock"));

    first.RunFrames(10);
    EXPECT_EQ(LabelText(first, "/Canvas/Coins/Amount"), "7800");
    EXPECT_TRUE(Log::TakeNotices().empty());
  }
  PrefStore after(OpenGameStore(file_));
  EXPECT_TRUE(dynamic_cast<const SqlitePrefsBackend&>(after.Backend()).Durable());
  EXPECT_EQ(after.GetInt("Cash"), 7800);
  EXPECT_EQ(after.GetInt("Jeep1"), 2772);
  EXPECT_FALSE(after.HasKey("vehicle1lock"));
}

// A disk already full when the game starts: the garage shows the coins the
// store holds, the player hears once that the run's progress waits for room,
// and a purchase made once there is room again is kept.
TEST_F(GameStore, AFullDiskAtStartShowsTheProgressAndKeepsAPurchaseOnceThereIsRoom) {
  std::string problem = test::InChild([&]() -> std::string {
    test::SmallDisk disk;
    if (!disk.Make(data_, 512 * 1024)) return "skip: no small disk can be made here";
    {
      PrefStore seed(OpenGameStore(file_));
      seed.SetInt("FirstRun", 3);
      seed.SetInt("Cash", 4321);
    }
    disk.Fill();
    Log::Clear();
    {
      EngineOptions options;
      options.prefs = OpenGameStore(file_);
      Engine engine(std::move(options));
      RegisterGameScenes(engine.Scenes(), SourceContent());
      engine.LoadSceneNow("Garage");
      engine.RunFrames(2);
      CHILD_CHECK(LabelText(engine, "/Canvas/Coins/Amount") == "4321");
      std::vector<std::string> told = Log::TakeNotices();
      CHILD_CHECK(told.size() == 1);
      CHILD_CHECK(told[0].find(" cannot be written now (") != std::string::npos);

      disk.Free();
      engine.ActiveScene().FindPath("/Canvas/Next")->GetComponent<Button>()->Click();
      engine.RunFrames(2);
      engine.ActiveScene().FindPath("/Canvas/Buy")->GetComponent<Button>()->Click();
      engine.RunFrames(2);
      CHILD_CHECK(LabelText(engine, "/Canvas/Coins/Amount") == "3121");
      CHILD_CHECK(CommittedInt(file_, "Cash") == 3121);
      CHILD_CHECK(CommittedInt(file_, "Jeep1") == 2772);
    }
    PrefStore after(OpenGameStore(file_));
    CHILD_CHECK(after.GetInt("Cash") == 3121 && after.GetInt("Jeep1") == 2772);
    CHILD_CHECK(after.GetInt("CarID") == 1);
    return "";
  });
  if (problem.starts_with("skip: ")) GTEST_SKIP() << problem.substr(6);
  EXPECT_EQ(problem, "");
}

// A new player's first run: the menu, the car list, the showroom, day or
// night, a level, the garage and the truck menu, each write landing as it
// happens.
constexpr const char* kFirstRun = R"(scene Menu
wait 2.2
click /Canvas/Modes/CarSelect
frames 2
click "/Canvas/LevelSelectMenu/Level 0"
frames 2
click /Canvas/CarSelectMenu/Select
frames 2
click /Canvas/Day
click /Canvas/Play
frames 30
scene Garage
frames 2
click /Canvas/Next
frames 2
scene TruckMenu
wait 2.5
)";

// What the next start must find after any of those writes: every default of
// the first run, the three level lists with their first level open into the
// showroom (the bus's and the truck's first vehicle on show and owned; the
// car on show is the one the garage stepped to), the garage and the level
// board.
constexpr const char* kAfterwards = R"(scene Menu
frames 2
expect-int FirstRun 3
expect-int CarLevelNum 1
expect-int BusLevelNum 1
expect-int TruckLevelNum 1
expect-int AmbientSound 3
expect-int Controll 1
expect-int Sea 3
expect-int Car0 3
expect-int Bus0 3
expect-int Truck0 3
scene CarSelect
frames 2
expect-active "/Canvas/LevelSelectMenu/Level 0/Lock" false
click "/Canvas/LevelSelectMenu/Level 0"
frames 2
expect-active /Canvas/CarSelectMenu true
expect-active /Canvas/CarSelectMenu/Select true
scene BusSelect
frames 2
click "/Canvas/LevelSelectMenu/Level 0"
frames 2
expect-active /Canvas/CarSelectMenu true
expect-active /Canvas/CarSelectMenu/Buy false
scene TruckSelect
frames 2
click "/Canvas/LevelSelectMenu/Level 0"
frames 2
expect-active /Canvas/CarSelectMenu true
expect-active /Canvas/CarSelectMenu/Buy false
scene Garage
frames 2
expect-scene Garage
scene LevelBoard
frames 2
expect-scene LevelBoard
)";

// The first run killed (as kill -9 would) just before each of its writes to
// the store in turn, then the game started as a player starts it: nothing
// the first run sets up is ever missing.
TEST_F(GameStore, AFirstRunKilledAtAnyWriteLeavesEverySetUpWhole) {
  const std::string firstRun = Script("first_run.play", kFirstRun);
  const std::string afterwards = Script("afterwards.play", kAfterwards);
  int kills = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    fs::remove_all(data_);
    test::ProgramRun run = Run({"--headless", "--data-dir", data_.string(), "--play", firstRun},
                               {"TIGHTSPOT_KILL_BEFORE_COMMIT=" + std::to_string(n)}, "first");
    test::ProgramRun next =
        Run({"--headless", "--data-dir", data_.string(), "--play", afterwards}, {}, "next");
    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
    if (run.signal == 0) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      break;  // the whole first run landed: every write has had its kill
    }
    EXPECT_EQ(run.signal, SIGKILL) << run.err;
    ++kills;
  }
  // The set-up, the level chosen, the car, day or night, the garage's step,
  // the truck menu's own: a first run writes more than once.
  EXPECT_GE(kills, 4);
}

// The garage opened first on a fresh store writes its own set-up, the first
// car and "FirstRun", as one; the menu's defaults then never come (the level
// counts stay missing), killed or not.
TEST_F(GameStore, TheGarageFirstKeepsItsOwnSetUpWhole) {
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    fs::remove_all(data_);
    test::ProgramRun run =
        Run({"--headless", "--data-dir", data_.string(), "--scene", "Garage", "--frames", "10"},
            {"TIGHTSPOT_KILL_BEFORE_COMMIT=" + std::to_string(n)}, "garage");
    const bool landed = run.signal == 0;
    EXPECT_EQ(CommittedInt(file_, "FirstRun"), landed ? std::optional<int>(3) : std::nullopt);
    EXPECT_EQ(CommittedInt(file_, "Car0"), landed ? std::optional<int>(3) : std::nullopt);
    Run({"--headless", "--data-dir", data_.string(), "--frames", "10"}, {}, "menu");
    EXPECT_EQ(CommittedInt(file_, "CarLevelNum"), landed ? std::nullopt : std::optional<int>(1));
    EXPECT_EQ(CommittedInt(file_, "Sea"), landed ? std::nullopt : std::optional<int>(3));
  }
}

// A store an earlier version left with "FirstRun" alone: the next start
// writes the missing defaults, and the lists open again.
TEST_F(GameStore, AStoreCutAfterItsFirstWriteGetsTheMissingDefaults) {
  {
    PrefStore cut(OpenGameStore(file_));
    cut.SetInt("FirstRun", 3);
    cut.SetInt("Controll", 0);  // chosen since
  }
  std::string afterwards = kAfterwards;
  afterwards.replace(afterwards.find("expect-int Controll 1"), 21, "expect-int Controll 0");
  test::ProgramRun next = Run(
      {"--headless", "--data-dir", data_.string(), "--play", Script("afterwards.play", afterwards)},
      {}, "next");
  EXPECT_EQ(next.exitCode, 0) << next.err;
}

}  // namespace
}  // namespace ts
