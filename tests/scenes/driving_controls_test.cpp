// The driving controls as a player sees them in every level scene: the
// steering choices' bar, slid out, lies on the screen and over no other
// control, on a desktop window and on a wide phone held sideways.

#include "scenes/driving_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_slide.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"

namespace ts {
namespace {

class DrivingControlsScenes : public test::GameSceneTest {};

bool Apart(const Rect& a, const Rect& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

bool Inside(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

TEST_F(DrivingControlsScenes, TheSteeringBarSlidOutCoversNoOtherControl) {
  using namespace scene_names;
  const struct { int width, height; } screens[] = {{1280, 720}, {844, 390}};
  for (std::string_view scene : {kCarDay, kBusNight, kCourse, kGamePlay, kDayCar, kTruckCourse}) {
    P().SetInt("Controll", 1);  // the wheel, which sits under the bar
    P().SetInt("control", 0);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunSeconds(0.5);
    SCOPED_TRACE(std::string(scene));
    ClickShown("/Canvas/Controls/SteerSlide");
    engine.RunSeconds(1);
    ASSERT_EQ(At("/Canvas/Controls/SteerSlide")->GetComponent<UiSlide>()->Progress(), 1);
    ASSERT_TRUE(Shown("/Canvas/Controls/SteeringWheel"));
    const SceneObject* bar = At("/Canvas/Controls/SteerBar");
    for (const auto& screen : screens) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height));
      UiLayout layout;
      layout.Build(S(), screen.width, screen.height);
      const Rect b = layout.Elements()[static_cast<size_t>(layout.Find(bar))].rect;
      EXPECT_GE(b.x, 0);
      EXPECT_GE(b.y, 0);
      EXPECT_LE(b.y + b.h, static_cast<float>(screen.height));
      for (const UiElement& e : layout.Elements()) {
        const bool control =
            e.object->GetComponent<Button>() || e.object->GetComponent<SteeringWheel>();
        if (!control || Inside(e.object, bar)) continue;
        EXPECT_TRUE(Apart(b, e.rect)) << e.object->Name();
      }
    }
  }
}

}  // namespace
}  // namespace ts
