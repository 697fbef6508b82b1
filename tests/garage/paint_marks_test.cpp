// The paint chooser marks the colour the vehicle on show wears.

#include "garage/paint_marks.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "state/pref_keys.h"

namespace ts {
namespace {

TEST(PaintMarks, TheChosenColoursRingIsGoldAndTheOthersPlain) {
  Log::SetEcho(false);
  Engine engine;
  PaintMarks* marks = nullptr;
  engine.Scenes().Add("Paint", [&](Scene& s) {
    SceneObject& panel = s.CreateObject("Panel");
    marks = &panel.AddComponent<PaintMarks>();
    marks->vehicleType = VehicleType::Bus;
    for (int i = 0; i < 3; ++i)
      marks->rings.push_back(panel.AddChild("Ring" + std::to_string(i)).AddComponent<Image>());
  });
  engine.Prefs().SetInt(ChosenVehicleKey(VehicleType::Bus), 1);
  engine.Prefs().SetInt(PaintKey(VehicleType::Bus, 1), 2);
  ASSERT_TRUE(engine.LoadSceneNow("Paint"));
  engine.Frame();
  auto gold = [&](int i) { return marks->rings[static_cast<size_t>(i)]->color.b < 0.5f; };
  EXPECT_FALSE(gold(0));
  EXPECT_FALSE(gold(1));
  EXPECT_TRUE(gold(2));
  // Another colour chosen, or another bus on show with its own: the mark follows.
  engine.Prefs().SetInt(PaintKey(VehicleType::Bus, 1), 0);
  engine.Frame();
  EXPECT_TRUE(gold(0));
  EXPECT_FALSE(gold(2));
  engine.Prefs().SetInt(ChosenVehicleKey(VehicleType::Bus), 0);
  engine.Prefs().SetInt(PaintKey(VehicleType::Bus, 0), 1);
  engine.Frame();
  EXPECT_TRUE(gold(1));
  EXPECT_FALSE(gold(0));
}

}  // namespace
}  // namespace ts
