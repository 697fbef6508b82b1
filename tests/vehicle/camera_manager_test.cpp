// The camera button: picks up the vehicle's two cameras shortly after the
// level starts and cycles through every camera of its list.

#include "vehicle/camera_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "state/sound_manager.h"

namespace ts {
namespace {

class CameraManagerTest : public ::testing::Test {
 protected:
  // The log is reached through static calls rather than through `engine`, so lines from an earlier
  // test would otherwise add to the counts checked here.
  void SetUp() override { Log::Clear(); }

  // Without vehicle cameras, `orbit` and `top` stay null and no object carries the "Player" tag.
  void Open(bool vehicleCameras) {
    engine.Scenes().Add("Level", [this, vehicleCameras](Scene& s) {
      auto camera = [&s](const char* name, const char* tag, SceneObject* parent = nullptr) {
        SceneObject& o = s.CreateObject(name, parent);
        o.SetTag(tag);
        return &o.AddComponent<Camera>();
      };
      sceneFirst = camera("SceneFirst", "Untagged");
      sceneSecond = camera("SceneSecond", "Untagged");
      extra = camera("Extra", "Untagged");
      if (vehicleCameras) {
        SceneObject& car = s.CreateObject("Car");
        car.SetTag("Player");
        orbit = camera("Orbit", "Camera2", &car);
        top = camera("Top", "Camera1", &car);
      }
      SceneObject& sound = s.CreateObject("Sound");
      SoundManager& player = sound.AddComponent<SoundManager>();
      player.generalAudio = sound.AddComponent<AudioSource>();
      // The source must not start by itself, so that every "click" in the history comes from a
      // button press.
      player.generalAudio->playOnWake = false;
      player.clickSound = AudioClip::Silent("click", 0.1f);
      manager = &s.CreateObject("Cameras").AddComponent<CameraManager>();
      // Entries 0 and 1 are the ones the vehicle's cameras replace; `extra` in entry 2 shows that
      // the rest of the list is left alone.
      manager->Cams = {sceneFirst, sceneSecond, extra};
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
  }

  // Looks only at the cameras now in the list, so a scene camera that has been replaced is not
  // reported even if it is still on. The entries must not be empty.
  std::vector<Camera*> EnabledOfList() const {
    std::vector<Camera*> on;
    for (auto& cam : manager->Cams)
      if (cam->Enabled()) on.push_back(cam.Get());
    return on;
  }

  Engine engine;
  CameraManager* manager = nullptr;
  Camera *sceneFirst = nullptr, *sceneSecond = nullptr, *extra = nullptr;
  Camera *orbit = nullptr, *top = nullptr;
};

TEST_F(CameraManagerTest, VehicleCamerasArePickedUpAfterThreeTenthsOfASecond) {
  Open(true);
  // The two runs end at 0.25 and 0.35 seconds, on either side of the 0.3 second wait.
  engine.RunSeconds(0.25);
  EXPECT_EQ(manager->Cams[0].Get(), sceneFirst);
  engine.RunSeconds(0.1);
  EXPECT_EQ(manager->Cams[0].Get(), orbit);
  EXPECT_EQ(manager->Cams[1].Get(), top);
  EXPECT_EQ(manager->Cams[2].Get(), extra);
  // Picking them up switches nothing.
  EXPECT_TRUE(orbit->Enabled() && top->Enabled() && extra->Enabled());
}

TEST_F(CameraManagerTest, PressesCycleThroughEveryCameraStartingWithEntryOne) {
  Open(true);
  engine.RunSeconds(0.4);
  // The index starts at 0 and moves on before the camera is shown: entry 1 (top), entry 2 (extra),
  // back round to entry 0 (orbit), then entry 1 again.
  const std::vector<Camera*> expected = {top, extra, orbit, top};
  for (Camera* want : expected) {
    manager->NextCam();
    EXPECT_EQ(EnabledOfList(), std::vector<Camera*>{want});
  }
  EXPECT_EQ(manager->CameraID, 1);
}

// Pressed before the vehicle's cameras are there, the button left every
// camera off until it was pressed again: the view chosen shows once they come.
TEST_F(CameraManagerTest, APressBeforeTheVehicleCamerasShowsTheirViewOnceThere) {
  Open(true);
  engine.RunSeconds(0.1);
  // This press chooses entry 1 while it still holds `sceneSecond`. When the vehicle's cameras
  // arrive, the index is kept and entry 1 has become `top`, which must then be the only camera on.
  manager->NextCam();
  engine.RunSeconds(0.3);
  EXPECT_EQ(EnabledOfList(), std::vector<Camera*>{top});
}

TEST_F(CameraManagerTest, EveryPressClicks) {
  Open(true);
  engine.RunSeconds(0.4);
  auto clicks = [&] {
    size_t n = 0;
    for (auto& r : engine.Audio().History()) n += r.clip == "click";
    return n;
  };
  manager->NextCam();
  EXPECT_EQ(clicks(), 1u);
  manager->NextCam();
  EXPECT_EQ(clicks(), 2u);
}

TEST_F(CameraManagerTest, MissingVehicleCamerasAreNamedAndTheSceneCamerasKept) {
  Open(false);
  engine.RunSeconds(0.4);
  EXPECT_EQ(Log::Count("Please add orbit view camera to car"), 1u);
  EXPECT_EQ(Log::Count("Please add top view camera to car"), 1u);
  EXPECT_EQ(manager->Cams[0].Get(), sceneFirst);
  EXPECT_EQ(manager->Cams[1].Get(), sceneSecond);
  // With the scene cameras kept, the button still works: the index goes from 0 to 1, which is
  // `sceneSecond`.
  manager->NextCam();
  EXPECT_EQ(EnabledOfList(), std::vector<Camera*>{sceneSecond});
}

TEST_F(CameraManagerTest, AnEmptyListDoesNotCrashTheButton) {
  Open(true);
  manager->Cams.clear();
  // With nothing to cycle through, the press must leave the index at 0.
  manager->NextCam();
  EXPECT_EQ(manager->CameraID, 0);
  engine.RunSeconds(0.4);
  // The pick-up makes room for its two entries in the emptied list, orbit at 0 and top at 1, so
  // the next press moves from 0 to `top`.
  EXPECT_EQ(manager->Cams.size(), 2u);
  manager->NextCam();
  EXPECT_EQ(EnabledOfList(), std::vector<Camera*>{top});
}

}  // namespace
}  // namespace ts
