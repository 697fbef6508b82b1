// The plain bars of the parking places: the zones that fill while the vehicle
// stands in them, and the bar that fills by itself.

#include "level/parking_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/loading_b_for2.h"
#include "level/parked.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"

namespace ts {
namespace {

// Stands in for the physics reports: runs `step` in every physics step, where
// the step's duration is the fixed one, as in a real stay report.
class BarFeeder : public Component {
 public:
  TS_COMPONENT(BarFeeder)
  std::function<void()> step;
  void OnFixedStep() override {
    // Without a step the feeder idles, as it does until a test sets one; calling an empty
    // std::function would throw.
    if (step) step();
  }
};

// One of the two zone kinds, seen through what both have in common.
struct ZoneKind {
  const char* name;
  // Whether a completed bar of this kind writes "Parked" to the log; the two kinds differ in this.
  bool logsParked;
  // Adds the zone to `o`, wired to `fill` and `holder`; returns its hooks.
  std::function<void(SceneObject& o, Image& fill, SceneObject& holder)> add;
};

// Runs each TEST_P below once per zone kind. The feeder calls the zone's stay hook in every
// physics step, the zone raises its amount and shows it through the fill image, and the holder is
// visible only while filling is under way.
class ParkingBarTest : public ::testing::TestWithParam<ZoneKind> {
 protected:
  void SetUp() override {
    // The log outlives a single test, so a "Parked" line from an earlier one would upset the
    // checks here.
    Log::Clear();
    engine.Scenes().Add("Bars", [this](Scene& s) {
      SceneObject& canvas = s.CreateObject("Canvas");
      holder = &canvas.AddChild("Holder");
      // Hidden at the start, so a test that finds it active knows the zone has shown it.
      holder->SetActive(false);
      fill = &holder->AddChild("Fill").AddComponent<Image>();
      zone = &s.CreateObject("Zone");
      zone->AddComponent<Collider>().isTrigger = true;
      GetParam().add(*zone, *fill, *holder);
      // Far from the zone and each other: only the reports fed below arrive.
      SceneObject& car = s.CreateObject("Car");
      car.SetTag("Player");
      car.SetLocalPosition({100, 0, 0});
      vehicle = &car.AddComponent<Collider>();
      SceneObject& coneObject = s.CreateObject("Cone");
      coneObject.SetTag("Cones");
      coneObject.SetLocalPosition({-100, 0, 0});
      this->cone = &coneObject.AddComponent<Collider>();
      feeder = &s.CreateObject("Feeder").AddComponent<BarFeeder>();
    });
    engine.LoadSceneNow("Bars");
    engine.Frame();
  }
  // Exactly one of the two components is on the zone, depending on the parameter. The hooks are
  // called through Component; Amount() and SetTarget() need the concrete type and look it up
  // themselves.
  Component& Bar() {
    if (auto* b = zone->GetComponent<ParkingBar>()) return *b;
    return *zone->GetComponent<LoadingBFor2>();
  }
  void Stay(Collider& c) { Bar().OnTriggerStay(c); }
  void Leave(Collider& c) { Bar().OnTriggerLeave(c); }
  // Counts up to 100 for a full bar, whereas the image's fillAmount runs from 0 to 1.
  float Amount() {
    if (auto* b = zone->GetComponent<ParkingBar>()) return b->Amount();
    return zone->GetComponent<LoadingBFor2>()->Amount();
  }
  void SetTarget(float target) {
    if (auto* b = zone->GetComponent<ParkingBar>()) b->targetAmount = target;
    if (auto* b = zone->GetComponent<LoadingBFor2>()) b->targetAmount = target;
  }
  void StayEveryStep(Collider& c) {
    // Keeps a reference to the collider, which must live as long as the step is set. A new call
    // replaces the step before it.
    feeder->step = [this, &c] { Stay(c); };
  }

