// "Garage" and "Garage Bus" as the game builds them: their place in the build
// order, a camera from the first frame, the way in from the menu and the ways
// out, and the car on show standing on the turning display spot.

#include "scenes/garage_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/key_binding.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/render_queue.h"
#include "scenes/scene_names.h"
#include "support/game_scene_test.h"

namespace ts {
namespace {

using namespace scene_names;

class GarageScene : public test::GameSceneTest {
 protected:
  void Open(std::string_view scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    ASSERT_NE(RenderQueue::ChooseCamera(S()), nullptr) << "no camera before the first frame";
    engine.RunFrames(2);
  }
};

TEST_F(GarageScene, BothGaragesComeInTheirPlaceWithACameraFromTheFirstFrame) {
  const auto& scenes = engine.Scenes();
  EXPECT_GT(scenes.IndexOf(kGarage), scenes.IndexOf(kGamePlay));
  EXPECT_EQ(scenes.IndexOf(kGarageBus), scenes.IndexOf(kGarage) + 1);
  EXPECT_LT(scenes.IndexOf(kGarageBus), scenes.IndexOf(kTruckMenu));
  for (std::string_view scene : {kGarage, kGarageBus}) {
    SCOPED_TRACE(std::string(scene));
    Open(scene);
    EXPECT_TRUE(RenderQueue::ChooseCamera(S())->IsActiveAndEnabled());
    EXPECT_EQ(S().FindAllWithTag("Player").size(), 1u);
  }
}

TEST_F(GarageScene, TheMenuOpensTheGarageAndEveryGarageLeadsBackOrAcross) {
  P().SetInt("FirstRun", 3);
  Open(kMenu);
  engine.RunSeconds(2.2);  // past the splash
  ClickShown("/Canvas/Modes/Garage");
  engine.Frame();
  ASSERT_EQ(S().Name(), kGarage);
  engine.Frame();
  const struct {
    std::string_view from;
    const char* button;
    std::string_view to;
  } ways[] = {{kGarage, "/Canvas/Other", kGarageBus},
              {kGarageBus, "/Canvas/Other", kGarage},
              {kGarage, "/Canvas/Back", kMenu},
              {kGarageBus, "/Canvas/Back", kMenu}};
  for (const auto& w : ways) {
    SCOPED_TRACE(std::string(w.from) + " " + w.button);
    Open(w.from);
    ClickShown(w.button);
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    engine.Frame();
    EXPECT_EQ(S().Name(), w.to);
  }
  // Escape works the way back.
  Open(kGarageBus);
  auto* keys = At("/Canvas/Back")->GetComponent<KeyBinding>();
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->Lists(Key::Escape));
}

TEST_F(GarageScene, TheCarOnShowTurnsSlowlyWithTheSpotAndStaysOnIt) {
  Open(kGarage);
  SceneObject* car = S().FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->GetComponent<RigidBody>(), nullptr);
  EXPECT_TRUE(car->GetComponent<RigidBody>()->IsKinematic());
  SceneObject* spot = At("/Workshop/Turntable");
  const Vec3 where = car->WorldPosition();
  const Vec3 facing = car->Forward();
  engine.RunSeconds(5);
  const Vec3 now = car->Forward();
  const float turned =
      std::acos(std::fmax(-1.0f, std::fmin(1.0f, facing.x * now.x + facing.z * now.z))) * 57.3f;
  EXPECT_GT(turned, 30);
  EXPECT_LT(turned, 120);
  EXPECT_LT(Distance(car->WorldPosition(), where), 0.05f);
  EXPECT_LT(Distance(car->Forward(), spot->Forward()), 0.01f);
  // A car stepped to stands the way the spot faces now.
  ClickShown("/Canvas/Next");
  engine.Frame();
  EXPECT_LT(Distance(S().FindWithTag("Player")->Forward(), spot->Forward()), 0.05f);
}

}  // namespace
}  // namespace ts
