// The vehicle's hits and finish on a course, on real Bullet: what a touch of
// each kind of body costs and marks, the third hit losing the level, one
// point per touch however many of the vehicle's colliders met it, the finish
// camera by layout and the level-complete panel 2 s later, the rate-us offer,
// and nothing more once the run is decided.

#include "level_ui/collide_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level_ui/ui_manager.h"
#include "platform/ads/house_advert.h"
#include "platform/ads/local_ads_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/engine_sound.h"
#include "scenes/menu_parts.h"

namespace ts {
namespace {

// A flat stage: the floor, a vehicle body tagged "Player" (two solid boxes,
// like a car's body and cabin) carrying CollideEffect, the level's menus as
// plain objects, one obstacle of each kind in a row ahead of it at z = 6, and
// the finish volume off to the side.
struct Stage {
  Handle<CollideEffect> effect;
  Handle<UIManager> ui;
  Handle<RigidBody> body;
  Handle<EngineSound> engineSound;
  MaterialRef m1 = MakeMaterial("hit cone");
  MaterialRef m5 = MakeMaterial("hit obstacle");
};

constexpr float kRowZ = 6;
const struct {
  const char* name;
  const char* tag;
  float x;
} kObstacles[] = {{"Cone", "Cones", -9},
                  {"Parked", "vlc", -3},
                  {"Barrier", "Obstacles", 3},
                  {"Wall", "Untagged", 9},
                  {"Kerb", "Floor", 15}};

Stage& BuildStage(Scene& s, Stage& stage) {
  AddSoundManager(s);
  SceneObject& floor = s.CreateObject("Floor");
  floor.SetTag("Floor");
  floor.SetLocalPosition({0, -0.5f, 0});
  floor.AddComponent<Collider>().size = {200, 1, 200};

  auto& ui = s.CreateObject("UIManager").AddComponent<UIManager>();
  auto part = [&s](const char* name, bool shown) -> Handle<SceneObject> {
    SceneObject& o = s.CreateObject(name);
    o.SetActive(shown);
    return o;
  };
  for (const char* star : {"Star0", "Star1", "Star2"}) ui.helthstar.push_back(part(star, true));
  ui.carControlls = part("Controls", true);
  ui.levelfailPannel = part("LevelFailed", false);
  ui.levelcopannel = part("LevelComplete", false);
  ui.coinsImg = part("Reward", false);
  ui.rateus = part("RateUs", false);
  ui.landCam = part("LandCam", false);
  ui.potCam = part("PotCam", false);
  stage.ui = ui;

  for (const auto& o : kObstacles) {
    SceneObject& obstacle = s.CreateObject(o.name);
    obstacle.SetTag(o.tag);
    obstacle.SetLocalPosition({o.x, 0.5f, kRowZ});
    obstacle.AddComponent<Collider>().size = {2, 1, 0.5f};
    SceneObject& look = obstacle.AddChild("Mesh");
    look.AddComponent<MeshRenderer>().material = MakeMaterial(std::string(o.name) + " paint");
  }
  SceneObject& finish = s.CreateObject("Finish");
  finish.SetTag("finsh");
  finish.SetLocalPosition({40, 1, 0});
  auto& volume = finish.AddComponent<Collider>();
  volume.size = {4, 2, 4};
  volume.isTrigger = true;

  SceneObject& car = s.CreateObject("Car");
  car.SetTag("Player");
  car.SetLocalPosition({0, 0.6f, 0});
  auto& body = car.AddComponent<RigidBody>();
  body.mass = 1000;
  auto& lower = car.AddComponent<Collider>();
  lower.size = {1.6f, 0.6f, 1.0f};
  auto& upper = car.AddComponent<Collider>();
  upper.size = {1.6f, 0.6f, 1.0f};  // the same depth: a wall ahead meets both at once
  upper.center = {0, 0.2f, 0};
  SceneObject& bay = car.AddChild("Engine");
  auto& hum = bay.AddComponent<AudioSource>();
  auto& engineSound = car.AddComponent<EngineSound>();
  engineSound.audioSource = hum;
  auto& effect = car.AddComponent<CollideEffect>();
  effect.m1 = stage.m1;
  effect.m5 = stage.m5;
  effect.interstitialAdvertiser = "Net";
  stage.effect = effect;
  stage.body = body;
  stage.engineSound = engineSound;
  return stage;
}

class CollideEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    engine = std::make_unique<Engine>();
    engine->Scenes().Add("Stage", [this](Scene& s) { BuildStage(s, stage); });
    ASSERT_TRUE(engine->LoadSceneNow("Stage"));
    Ads().Initialize({});
    engine->RunSeconds(61);  // settled on the floor, and past the first minute of play
  }
  LocalAdsService& Ads() { return static_cast<LocalAdsService&>(engine->Ads()); }
  SceneObject* At(const char* name) { return engine->ActiveScene().FindPath(name); }
  Material* Look(const char* obstacle) {
    return engine->ActiveScene()
        .FindPath(obstacle)
        ->FindChild("Mesh")
        ->GetComponent<MeshRenderer>()
        ->material.get();
  }
  // Runs the vehicle into the obstacle at `x` from just in front of it.
  void RunInto(float x) {
    stage.body->Teleport({x, 0.6f, kRowZ - 1.2f}, {});
    stage.body->SetVelocity({0, 0, 4});
    engine->RunSeconds(0.5);
  }
  int Vibrations() { return engine->Device().Vibrations(); }

