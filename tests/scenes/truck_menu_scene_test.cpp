// "TruckMenu" as the game builds it: its place just before the truck course,
// the way in from the menu, a camera from the first frame, every truck of the
// catalogue standing still on show, and a banner that covers no control on
// tall screens.

#include "scenes/truck_menu_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "platform/ads/house_banner.h"
#include "platform/ads/local_ads_service.h"
#include "platform/device/device_services.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_queue.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"
#include "support/source_assets.h"

namespace ts {
namespace {

using namespace scene_names;

class TruckMenuScene : public test::GameSceneTest {};

TEST_F(TruckMenuScene, ComesJustBeforeTheTruckCourseAndOpensFromTheMenu) {
  const auto& scenes = engine.Scenes();
  EXPECT_GT(scenes.IndexOf(kTruckMenu), scenes.IndexOf(kGarageBus));
  EXPECT_EQ(scenes.IndexOf(kTruckCourse), scenes.IndexOf(kTruckMenu) + 1);
  P().SetInt("FirstRun", 3);
  ASSERT_TRUE(engine.LoadSceneNow(kMenu));
  engine.RunSeconds(2.2);
  ClickShown("/Canvas/Modes/TruckMenu");
  engine.Frame();
  EXPECT_EQ(S().Name(), kTruckMenu);
}

TEST_F(TruckMenuScene, HasACameraFromTheFirstFrameAndEveryTruckStandsStill) {
  ASSERT_TRUE(engine.LoadSceneNow(kTruckMenu));
  ASSERT_NE(RenderQueue::ChooseCamera(S()), nullptr);
  engine.Frame();
  GameContent content = GameContent::Load(SourceAssetsDir());
  const auto& trucks = content.Catalog().truckMenu.vehicles;
  const auto& shown = At("/Yard/Trucks")->Children();
  ASSERT_EQ(shown.size(), trucks.size());
  for (size_t i = 0; i < trucks.size(); ++i) {
    EXPECT_EQ(shown[i]->Name(), trucks[i].name);
    EXPECT_NE(shown[i]->Tag(), "Player");
    EXPECT_TRUE(shown[i]->GetComponent<RigidBody>()->IsKinematic());
  }
  EXPECT_TRUE(S().FindAllWithTag("Player").empty());
}

TEST_F(TruckMenuScene, TheBannerCoversNoControlOnTallScreens) {
  P().SetInt("privacy", 1);
  for (Vec2 screen : {Vec2{720, 1280}, Vec2{1080, 2340}, Vec2{1440, 2560}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    engine.Device().SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_TRUE(engine.LoadSceneNow(kTruckMenu));
    engine.RunSeconds(2);
    auto& ads = static_cast<LocalAdsService&>(engine.Ads());
    ASSERT_NE(ads.Banner(), nullptr);
    EXPECT_TRUE(ads.Banner()->Showing());
    EXPECT_FALSE(ads.Banner()->HeldBack());
  }
}

}  // namespace
}  // namespace ts
