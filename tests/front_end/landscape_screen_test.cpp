// The wide menu screens turn an upright screen back to landscape, whatever
// upright level or menu the player comes from.

#include "front_end/landscape_screen.h"

#include "platform/device/device_services.h"
#include "support/game_scene_test.h"

namespace ts {
namespace {

class LandscapeScreenTest : public test::GameSceneTest {};

TEST_F(LandscapeScreenTest, EveryWideMenuTurnsAPortraitScreenBack) {
  for (const char* scene :
       {"Menu", "CarSelect", "BusSelect", "TruckMode", "LevelBoard", "Garage", "Garage Bus"}) {
    SCOPED_TRACE(scene);
    engine.Prefs().SetInt("control", 1);
    ASSERT_TRUE(engine.LoadSceneNow("TruckCourse"));
    engine.Frame();
    ASSERT_EQ(engine.Device().Orientation(), ScreenOrientation::Portrait);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.Frame();
    EXPECT_EQ(engine.Device().Orientation(), ScreenOrientation::LandscapeLeft);
  }
}

}  // namespace
}  // namespace ts
