// A sliding element: where it starts, how it follows its animator's flag, and
// that it moves while the game is paused.

#include "platform/ui/ui_slide.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

class UiSlideTest : public ::testing::Test {
 protected:
  // Only registers the scene; the builder runs in Load, which gives a test the chance to change
  // startShown first.
  void SetUp() override {
    engine.Scenes().Add("Bar", [this](Scene& s) {
      SceneObject& bar = s.CreateObject("Bar");
      bar.AddComponent<UiRect>().Place({0, 1}, {-90, -200}, {100, 300});
      animator = bar.AddComponent<Animator>();
      animator->SetBool("in", startShown);
      slide = bar.AddComponent<UiSlide>();
      slide->animator = animator;
      slide->parameter = "in";
      slide->shownCentre = {80, -200};
      slide->hiddenCentre = {-90, -200};
      slide->seconds = 0.25f;
    });
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Bar"));
    engine.Frame();
  }
  // Reads the position back from the offsets, whose midpoint is the centre given to Place: -140
  // and -40 give -90.
  float CentreX() {
    const UiRect& r = *engine.ActiveScene().FindPath("/Bar")->GetComponent<UiRect>();
    EXPECT_FLOAT_EQ(r.offsetMax.x - r.offsetMin.x, 100);  // the size never changes
    return (r.offsetMin.x + r.offsetMax.x) / 2;
  }

  Engine engine;
  Handle<Animator> animator;
  Handle<UiSlide> slide;
  bool startShown = false;
};

TEST_F(UiSlideTest, FollowsItsFlagOnUnscaledTime) {
  Load();
  EXPECT_FLOAT_EQ(CentreX(), -90);
  engine.Time().SetScale(0);  // paused: the bar still slides
  animator->SetBool("in", true);
  engine.RunSeconds(0.125);
  // Half of the 0.25 seconds brings the centre midway between -90 and 80, which is -5. The
  // tolerance allows for frames that do not end exactly on the half.
  EXPECT_NEAR(CentreX(), -5, 6);
  // Makes 0.325 seconds in total, longer than the slide takes, so the exact checks below also show
  // that it stops at its end.
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(CentreX(), 80);
  EXPECT_FLOAT_EQ(slide->Progress(), 1);
  animator->SetBool("in", false);
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(CentreX(), -90);
}

TEST(UiSlide, ElementMovedFromElsewhereIsHiddenWhileOut) {
  Engine engine;
  Handle<Animator> animator;
  engine.Scenes().Add("Bar", [&](Scene& s) {
    SceneObject& bar = s.CreateObject("Bar");
    bar.AddComponent<UiRect>().Place({0, 1}, {-90, -200}, {100, 300});
    SceneObject& button = s.CreateObject("Button");
    animator = button.AddComponent<Animator>();
    auto& slide = button.AddComponent<UiSlide>();
    slide.animator = animator;
    // The slide sits on the button but moves the bar, so it can switch the bar off and still keep
    // running to bring it back.
    slide.target = bar;
    slide.parameter = "in";
    slide.shownCentre = {80, -200};
    slide.hiddenCentre = {-90, -200};
  });
  ASSERT_TRUE(engine.LoadSceneNow("Bar"));
  engine.Frame();
  SceneObject& bar = *engine.ActiveScene().FindPath("/Bar");
  EXPECT_FALSE(bar.ActiveSelf());
  animator->SetBool("in", true);
  engine.Frame();
  EXPECT_TRUE(bar.ActiveSelf());  // shown as soon as it starts coming in
  engine.RunSeconds(0.3);
  animator->SetBool("in", false);
  // The duration is left at its default here. The bar must still be travelling after 0.2 seconds
  // and be out after 0.3, so changing that default can break these checks.
  engine.RunSeconds(0.2);
  EXPECT_TRUE(bar.ActiveSelf());
  engine.RunSeconds(0.1);
  EXPECT_FALSE(bar.ActiveSelf());
}

// Place puts the bar at -90, so reaching 80 after a single frame means it jumps to its starting
// side instead of sliding there.
TEST_F(UiSlideTest, StartsWhereItsFlagPutsIt) {
  startShown = true;
  Load();
  EXPECT_FLOAT_EQ(CentreX(), 80);
}

}  // namespace
}  // namespace ts
