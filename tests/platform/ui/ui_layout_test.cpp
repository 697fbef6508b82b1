/*
 * Checks how a canvas turns into screen rectangles and how fingers and the mouse are matched to
 * the controls in them. Apart from the table of canvas scales, each test makes a Controls scene,
 * builds a UiLayout from it for a given window size, and then reads the rectangles or passes the
 * layout to a UiPointerRouter or a hit test. The tests build the layout again after showing the
 * panel, adding a cover or destroying a button, because the router and the hit tests work from the
 * last build. Positions count up from the bottom left of the window.
 */
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_pointer_router.h"

namespace ts {
namespace {

// A driving canvas: accelerator bottom-right, left arrow bottom-left, a label
// over the accelerator, and a pause panel that covers everything when shown.
struct Controls {
  Engine engine;
  // Borrowed from the engine's scene, so they are good only while their objects live; the test
  // that destroys the accelerator does not touch accel afterwards.
  Scene* scene = nullptr;
  Button* accel = nullptr;
  Button* left = nullptr;
  Button* panelButton = nullptr;
  Toggle* toggle = nullptr;
  SceneObject* panel = nullptr;
  int accelPresses = 0, accelReleases = 0, accelClicks = 0, leftPresses = 0, toggled = 0;

  // The callbacks bound here capture this, so a Controls must stay where it was constructed and
  // not be copied or moved.
  Controls() {
    engine.Scenes().Add("ui", [](Scene&) {});
    engine.LoadSceneNow("ui");
    scene = &engine.ActiveScene();
    SceneObject& root = scene->CreateObject("Canvas");
    root.AddComponent<Canvas>();
    accel = &MakeButton(root, "Accelerator", {1, 0}, {-120, 120}, {160, 160});
    left = &MakeButton(root, "Left", {0, 0}, {120, 120}, {160, 160});
    // Shares the accelerator's centre and is added after it, so a press there meets the label as
    // well as the button.
    SceneObject& text = root.AddChild("AccelText");
    text.AddComponent<UiRect>().Place({1, 0}, {-120, 120}, {100, 40});
    text.AddComponent<Label>().text = "GO";
    SceneObject& t = root.AddChild("Sound");
    t.AddComponent<UiRect>().Place({0.5f, 1}, {0, -60}, {120, 60});
    t.AddComponent<Image>();
    toggle = &t.AddComponent<Toggle>();
    toggle->BindValue([this](bool) { ++toggled; });
    // Added last so that it lies over the other controls, and hidden again below so that tests
    // start with those in reach.
    panel = &root.AddChild("PausePanel");
    panel->AddComponent<UiRect>().Stretch();
    panel->AddComponent<Image>();
    panelButton = &MakeButton(*panel, "Resume", {0.5f, 0.5f}, {0, 0}, {200, 80});
    panel->SetActive(false);
    accel->onPress.Bind([this] { ++accelPresses; });
    accel->onRelease.Bind([this] { ++accelReleases; });
    accel->onClick.Bind([this] { ++accelClicks; });
    left->onPress.Bind([this] { ++leftPresses; });
  }
  // The button gets an Image as well as its rectangle. The panel has an Image but no Button of its
  // own, and still catches a finger.
  Button& MakeButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size) {
    SceneObject& o = parent.AddChild(name);
    o.AddComponent<UiRect>().Place(anchor, centre, size);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
};

struct ScaleCase {
  int w, h;
  float match;
  float scale;
};

TEST(UiLayout, CanvasScaleFollowsMatchInLandscapeAndPortrait) {
  // The expected values fit a reference size of 1280 by 720. At 720x1280 the width ratio is 0.5625
  // and the height ratio 1.7778: match 0 takes the first, match 1 the second, and 0.5 their
  // geometric mean, which is 1; a plain average would give 1.17.
  const ScaleCase cases[] = {
      {1280, 720, 0.5f, 1},    {2560, 1440, 0.5f, 2},   {640, 360, 0, 0.5f},
      {720, 1280, 0, 0.5625f}, {720, 1280, 1, 1.7778f}, {720, 1280, 0.5f, 1},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(UiLayout::CanvasScale(canvas, c.w, c.h), c.scale, 1e-3f)
        << c.w << "x" << c.h << " m" << c.match;
  }
}

TEST(UiLayout, AnchoredElementsKeepTheirCornerWhenTheWindowChangesShape) {
  Controls ui;
  UiLayout layout;
  layout.Build(*ui.scene, 1280, 720);
  const UiElement& a = layout.Elements()[static_cast<size_t>(layout.Find(&ui.accel->Object()))];
  // The centre is 120 in from the right and the button 160 wide, so its left edge is at 1280 - 120
  // - 80 = 1080; in the same way its bottom edge is at 120 - 80 = 40.
  EXPECT_FLOAT_EQ(a.rect.x, 1280 - 200);
  EXPECT_FLOAT_EQ(a.rect.y, 40);
  EXPECT_FLOAT_EQ(a.rect.w, 160);

  layout.Build(*ui.scene, 720, 1280);  // portrait, scale 1 with match 0.5
  // Looked up afresh, because the index and reference taken before belong to the earlier build.
  const UiElement& p = layout.Elements()[static_cast<size_t>(layout.Find(&ui.accel->Object()))];
  EXPECT_FLOAT_EQ(p.rect.x + p.rect.w, 720 - 40);
  EXPECT_FLOAT_EQ(p.rect.y, 40);
  EXPECT_EQ(layout.Find(ui.panel), -1) << "hidden panels are not laid out";
}

TEST(UiPointerRouter, TwoFingersHoldTwoButtonsAndReleaseClicksOnlyInside) {
  Controls ui;
  UiLayout layout;
  layout.Build(*ui.scene, 1280, 720);
  UiPointerRouter router;
  // The label over the accelerator does not catch the finger.
  EXPECT_TRUE(router.Down(1, {1280 - 120, 120}, layout));
  EXPECT_TRUE(router.Down(2, {120, 120}, layout));
  EXPECT_TRUE(ui.accel->IsPressed());
  EXPECT_TRUE(ui.left->IsPressed());
  EXPECT_EQ(ui.leftPresses, 1);

  router.Up(1, {640, 360}, layout);  // slid off before lifting
  EXPECT_FALSE(ui.accel->IsPressed());
  EXPECT_EQ(ui.accelReleases, 1);
  EXPECT_EQ(ui.accelClicks, 0);
  EXPECT_TRUE(ui.left->IsPressed()) << "the other finger still holds its button";

  router.Down(1, {1280 - 120, 120}, layout);
  // Ten pixels off the point of the press but still inside the 160-pixel button, so it counts as a
  // click.
  router.Up(1, {1280 - 130, 110}, layout);
  EXPECT_EQ(ui.accelClicks, 1);
  // Finger 2 has not been lifted since its press, so this is what ends its hold on the left
  // button.
  router.CancelAll();
  EXPECT_FALSE(ui.left->IsPressed());
}

TEST(UiPointerRouter, WorldDragsTogglesAndPanelsOnTop) {
  Controls ui;
  UiLayout layout;
  layout.Build(*ui.scene, 1280, 720);
  UiPointerRouter router;
  EXPECT_FALSE(router.Down(UiPointerRouter::kMouse, {640, 360}, layout))
      << "empty screen is the world's";
  EXPECT_FALSE(router.Move(UiPointerRouter::kMouse, {700, 360}, layout));
  router.Up(UiPointerRouter::kMouse, {700, 360}, layout);

  Vec2 toggleAt{640, 720 - 60};
  router.Down(3, toggleAt, layout);
  EXPECT_EQ(ui.toggled, 0) << "a toggle flips on release";
  router.Up(3, toggleAt, layout);
  EXPECT_TRUE(ui.toggle->IsOn());
  EXPECT_EQ(ui.toggled, 1);

  ui.panel->SetActive(true);
  // The hidden panel had no element in the earlier layout, so it can catch nothing until this
  // build takes it in.
  layout.Build(*ui.scene, 1280, 720);
  EXPECT_TRUE(router.Down(4, {1280 - 120, 120}, layout)) << "the panel catches it";
  EXPECT_FALSE(ui.accel->IsPressed()) << "a button under an open panel cannot be pressed";
  router.Up(4, {1280 - 120, 120}, layout);
  // The same point belonged to the world while the panel was hidden; now the panel's Resume button
  // is centred there.
  router.Down(5, {640, 360}, layout);
  EXPECT_TRUE(ui.panelButton->IsPressed());
}

TEST(UiLayout, SmallControlsTakeAFingerAroundThemButNotThroughAPanel) {
  Controls ui;
  SceneObject& root = *ui.scene->FindPath("/Canvas");
  // Two small steps a little apart, as a settings row has them.
  Button& minus = ui.MakeButton(root, "Minus", {0.5f, 0.5f}, {-320, 0}, {24, 24});
  // Minus spans x 308 to 332 and plus 348 to 372, which leaves a gap of 16 pixels between them.
  Button& plus = ui.MakeButton(root, "Plus", {0.5f, 0.5f}, {-280, 0}, {24, 24});
  UiLayout layout;
  // Sides shorter than 48 grow to 48 about their centre, so minus takes touches from x 296 to 344
  // and plus from 336 to 384, both from y 336 to 384.
  layout.SetMinTouch(48);
  layout.Build(*ui.scene, 1280, 720);
  const Vec2 middle{340, 360};  // between the two
  struct Case {
    Vec2 at;
    const Button* reaches;
  };
  // The touch areas overlap from x 336 to 344, so 337 and 343 lie in both and go to the nearer
  // button. At y 380 a finger is still inside the area, at 390 it is past the edge at 384.
  const Case cases[] = {
      {{middle.x - 20, middle.y}, &minus},        // on it
      {{middle.x - 20, middle.y + 20}, &minus},   // just above it: within a finger
      {{middle.x - 42, middle.y}, &minus},        // just left of it
      {{middle.x - 3, middle.y}, &minus},         // between the two, nearer the minus
      {{middle.x + 3, middle.y}, &plus},          // between the two, nearer the plus
      {{middle.x - 20, middle.y + 30}, nullptr},  // beyond a finger
  };
  for (const Case& c : cases)
    EXPECT_EQ(layout.HitTest(c.at).button, c.reaches) << c.at.x << "," << c.at.y;
  int element = layout.Find(&minus.Object());
  Rect touch = layout.TouchRect(element);
  EXPECT_FLOAT_EQ(touch.w, 48);
  EXPECT_FLOAT_EQ(touch.h, 48);
  EXPECT_FLOAT_EQ(layout.TouchRect(layout.Find(&ui.accel->Object())).w, 160)
      << "a control large enough keeps its own size";

  SceneObject& cover = root.AddChild("Cover");  // drawn over the two
  cover.AddComponent<UiRect>().Stretch();
  cover.AddComponent<Image>();
  layout.Build(*ui.scene, 1280, 720);
  // This point lies above the drawn minus, which ends at y 372, but inside its touch area; the
  // cover drawn later has to win there.
  EXPECT_EQ(layout.HitTest({middle.x - 20, middle.y + 20}).button, nullptr)
      << "an open panel over a small control takes the finger near it";
}

TEST(UiPointerRouter, ButtonDestroyedWhileHeldIsForgottenSafely) {
  Controls ui;
  UiLayout layout;
  layout.Build(*ui.scene, 1280, 720);
  UiPointerRouter router;
  router.Down(1, {1280 - 120, 120}, layout);
  ui.scene->Destroy(ui.accel->Object());
  // Runs a frame between the destruction and the new layout, so that finger 1 is lifted when its
  // button is gone; the router must still drop the hold.
  ui.engine.Frame();
  layout.Build(*ui.scene, 1280, 720);
  router.Up(1, {1280 - 120, 120}, layout);
  EXPECT_EQ(router.Count(), 0u);
}

}  // namespace
}  // namespace ts
