// The stars of a won level-pack level: the stars shown, the coins paid for
// them and the best star count kept, in one store transaction.

#include "level_ui/score.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "level_ui/collide_effect.h"
#include "level_ui/show_score.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine.Scenes().Add("Win", [this](Scene& s) {
      window = &s.CreateObject("Window");
      window->SetActive(false);
      score = &window->AddComponent<Score>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& star = window->AddChild("Star" + std::to_string(i));
        star.SetActive(false);
        score->stars.push_back(star);
      }
      SceneObject& line = window->AddChild("Coins");
      label = &line.AddComponent<Label>();
      coins = &line.AddComponent<ShowScore>();
      coins->ScoreText = *label;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Win"));
    engine.Frame();
  }
  std::string Stars() {
    std::string s;
    for (auto& star : score->stars) s += star->ActiveSelf() ? '*' : '.';
    return s;
  }

  Engine engine;
  SceneObject* window = nullptr;
  Score* score = nullptr;
  ShowScore* coins = nullptr;
  Label* label = nullptr;
};

// Nothing lowers the star count of the course levels: a window opening shows
// three stars and pays 500.
TEST_F(ScoreTest, TheWindowOpeningShowsTheStarsAndPaysForThem) {
  engine.Prefs().SetInt("Cash", 1000);
  engine.Prefs().SetInt("Mode", 1);
  engine.Prefs().SetInt("1Level", 6);
  EXPECT_EQ(Score::instance.Get(), nullptr);
  engine.Time().SetScale(0);  // the jeep scene's win stops time first
  window->SetActive(true);
  EXPECT_EQ(Score::instance.Get(), score);
  EXPECT_EQ(Stars(), "***");
  EXPECT_EQ(coins->Paid(), 500);
  EXPECT_EQ(label->text, "500");
  EXPECT_EQ(engine.Prefs().GetInt("Cash"), 1500);
  EXPECT_EQ(engine.Prefs().GetInt("1L6"), 3);
}

TEST_F(ScoreTest, ShowsTheFirstStarsOnly) {
  const struct {
    int x;
    const char* shown;
  } cases[] = {{0, "..."}, {1, "*.."}, {2, "**."}, {3, "***"}, {4, "..."}, {-1, "..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    for (auto& star : score->stars) star->SetActive(false);
    score->showStar(c.x);
    EXPECT_EQ(Stars(), c.shown);
  }
}

TEST_F(ScoreTest, PaysByTheStarsAndKeepsTheBestCount) {
  window->SetActive(true);  // registers the window's Score
  engine.Prefs().SetInt("Cash", 0);
  const struct {
    int mode, level;
    const char* key;
    int kept;  // before; -100: missing
    int stars;
    int paid, keptAfter;  // -100: still missing
  } cases[] = {
      {2, 11, "2L11", 3, 2, 300, 3},     // a lower result never overwrites a higher one
      {2, 12, "2L12", -100, 2, 300, 2},  // nothing kept yet
      {1, 0, "1L0", 1, 3, 500, 3},
      {1, 14, "1L14", 2, 1, 200, 2},
      {2, 19, "2L19", 0, 3, 500, 3},
      {2, 3, "2L3", 9, 3, 500, 3},  // a damaged record counts as none
      {2, 3, "2L3", -4, 1, 200, 1},
      {1, 2, "1L2", 2, 0, 0, 2},  // no stars: nothing paid, nothing kept
      {1, 2, "1L2", 2, 5, 0, 2},
      {1, 15, "1L15", -100, 3, 500, -100},  // past the pack: paid, nothing kept
      {2, 20, "2L20", -100, 3, 500, -100},
      {2, -1, "2L-1", -100, 3, 500, -100},
      {0, 2, "1L2", 2, 3, 500, 2},  // no pack chosen: paid, nothing kept
      {7, 2, "2L2", -100, 3, 500, -100},
  };
  int cash = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
    PrefStore& prefs = engine.Prefs();
    prefs.SetInt("Mode", c.mode);
    prefs.SetInt(c.mode == 1 ? "1Level" : "2Level", c.level);
    if (c.mode != 1 && c.mode != 2) prefs.SetInt("1Level", c.level);
    if (c.kept != -100) prefs.SetInt(c.key, c.kept);
    EXPECT_EQ(score->CoinCal(c.stars), c.paid);
    cash += c.paid;
    EXPECT_EQ(prefs.GetInt("Cash"), cash);
    if (c.keptAfter == -100)
      EXPECT_FALSE(prefs.HasKey(c.key));
    else
      EXPECT_EQ(prefs.GetInt(c.key), c.keptAfter);
  }
}

TEST_F(ScoreTest, LogsItsLines) {
  window->SetActive(true);
  const struct {
    int mode, level, kept;
    const char* line;
  } cases[] = {{1, 1, 0, "Working SaveScore"}, {2, 3, 2, "2star"}, {2, 7, 0, "7LoadingBar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Log::Clear();
    engine.Prefs().SetInt("Mode", c.mode);
    engine.Prefs().SetInt(c.mode == 1 ? "1Level" : "2Level", c.level);
    engine.Prefs().SetInt(c.mode == 1 ? "1L1" : "2L3", c.kept);
    score->saveScore(3);
    EXPECT_EQ(Log::Count(c.line), 1u);
  }
}

// A balance at the top of the range stays there rather than wrapping round.
TEST_F(ScoreTest, CoinsNeverWrapRound) {
  engine.Prefs().SetInt("Cash", INT_MAX - 100);
  score->addcoins(500);
  EXPECT_EQ(engine.Prefs().GetInt("Cash"), INT_MAX);
  engine.Prefs().SetInt("Cash", -50);  // a damaged balance still gains
  score->addcoins(200);
  EXPECT_EQ(engine.Prefs().GetInt("Cash"), 150);
}

// Without the window's Score the coin line pays nothing.
TEST(ShowScore, PaysNothingWithoutAScore) {
  Engine engine;
  ShowScore* coins = nullptr;
  engine.Scenes().Add("Win", [&](Scene& s) {
    SceneObject& line = s.CreateObject("Coins");
    line.SetActive(false);
    coins = &line.AddComponent<ShowScore>();
    coins->ScoreText = line.AddComponent<Label>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Win"));
  engine.Frame();
  coins->Object().SetActive(true);
  EXPECT_EQ(coins->Paid(), 0);
  EXPECT_EQ(coins->ScoreText->text, "");
  EXPECT_FALSE(engine.Prefs().HasKey("Cash"));
}

// The coins and the star record land in the store as one write.
TEST(ScoreStore, CoinsAndStarsLandTogether) {
  auto backend = std::make_unique<MemoryPrefsBackend>();
  MemoryPrefsBackend& memory = *backend;
  EngineOptions options;
  options.prefs = std::move(backend);
  Engine engine(std::move(options));
  Score* score = nullptr;
  engine.Scenes().Add("Win",
                      [&](Scene& s) { score = &s.CreateObject("Score").AddComponent<Score>(); });
  ASSERT_TRUE(engine.LoadSceneNow("Win"));
  engine.Prefs().SetInt("Mode", 2);
  engine.Prefs().SetInt("2Level", 4);
  const size_t before = memory.Writes();
  EXPECT_EQ(score->CoinCal(3), 500);
  EXPECT_EQ(memory.Writes(), before + 1);
  EXPECT_EQ(engine.Prefs().GetInt("Cash"), 500);
  EXPECT_EQ(engine.Prefs().GetInt("2L4"), 3);
}

}  // namespace
}  // namespace ts
