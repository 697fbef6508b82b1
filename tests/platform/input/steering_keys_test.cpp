// The arrow keys and a controller's stick turn the on-screen steering wheel
// as hands on it would, and the wheel's picture turns with it.

#include "platform/input/steering_keys.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

class SteeringKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Level", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      SceneObject& w = canvas.AddChild("Wheel");
      w.AddComponent<UiRect>().Place({0.2f, 0.3f}, {0, 0}, {200, 200});
      image = &w.AddComponent<Image>();
      wheel = &w.AddComponent<SteeringWheel>();
      w.AddComponent<SteeringKeys>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    engine.Frame();
  }

  Engine engine;
  SteeringWheel* wheel = nullptr;
  Image* image = nullptr;
};

TEST_F(SteeringKeysTest, AHeldKeyTurnsTheWheelToItsLockAndLetGoItSpringsBack) {
  struct {
    Key key;
    float lock;
  } keys[] = {{Key::Left, -1}, {Key::A, -1}, {Key::Right, 1}, {Key::D, 1}};
  for (const auto& k : keys) {
    engine.Input().Press(k.key);
    engine.RunSeconds(0.2f);
    EXPECT_NEAR(wheel->Value(), k.lock * 0.2f * wheel->turnSpeed / wheel->maximumSteeringAngle,
                0.06f)
        << KeyName(k.key);
    engine.RunSeconds(0.6f);
    EXPECT_EQ(wheel->Value(), k.lock) << KeyName(k.key) << " holds it at the lock";
    EXPECT_FLOAT_EQ(image->rotation, wheel->Angle()) << "the picture turns with it";
    engine.Input().Release(k.key);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(wheel->Angle(), k.lock * (wheel->maximumSteeringAngle - 0.5f * wheel->returnSpeed),
                8)
        << "springs back as from a finger";
    engine.RunSeconds(1.5f);
    EXPECT_EQ(wheel->Value(), 0);
    EXPECT_EQ(image->rotation, 0);
  }
}

TEST_F(SteeringKeysTest, TheStickTurnsItAsFarAsItIsPushedAndAFingerWins) {
  engine.Input().SetStickX(-0.5f);
  engine.Input().Press(Key::Left);  // the stick past half way holds Left too
  engine.RunSeconds(1);
  EXPECT_NEAR(wheel->Value(), -0.5f, 1e-3);
  engine.Input().SetStickX(0);
  engine.Input().Release(Key::Left);

  // A finger on the wheel holds it where it is, whatever the keys say.
  ASSERT_TRUE(wheel->PointerDown(wheel->Centre() + Vec2{0, 100}));
  engine.Input().Press(Key::Right);
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(wheel->Value(), -0.5f, 0.02f);
  wheel->PointerUp();
  engine.RunSeconds(0.8f);
  EXPECT_EQ(wheel->Value(), 1) << "let go, the key turns it";
}

}  // namespace
}  // namespace ts
