/*
 * Loads a one-object scene for each row and checks that the component writes the stored "Cash"
 * into the label it was handed, as "Total Scores : " and the number: 0 when nothing is stored, and
 * -30 with its sign kept.
 */
#include "garage/read_total_coins.h"

#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

TEST(ReadTotalCoins, ShowsTheBalanceWhenItStarts) {
  const struct {
    bool stored;
    int cash;
    const char* line;
  } cases[] = {{false, 0, "Total Scores : 0"},
               {true, 4250, "Total Scores : 4250"},
               {true, -30, "Total Scores : -30"}};
  for (const auto& c : cases) {
    Engine engine;
    if (c.stored) engine.Prefs().SetInt("Cash", c.cash);
    Handle<Label> label;
    engine.Scenes().Add("Coins", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Coins");
      label = o.AddComponent<Label>();
      o.AddComponent<ReadTotalCoins>().CashTXT = label;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Coins"));
    engine.Frame();
    EXPECT_EQ(label->text, c.line);
  }
}

}  // namespace
}  // namespace ts
