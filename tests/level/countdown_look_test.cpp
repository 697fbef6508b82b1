// The finish countdown reads as waiting (dimmed, on "3") while the vehicle is
// not fully in its place, and at full strength while it counts.

#include "level/countdown_look.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

TEST(CountdownLook, DimmedWhileWaitingAndFullWhileCounting) {
  Log::SetEcho(false);
  Engine engine;
  test::ParkingLevel level = test::LoadLevel(engine, test::BuildManagerOnly);
  auto& look = level.managerObject->AddComponent<CountdownLook>();
  look.manager = level.manager;
  look.label = level.countdown;
  const float full = level.countdown->color.a;
  ParkingManager& m = *level.manager;
  auto all = [&](bool set) { m.t0 = m.t1 = m.t2 = m.t3 = m.tFront = m.tBack = set; };

  all(true);
  engine.RunSeconds(1.5);
  EXPECT_TRUE(look.Counting());
  EXPECT_EQ(level.countdown->text, "2");
  EXPECT_FLOAT_EQ(level.countdown->color.a, full);

  m.tBack = false;  // the back wheels roll out
  engine.Frame();
  EXPECT_FALSE(look.Counting());
  EXPECT_EQ(level.countdown->text, "3") << "the label stays, on 3";
  EXPECT_TRUE(level.countdown->Object().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(level.countdown->color.a, full * look.waitingOpacity);

  all(true);
  engine.Frame();
  EXPECT_FLOAT_EQ(level.countdown->color.a, full) << "in again, it counts";
}

}  // namespace
}  // namespace ts
