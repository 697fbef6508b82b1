// The level board's packs in the catalogue: the timed pack's levels with the
// minutes on their clocks, checked as they are read.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Builds a whole catalogue with `pack` pasted in as raw JSON under "Pack2", so a case can put a
// list or an empty object there as easily as a pack. The four families are kept minimal and valid,
// which leaves the pack as the one source of faults.
std::string Catalogue(const std::string& pack) {
  return R"({"Car": {"slots": 55, "levels": ["c"], "vehicles": [{"name": "A"}]},
    "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]},
    "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]},
    "Jeep": {"slots": 15, "levels": ["j"], "vehicles": [{"name": "J"}]}, "Pack2": )" +
         pack + "}";
}

// Writes count - 1 plain entries of 2 minutes, then `last`. With a count of 20 the loop adds 19,
// so `last` lands at index 19, the index the expected pointers below name. A count of 0 or 1 gives
// `last` alone.
std::string Levels(int count, const std::string& last = R"({"layout": "p", "LevelTime": 1})") {
  std::string s = R"({"levels": [)";
  for (int i = 0; i + 1 < count; ++i) s += R"({"layout": "p", "LevelTime": 2}, )";
  return s + last + "]}";
}

TEST(TimedPack, ReadsTwentyLevelsWithTheirMinutes) {
  auto good = ParseCatalogue(Catalogue(Levels(20)), "c.json");
  ASSERT_TRUE(good) << good.error;
  EXPECT_EQ(good.value->pack2.levels.size(), 20u);
  EXPECT_EQ(good.value->pack2.LevelTime.front(), 2);
  // The 1 comes from the default `last`; the front entry's 2 comes from the loop, so the order of
  // the list is kept.
  EXPECT_EQ(good.value->pack2.LevelTime.back(), 1);

  // Where an entry is at fault it is the twentieth, so nineteen good ones are read first.
  const struct {
    std::string pack, error;
  } cases[] = {
      {Levels(19), "c.json: /Pack2/levels: expected 20 to 20 entries"},
      {Levels(20, R"({"layout": "p", "LevelTime": -1})"),
       "c.json: /Pack2/levels/19/LevelTime: must be in"},
      {Levels(20, R"({"layout": "p", "LevelTime": 61})"),
       "c.json: /Pack2/levels/19/LevelTime: must be in"},
      {Levels(20, R"({"layout": "p"})"), "c.json: /Pack2/levels/19/LevelTime: missing"},
      {Levels(20, R"({"layout": "../p", "LevelTime": 1})"),
       "c.json: /Pack2/levels/19/layout: layout ids use only"},
      {Levels(20, R"({"layout": "p", "LevelTime": 1, "seconds": 5})"),
       "c.json: /Pack2/levels/19/seconds: unknown field"},
      {R"({"levels": []})", "c.json: /Pack2/levels: expected 20 to 20 entries"},
      {R"({})", "c.json: /Pack2/levels: missing"},
      {R"([])", "c.json: /Pack2: expected an object"},
  };
  for (const auto& c : cases) {
    auto r = ParseCatalogue(Catalogue(c.pack), "c.json");
    EXPECT_FALSE(r) << c.error;
    // rfind from position 0 can match only at the start, so this compares beginnings and leaves
    // the rest of the message free.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
  }
}

// What the board offers: 15 distinct jeep levels and 20 distinct timed ones,
// every timed level on a clock of at least a minute and no easier than the
// one before it.
TEST(TimedPack, TheShippedPacksAreWhatTheBoardOffers) {
  GameContent content = GameContent::Load(SourceAssetsDir());
  ASSERT_TRUE(content.Ok());
  // The `ts::` is needed: the helper function above has the same name and hides the type.
  const ts::Catalogue& c = content.Catalog();
  EXPECT_EQ(c.jeep.slots, 15);
  // The set drops repeats, so its size counts different ids.
  EXPECT_EQ(std::set<std::string>(c.jeep.levels.begin(), c.jeep.levels.end()).size(), 15u);
  ASSERT_EQ(c.pack2.levels.size(), 20u);
  EXPECT_EQ(std::set<std::string>(c.pack2.levels.begin(), c.pack2.levels.end()).size(), 20u);
  // Minutes and layout ids are parallel lists: index k means the same level in both.
  for (size_t k = 0; k < c.pack2.LevelTime.size(); ++k) {
    EXPECT_GE(c.pack2.LevelTime[k], 1) << k;
    if (k > 0) {
      EXPECT_LE(c.pack2.LevelTime[k], c.pack2.LevelTime[k - 1]) << k;
    }
    // A null here means the catalogue names a layout that was not loaded.
    EXPECT_NE(content.Layout(c.pack2.levels[k]), nullptr) << k;
  }
}

}  // namespace
}  // namespace ts
