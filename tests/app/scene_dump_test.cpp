// The scene dump: where each object of the world stands, so a script can
// `place` or `expect-near` it.

#include "app/scene_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace ts {
namespace {

TEST(SceneDump, ShowsWorldPositionsAndHeadingsOfObjectsInTheWorld) {
  Engine engine;
  engine.Scenes().Add("Yard", [](Scene& s) {
    SceneObject& lot = s.CreateObject("Lot");
    lot.SetLocalPosition({10, 0, -4});
    lot.SetLocalRotation(Quat::Yaw(90));
    SceneObject& car = lot.AddChild("Car");
    car.SetTag("Player");
    car.SetLocalPosition({0, 0.5f, 2});  // 2 m ahead of a lot turned to +x
    car.SetLocalRotation(Quat::Yaw(-0.01f));
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddChild("Label").AddComponent<UiRect>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  std::ostringstream out;
  DumpScene(engine.ActiveScene(), out);
  const std::string dump = out.str();
  EXPECT_NE(dump.find("/Lot  at (10.00, 0.00, -4.00) yaw 90.0\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  /Lot/Car  at (12.00, 0.50, -4.00) yaw 90.0  tag=Player\n"),
            std::string::npos)
      << "world pose, tidied of -0.00: " << dump;
  EXPECT_NE(dump.find("  /Canvas/Label  [UiRect]\n"), std::string::npos)
      << "screen elements have no place in the world: " << dump;
}

}  // namespace
}  // namespace ts