  std::unique_ptr<Engine> engine;
  Stage stage;
};

TEST_F(CollideEffectTest, StandsAtThreeStarsOnTheFloorAndMarksWhatItHits) {
  EXPECT_EQ(CollideEffect::TotalCollision, 3);
  EXPECT_EQ(CollideEffect::instance.Get(), stage.effect.Get());
  EXPECT_EQ(stage.ui->collisionvalue, 3);  // landing on the floor costs nothing
  EXPECT_EQ(Vibrations(), 0);

  const struct {
    const char* obstacle;
    float x;
    int health;      // after the hit
    int vibrations;  // this hit's
    int material;    // 1: m1, 5: m5, 0: its own
  } cases[] = {{"/Cone", -9, 2, 2, 1}, {"/Kerb", 15, 2, 0, 0}, {"/Parked", -3, 1, 2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.obstacle);
    const int before = Vibrations();
    RunInto(c.x);
    EXPECT_EQ(stage.ui->collisionvalue, c.health);
    EXPECT_EQ(Vibrations() - before, c.vibrations);
    Material* m = Look(c.obstacle);
    const Material* want = c.material == 1   ? stage.m1.get()
                           : c.material == 5 ? stage.m5.get()
                                             : nullptr;
    if (want) {
      EXPECT_EQ(m, want);
    } else {
      EXPECT_NE(m->name.find("paint"), std::string::npos);
    }
  }
  EXPECT_FALSE(At("/Star2")->ActiveSelf());
  EXPECT_FALSE(At("/Star1")->ActiveSelf());
  EXPECT_TRUE(At("/Star0")->ActiveSelf());
  EXPECT_FALSE(At("/LevelFailed")->ActiveSelf());
}

TEST_F(CollideEffectTest, TheThirdHitLosesTheLevelAndThenNothingMoreHappens) {
  RunInto(9);  // a plain wall: a point, no material
  RunInto(3);  // an obstacle
  ASSERT_EQ(stage.ui->collisionvalue, 1);
  EXPECT_EQ(Look("/Barrier"), stage.m5.get());
  EXPECT_EQ(Ads().Count(AdKind::Interstitial), 0);
  RunInto(-9);  // the third
  EXPECT_EQ(stage.ui->collisionvalue, 0);
  for (const char* star : {"/Star0", "/Star1", "/Star2"}) EXPECT_FALSE(At(star)->ActiveSelf());
  EXPECT_TRUE(At("/LevelFailed")->ActiveSelf());
  EXPECT_FALSE(At("/Controls")->ActiveSelf());
  EXPECT_TRUE(stage.body->IsKinematic());
  EXPECT_EQ(engine->Time().Scale(), 0);
  EXPECT_EQ(stage.effect->State(), CollideEffect::Run::Lost);
  ASSERT_EQ(Ads().Count(AdKind::Interstitial), 1);
  EXPECT_EQ(Ads().Requests().back().advertiser, "Net");

  // The physics would report no more, but whatever comes changes nothing.
  const int vibrations = Vibrations();
  Contact touch;
  touch.self = stage.body->Object().GetComponent<Collider>();
  touch.other = At("/Parked")->GetComponent<Collider>();
  Material* parked = Look("/Parked");
  stage.effect->OnContact(touch);
  EXPECT_EQ(stage.ui->collisionvalue, 0);
  EXPECT_EQ(Vibrations(), vibrations);
  EXPECT_EQ(Look("/Parked"), parked);
  // Nor does the finish: no camera, no panel, however long the game runs.
  stage.effect->OnTriggerEnter(*At("/Finish")->GetComponent<Collider>());
  engine->Time().SetScale(1);
  if (HouseAdvert* open = Ads().OpenAdvert()) open->Abandon();
  engine->RunSeconds(3);
  EXPECT_FALSE(At("/LandCam")->ActiveSelf());
  EXPECT_FALSE(At("/LevelComplete")->ActiveSelf());
  stage.effect->LevelComplete();
  EXPECT_FALSE(At("/LevelComplete")->ActiveSelf());
  EXPECT_EQ(Ads().Count(AdKind::Interstitial), 1);
}

