// Every level of every list is driven by the bot from the level's start,
// with every vehicle of its family, through the real vehicle controller, and
// won by the level's own rules within its clock and under its hit limit.
// Each level is its own test case, so they run side by side; the bot plans
// each level once, for the largest vehicle of the family.

#include "bot/level_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/level_plan.h"
#include "content/game_content.h"
#include "content/level_lists.h"
#include "content/level_slots.h"
#include "level_ui/star_effect.h"
#include "level_ui/ui_manager.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/pref_keys.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using bot::DriveResult;
using bot::LevelDrive;
using bot::LevelPlan;
using bot::VehicleEnvelope;

// The desktop build drives every level: that proves the content. Under the
// sanitizers and in the web build under node, where a drive costs many times
// as much, what is proved is the code the drives run, which the first level
// and the last of each list run as well as all of them: those two are driven.
#if defined(__EMSCRIPTEN__)
constexpr bool kSample = true;
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kSample = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSample = true;
#else
constexpr bool kSample = false;
#endif
#else
constexpr bool kSample = false;
#endif

const GameContent& Content() {
  static const std::shared_ptr<const GameContent> content = [] { return SourceContent(); }();
  return *content;
}

struct LevelCase {
  std::string list;
  int level = 0;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.list << " level " << c.level; }

std::vector<LevelCase> EveryLevel() {
  std::vector<LevelCase> cases;
  for (const LevelList& list : LevelLists(Content().Catalog()))
    for (int level = 0; level < static_cast<int>(list.layouts->size()); ++level)
      if (!kSample || level == 0 || level + 1 == static_cast<int>(list.layouts->size()))
        cases.push_back({std::string(list.name), level});
  return cases;
}

class EveryLevelIsWon : public ::testing::TestWithParam<LevelCase> {};

// What each list shows once the bot has won it.
void ExpectTheWinIsShown(const LevelList& list, int level, Engine& engine) {
  Scene& s = engine.ActiveScene();
  switch (list.id) {
    case LevelListId::Course:
    case LevelListId::TruckCourse: {
      EXPECT_TRUE(s.FindPath("/LandCam")->ActiveSelf());
      engine.RunSeconds(3.5);
      auto* stars = s.FindPath("/Canvas/LevelComplete/Panel")->GetComponent<StarEffect>();
      EXPECT_EQ(stars->Lit(), UIManager::instance->collisionvalue);
      break;
    }
    case LevelListId::Jeep:
      EXPECT_TRUE(s.FindPath("/Canvas/Success")->ActiveSelf());
      EXPECT_EQ(engine.Time().Scale(), 0);
      EXPECT_EQ(engine.Prefs().GetInt("1LevelPointer"), level + 1);
      break;
    case LevelListId::Pack2:
      EXPECT_EQ(engine.Prefs().GetInt("2LevelPointer"), std::min(level + 1, 19));
      EXPECT_EQ(engine.Prefs().GetInt(StarsKey(2, level)), 3);
      [[fallthrough]];
    default:
      engine.RunSeconds(2.5);  // the parking bar fills
      EXPECT_TRUE(s.FindPath("/Canvas/FinishMenu")->ActiveSelf());
      EXPECT_FALSE(s.FindPath("/Canvas/Controls")->ActiveSelf());
      break;
  }
}

