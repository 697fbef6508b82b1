// A layout's obstacles under a real vehicle body on real Bullet: what is
// light is knocked aside and still counts its hit once per quiet time; what
// is heavy stays where the designer put it.

#include "scenes/layout_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/engine.h"
#include "support/test_parking_scene.h"

namespace ts {
namespace {

constexpr Vec3 kObstacleAt{0, 0, 8};

struct Stage {
  test::ParkingLevel level;
  SceneObject* obstacle = nullptr;
};

// The manager-only level (a floor, the level controller and a plain vehicle
// body tagged "Player") with one obstacle of the layout ahead of the vehicle.
Stage Load(Engine& engine, const Obstacle& obstacle) {
  auto stage = std::make_shared<Stage>();
  engine.Scenes().Add("Obstacle", [stage, obstacle](Scene& s) {
    stage->level = test::BuildManagerOnly(s);
    LevelLayout layout;
    layout.obstacles.push_back(obstacle);
    SceneObject& root = s.CreateObject("Level");
    BuildObstacles(root, layout, {.scenery = false});
    stage->obstacle = root.FindChild("Obstacles")->Children().front().get();
  });
  EXPECT_TRUE(engine.LoadSceneNow("Obstacle"));
  engine.RunSeconds(1);  // everything settled on the floor
  return *stage;
}

// The vehicle comes at the obstacle along +z from 4 m short of it.
void RunInto(Engine& engine, const Stage& s, float speed, double seconds) {
  RigidBody& body = *s.level.vehicleBody;
  const Vec3 at = s.obstacle->WorldPosition();
  body.Teleport({at.x, 0.75f, at.z - 4}, {});
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    body.SetVelocity({0, 0, speed});
    engine.Frame();
  }
}

Obstacle Make(ObstacleKind kind, Vec3 size, bool heavy = false) {
  Obstacle o;
  o.kind = kind;
  o.pose.position = kObstacleAt;
  o.size = size;
  o.heavy = heavy;
  return o;
}

TEST(LayoutObstacles, LightOnesAreKnockedAsideHeavyOnesStayPut) {
  struct Case {
    const char* name;
    Obstacle obstacle;
    bool moves;
  } cases[] = {
      {"cone", Make(ObstacleKind::Cone, {0.4f, 0.7f, 0.4f}), true},
      {"barrier", Make(ObstacleKind::Barrier, {2, 1, 0.4f}), true},
      {"heavy barrier", Make(ObstacleKind::Barrier, {2, 1, 0.6f}, true), false},
      {"wall", Make(ObstacleKind::Wall, {6, 2, 0.4f}), false},
      {"parked car", Make(ObstacleKind::ParkedCar, {1.8f, 1.4f, 4.2f}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Stage s = Load(engine, c.obstacle);
    const Vec3 before = s.obstacle->WorldPosition();
    const Quat turnBefore = s.obstacle->WorldRotation();
    EXPECT_NEAR(before.z, kObstacleAt.z, 0.02f) << "stands where it was put until hit";
    RunInto(engine, s, 5, 1.5);
    const Vec3 after = s.obstacle->WorldPosition();
    const float moved = Length(after - before);
    if (c.moves) {
      EXPECT_GT(moved, 0.5f);
      EXPECT_GT(after.z, before.z) << "pushed the way the vehicle went";
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(s.obstacle->WorldRotation(), turnBefore);
    }
    EXPECT_EQ(s.level.manager->CollisionCount, 1);
  }
}

// Pushed along, a knocked cone touches the vehicle again and again; it still
// counts once in its quiet time, and once more after it.
TEST(LayoutObstacles, AKnockedConeCountsItsHitOncePerQuietTime) {
  Engine engine;
  Stage s = Load(engine, Make(ObstacleKind::Cone, {0.4f, 0.7f, 0.4f}));
  const Vec3 before = s.obstacle->WorldPosition();
  RunInto(engine, s, 4, 2.5);  // shoved along in front of the vehicle
  EXPECT_GT(Length(s.obstacle->WorldPosition() - before), 1.0f);
  EXPECT_EQ(s.level.manager->CollisionCount, 1);
  EXPECT_EQ(s.level.collisionText->text, "1");
  engine.RunSeconds(1);
  RunInto(engine, s, 4, 1.5);  // the quiet time is over
  EXPECT_EQ(s.level.manager->CollisionCount, 2);
}

}  // namespace
}  // namespace ts