TEST_F(CollideEffectTest, OneTouchCostsOnePointHoweverManyCollidersMetIt) {
  // Both of the vehicle's boxes reach the wall in the same physics step.
  RunInto(9);
  EXPECT_EQ(stage.ui->collisionvalue, 2);
  EXPECT_TRUE(At("/Star1")->ActiveSelf());
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(CollideEffectTest, TheFinishShowsTheLayoutsCameraAndThePanelTwoSecondsLater) {
  const struct {
    int control;
    bool land, portrait;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("control " + std::to_string(c.control));
    SetUp();
    engine->Prefs().SetInt("control", c.control);
    const size_t sounds = Log::Count("clock sound");
    stage.body->Teleport({40, 0.6f, -4}, {});
    stage.body->SetVelocity({0, 0, 5});
    for (int frame = 0; frame < 60 && stage.effect->State() == CollideEffect::Run::Driving; ++frame)
      engine->Frame();
    ASSERT_EQ(stage.effect->State(), CollideEffect::Run::Finishing);
    EXPECT_TRUE(stage.body->IsKinematic());
    EXPECT_FALSE(At("/Controls")->ActiveSelf());
    EXPECT_EQ(At("/LandCam")->ActiveSelf(), c.land);
    EXPECT_EQ(At("/PotCam")->ActiveSelf(), c.portrait);
    EXPECT_TRUE(stage.engineSound->soundOff);
    EXPECT_EQ(stage.engineSound->audioSource->volume, 0);
    EXPECT_EQ(Log::Count("clock sound"), sounds + 1);
    EXPECT_FALSE(At("/LevelComplete")->ActiveSelf());

    // A hit after the line is crossed no longer counts.
    Contact touch;
    touch.self = stage.body->Object().GetComponent<Collider>();
    touch.other = At("/Cone")->GetComponent<Collider>();
    stage.effect->OnContact(touch);
    EXPECT_EQ(stage.ui->collisionvalue, 3);

    engine->RunSeconds(1.95);
    EXPECT_FALSE(At("/LevelComplete")->ActiveSelf());
    engine->RunSeconds(0.1);
    EXPECT_TRUE(At("/LevelComplete")->ActiveSelf());
    EXPECT_TRUE(At("/Reward")->ActiveSelf());
    EXPECT_EQ(Log::Count("clock sound"), sounds + 2);
    EXPECT_EQ(stage.effect->State(), CollideEffect::Run::Complete);
    EXPECT_EQ(Ads().Count(AdKind::Interstitial), 1);  // the run's one
  }
}

TEST_F(CollideEffectTest, RateUsIsOfferedAfterEvenLevelsUntilThePlayerRated) {
  const struct {
    int level, rated;
    bool offered;
  } cases[] = {{2, 0, true},  {4, 0, true},   {54, 0, true}, {0, 0, false},
               {3, 0, false}, {55, 0, false}, {4, 1, false}, {4, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " rated " + std::to_string(c.rated));
    SetUp();
    engine->Prefs().SetInt("CarLevelID", c.level);
    engine->Prefs().SetInt("rateus", c.rated);
    stage.effect->OnTriggerEnter(*At("/Finish")->GetComponent<Collider>());
    engine->RunSeconds(2.1);
    ASSERT_TRUE(At("/LevelComplete")->ActiveSelf());
    EXPECT_EQ(At("/RateUs")->ActiveSelf(), c.offered);
  }
}

}  // namespace
}  // namespace ts
