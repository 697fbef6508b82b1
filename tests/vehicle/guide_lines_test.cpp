// The guide lines: where they end for a given steering, worked out against a
// step-by-step drive of the same wheels, and when they show on a real
// vehicle driven through the driving input.

#include "vehicle/guide_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/prefs/pref_store.h"
#include "support/aid_track.h"
#include "vehicle/parking_aid_settings.h"

namespace ts {
namespace {

constexpr float kWheelBase = 2.6f;

// Rolls the vehicle in small steps with the front wheels at `steerDegrees`
// and reads where a point of it ends, in its starting frame.
Vec3 Rolled(Vec3 point, float steerDegrees, float travel) {
  float heading = 0;  // radians, turning right positive
  Vec3 axle{0, 0, -kWheelBase * 0.5f};
  const int steps = 20000;
  const float ds = travel / steps;
  for (int i = 0; i < steps; ++i) {
    heading += ds * std::tan(steerDegrees * kDegToRad) / kWheelBase * 0.5f;
    axle = axle + Vec3{std::sin(heading), 0, std::cos(heading)} * ds;
    heading += ds * std::tan(steerDegrees * kDegToRad) / kWheelBase * 0.5f;
  }
  return axle + Quat::Yaw(heading * kRadToDeg).Rotate(point - Vec3{0, 0, -kWheelBase * 0.5f});
}

TEST(GuideLines, TheLineEndsWhereTheCornerWillBeForTheSteering) {
  const float radius = kWheelBase / std::tan(30 * kDegToRad);
  const float quarter = radius * kPi / 2;  // a quarter of the circle
  const Vec3 rearLeft{-0.9f, 0, -2.1f}, frontRight{0.9f, 0, 2.1f};
  const Vec3 axle{0, 0, -kWheelBase / 2};
  const struct {
    const char* name;
    Vec3 point;
    float steer, travel;
    Vec3 end;
  } cases[] = {
      {"straight back", rearLeft, 0, -3, {-0.9f, 0, -5.1f}},
      {"straight on", frontRight, 0, 3, {0.9f, 0, 5.1f}},
      {"axle, right lock, a quarter on", axle, 30, quarter, {radius, 0, -1.3f + radius}},
      {"axle, right lock, a quarter back", axle, 30, -quarter, {radius, 0, -1.3f - radius}},
      {"axle, left lock, a quarter on", axle, -30, quarter, {-radius, 0, -1.3f + radius}},
      {"rear left corner, right lock, a quarter back",
       rearLeft,
       30,
       -quarter,
       {radius + 0.8f, 0, -2.2f - radius}},
  };
  for (const auto& c : cases) {
    const Vec3 end = GuideLines::PathPoint(c.point, kWheelBase, c.steer, c.travel);
    EXPECT_NEAR(end.x, c.end.x, 1e-3f) << c.name;
    EXPECT_NEAR(end.z, c.end.z, 1e-3f) << c.name;
  }
  // Any steering, either way: the same as rolling there step by step.
  for (float steer : {-35.0f, -12.0f, 5.0f, 20.0f, 35.0f})
    for (float travel : {-3.6f, 3.6f})
      for (Vec3 corner : {rearLeft, frontRight}) {
        const Vec3 end = GuideLines::PathPoint(corner, kWheelBase, steer, travel);
        const Vec3 rolled = Rolled(corner, steer, travel);
        EXPECT_NEAR(Length(end - rolled), 0, 2e-3f) << steer << " deg, " << travel << " m";
      }
}

class GuideLinesOnTheLot : public ::testing::Test {
 protected:
  GuideLines* guides = nullptr;  // before the lot, which sets it
  test::AidTrack lot{[this](Scene& s) {
    guides = &s.CreateObject("GuideLines").AddComponent<GuideLines>();
    guides->firstLevel = true;
  }};
};

// In reverse the lines run back from the rear corners and end where the
// wheels' angle of the moment takes those corners.
TEST_F(GuideLinesOnTheLot, InReverseTheyBendWithTheWheelsFromTheRearCorners) {
  lot.input->ToggleReverse();
  lot.input->Steer(false);  // full right
  lot.engine.RunSeconds(0.6);
  ASSERT_EQ(guides->Shows(), GuideLines::Showing::Behind);
  const VehicleController& car = lot.Car();
  const float steer = (car.Wheels()[0].steerDegrees + car.Wheels()[1].steerDegrees) / 2;
  EXPECT_NEAR(steer, car.tuning.maxSteerDegrees, 0.5f);
  const VehicleTuning& t = car.tuning;
  const float reach = 1.5f + 0.5f * t.length;
  for (int side = 0; side < 2; ++side) {
    const Vec3 corner{t.width * (side == 0 ? -0.5f : 0.5f), 0, -t.length / 2};
    const Vec3 local = GuideLines::PathPoint(corner, t.wheelBase, steer, -reach);
    const Vec3 want = lot.vehicle->WorldPosition() +
                      Quat::Yaw(lot.vehicle->WorldRotation().YawDegrees()).Rotate(local);
    EXPECT_NEAR(guides->End(side).x, want.x, 0.02f) << side;
    EXPECT_NEAR(guides->End(side).z, want.z, 0.02f) << side;
    // Behind the vehicle and swung out to the right of where it stands.
    const Vec3 d = guides->End(side) - lot.vehicle->WorldPosition();
    EXPECT_LT(Dot(d, lot.vehicle->Forward()), -t.length / 2);
    EXPECT_GT(Dot(d, lot.vehicle->Right()), corner.x + 0.5f);
  }
  const SceneObject* first = guides->Object().FindChild("Left 0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
}

// Ahead only while creeping forwards; never once the vehicle goes faster,
// stands still in drive, or the player has switched them off.
TEST_F(GuideLinesOnTheLot, AheadOnlyWhileCreepingForwardsAndAsTheSettingSays) {
  lot.engine.Frame();
  EXPECT_EQ(guides->Shows(), GuideLines::Showing::None) << "standing in drive";
  lot.input->Throttle();
  lot.engine.RunSeconds(0.4);
  EXPECT_EQ(guides->Shows(), GuideLines::Showing::Ahead) << "pulling away";
  lot.engine.RunSeconds(3);
  ASSERT_GT(lot.Car().SpeedKmh(), 12);
  EXPECT_EQ(guides->Shows(), GuideLines::Showing::None) << "driving on";
  EXPECT_FALSE(guides->Object().FindChild("Left 0")->ActiveSelf());
  lot.input->ThrottleRalease();
  lot.engine.RunSeconds(2);

  PrefStore& prefs = lot.engine.Prefs();
  const std::string_view key = ParkingAidSettings::Key(ParkingAid::GuideLines);
  lot.input->ToggleReverse();
  const struct {
    int stored;  // -1: missing
    bool firstLevel, shown;
  } settings[] = {{-1, true, true},
                  {-1, false, false},
                  {ParkingAidSettings::kOff, true, false},
                  {ParkingAidSettings::kAlways, false, true}};
  for (const auto& c : settings) {
    if (c.stored >= 0) prefs.SetInt(key, c.stored);
    guides->firstLevel = c.firstLevel;
    lot.engine.Frame();
    EXPECT_EQ(guides->Shows() == GuideLines::Showing::Behind, c.shown)
        << "stored " << c.stored << ", first level " << c.firstLevel;
  }
}

}  // namespace
}  // namespace ts