TEST_P(EveryLevelIsWon, ByTheBotWithEveryVehicleOfItsFamily) {
  const GameContent& content = Content();
  ASSERT_TRUE(content.Ok());
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  const LevelList& list = *FindLevelList(lists, GetParam().list);
  const int level = GetParam().level;
  const LevelLayout& layout = *content.Layout((*list.layouts)[static_cast<size_t>(level)]);
  const LevelPlan plan = LevelPlan::Make(layout, VehicleEnvelope::Of(*list.vehicles));
  ASSERT_TRUE(plan.Ok()) << list.name << " level " << level << " (" << layout.id
                         << "): the bot finds no way: " << plan.Error();
  for (size_t vehicle = 0; vehicle < list.vehicles->size(); ++vehicle) {
    const std::string what = std::string(list.name) + " level " + std::to_string(level) + " (" +
                             layout.id + ") with the " + (*list.vehicles)[vehicle].name;
    LevelDrive drive(SourceContent(), list, level, static_cast<int>(vehicle));
    const DriveResult result = drive.Drive(layout, plan);
    EXPECT_TRUE(result.won) << what << ": " << result.reason;
    if (getenv("BOT_SAY"))
      printf("%s: %.1f s, hits %d\n", what.c_str(), result.seconds, result.hits);
    if (!result.won) continue;
    if (result.clockSeconds) {
      EXPECT_LT(result.seconds, *result.clockSeconds) << what;
    }
    SCOPED_TRACE(what);
    ExpectTheWinIsShown(list, level, drive.GameEngine());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelIsWon, ::testing::ValuesIn(EveryLevel()),
                         [](const auto& test) {
                           return test.param.list + "_" + std::to_string(test.param.level);
                         });

// The random car level shows one of the first 29 layouts, drawn anew on
// every load, and the bot wins whichever it draws.
TEST(RandomCarLevel, ShowsOneOfTheFirst29AndIsWon) {
  const GameContent& content = Content();
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  const LevelList& cars = *FindLevelList(lists, "car");
  std::vector<int> drawn;
  for (unsigned long long seed : {3ull, 11ull, 29ull}) {
    LevelDrive drive(SourceContent(), cars, 55, 0, seed);
    const int shown = drive.ShownLevel();
    ASSERT_GE(shown, 0);
    ASSERT_LE(shown, 28);
    drawn.push_back(shown);
    const LevelLayout& layout =
        *content.Layout((*cars.layouts)[SlotOf(content.Catalog().car, shown).layout]);
    const LevelPlan plan = LevelPlan::Make(layout, VehicleEnvelope::Of(*cars.vehicles));
    const DriveResult result = drive.Drive(layout, plan);
    EXPECT_TRUE(result.won) << "random car level, drawn " << shown << ": " << result.reason;
    EXPECT_EQ(drive.GameEngine().Prefs().GetInt("CarLevelID"), 55);
  }
  EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << "the same level every time";
}

// Driven a few frames at a time, as the editor proves a level without
// holding up its window, the bot drives frame for frame as in one go.
TEST(LevelDrive, InPiecesDrivesAsInOneGo) {
  const GameContent& content = Content();
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  for (const char* name : {"bus", "course"}) {
    const LevelList& list = *FindLevelList(lists, name);
    const LevelLayout& layout = *content.Layout((*list.layouts)[3]);
    const LevelPlan plan = LevelPlan::Make(layout, VehicleEnvelope::Of(*list.vehicles));
    const DriveResult whole = LevelDrive::Run(SourceContent(), list, 3, 0, layout, plan);
    LevelDrive drive(SourceContent(), list, 3, 0);
    drive.Begin(layout, plan);
    int calls = 0;
    double seconds = 0;
    while (!drive.Step(7)) {
      ++calls;
      EXPECT_GE(drive.Seconds(), seconds);
      seconds = drive.Seconds();
    }
    const DriveResult pieces = drive.Result();
    EXPECT_TRUE(pieces.won) << name << ": " << pieces.reason;
    EXPECT_GT(calls, 20) << name;
    EXPECT_EQ(pieces.seconds, whole.seconds) << name;
    EXPECT_EQ(pieces.hits, whole.hits) << name;
    ASSERT_EQ(pieces.path.size(), whole.path.size()) << name;
    EXPECT_EQ(pieces.path.back().x, whole.path.back().x) << name;
    EXPECT_EQ(pieces.path.back().z, whole.path.back().z) << name;
  }
}

}  // namespace
}  // namespace ts