  Engine engine;
  SceneObject* zone = nullptr;
  SceneObject* holder = nullptr;
  Image* fill = nullptr;
  Collider* vehicle = nullptr;
  Collider* cone = nullptr;
  BarFeeder* feeder = nullptr;
};

TEST_P(ParkingBarTest, FillsInFiveSecondsThenHidesItsHolder) {
  StayEveryStep(*vehicle);
  // At 20 a second, 4.9 s gives 98 of 100, a fill of 0.98. The tolerance of 0.011 is worth about
  // 0.055 s of filling, room for a physics step more or less.
  engine.RunSeconds(4.9);
  EXPECT_TRUE(holder->ActiveSelf());
  EXPECT_NEAR(fill->fillAmount, 0.98f, 0.011f);
  // 5.1 s in all, just past the 5 s that a full bar takes.
  engine.RunSeconds(0.2);
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_NEAR(fill->fillAmount, 1.0f, 0.005f);
  EXPECT_EQ(Log::Contains("Parked"), GetParam().logsParked);
}

TEST_P(ParkingBarTest, OnlyTheVehicleFillsIt) {
  StayEveryStep(*cone);
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(Amount(), 0);
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_FALSE(Log::Contains("Parked"));
}

TEST_P(ParkingBarTest, AnyBodyLeavingEmptiesIt) {
  StayEveryStep(*vehicle);
  engine.RunSeconds(2);
  // About 40 is expected after 2 s. The test stops here if the bar never filled, as finding it
  // empty later would then prove nothing.
  ASSERT_GT(Amount(), 35);
  feeder->step = nullptr;
  // The cone never filled the bar and the vehicle has not left, yet the bar empties: leaving,
  // unlike staying, does not look at the tag.
  Leave(*cone);
  EXPECT_FLOAT_EQ(Amount(), 0);
  EXPECT_FALSE(holder->ActiveSelf());
}

TEST_P(ParkingBarTest, ASmallerTargetCompletesHalfFull) {
  SetTarget(50);
  StayEveryStep(*vehicle);
  // 50 at 20 a second takes 2.5 s. The image shows the amount out of 100, not out of the target,
  // so the finished bar stands at 0.5.
  engine.RunSeconds(2.6);
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ParkingBarTest,
    ::testing::Values(ZoneKind{"ParkingBar", true,
                               [](SceneObject& o, Image& fill, SceneObject& holder) {
                                 // Both kinds take the same fill image, but the object to hide is
                                 // called canvas here and Bar in the other.
                                 auto& b = o.AddComponent<ParkingBar>();
                                 b.loadingImage = fill;
                                 b.canvas = holder;
                               }},
                      ZoneKind{"LoadingBFor2", false,
                               [](SceneObject& o, Image& fill, SceneObject& holder) {
                                 auto& b = o.AddComponent<LoadingBFor2>();
                                 b.loadingImage = fill;
                                 b.Bar = holder;
                               }}),
    [](const ::testing::TestParamInfo<ZoneKind>& param_info) {
      // Becomes part of the test's name, so it must be unique and hold only letters, digits and
      // underscores.
      return std::string(param_info.param.name);
    });

TEST(Parked, FillsByItselfUpToItsTargetAndStops) {
  struct Row {
    float target;
    double seconds;
    float fillShown;
  };
  // Unstopped, 8 s would give 160; the amount has to halt at the target, 100 or 50.
  const Row rows[] = {
      {100, 2.5, 0.5f},  // halfway at the default rate of 20 a second
      {100, 8, 1.0f},    // full, and no further
      {50, 8, 0.5f},     // a smaller target stops half full
  };
  for (const Row& r : rows) {
    // A new engine per row, so each bar starts empty.
    Engine engine;
    Image* fill = nullptr;
    // The builder captures locals by reference, which holds because the scene is loaded within the
    // same round. It also sets fill, which is null until then.
    engine.Scenes().Add("Bar", [&](Scene& s) {
      fill = &s.CreateObject("Fill").AddComponent<Image>();
      Parked& p = s.CreateObject("Bar").AddComponent<Parked>();
      p.loadingImage = *fill;
      p.targetAmount = r.target;
    });
    engine.LoadSceneNow("Bar");
    engine.RunSeconds(r.seconds);
    EXPECT_NEAR(fill->fillAmount, r.fillShown, 0.011f) << r.target << " after " << r.seconds;
  }
}

TEST(Parked, StandsStillWhileTimeIsStopped) {
  Engine engine;
  Image* fill = nullptr;
  engine.Scenes().Add("Bar", [&](Scene& s) {
    fill = &s.CreateObject("Fill").AddComponent<Image>();
    s.CreateObject("Bar").AddComponent<Parked>().loadingImage = *fill;
  });
  engine.LoadSceneNow("Bar");
  engine.RunSeconds(1);
  const float before = fill->fillAmount;
  engine.Time().SetScale(0);
  // Three more seconds at the default rate would add 0.6 to the fill if the bar ignored the time
  // scale.
  engine.RunSeconds(3);
  EXPECT_FLOAT_EQ(fill->fillAmount, before);
}

}  // namespace
}  // namespace ts
