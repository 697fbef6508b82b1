// How a result is felt: a counted hit shakes the picture and knocks, a win
// throws confetti while the game stands still, a loss stalls the engine under
// a stop sign. The level's own rules are left as they are.

#include "level_ui/level_effects.h"

#include <gtest/gtest.h>

#include "level/parking_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/engine_sound.h"
#include "support/sound_support.h"

namespace ts {
namespace {

// Builds one small level whose parts feed a LevelEffects component: a vehicle with an engine
// sound, a follow camera, a hit count, and a win and a loss window. The tests drive it through its
// inputs, by writing the manager's CollisionCount or activating a window, and then run a frame so
// the component can notice the change. The outcome is read from the camera position, the confetti
// pieces, the stop sign, the engine sound and the played clips. The scene builder fills the raw
// pointers during the load in SetUp, so they hold only while that scene lives.
class LevelEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().Add("Level", [this](Scene& s) {
      SceneObject& vehicle = s.CreateObject("Vehicle");
      vehicle.SetTag("Player");
      auto& hum = vehicle.AddComponent<AudioSource>();
      hum.clip = AudioClip::Silent("engine", 1);
      hum.loop = true;
      // None of the fields set on fx below refers to this engine sound, yet the loss test expects
      // it to be silenced. The component has to reach it through the scene.
      engine_ = &vehicle.AddComponent<EngineSound>();
      engine_->audioSource = hum;
      SceneObject& camera = s.CreateObject("Camera");
      camera.AddComponent<Camera>();
      rig = &camera.AddComponent<FollowCamera>();
      // Without smoothing the rig adds no easing of its own, so any distance from the rest
      // position can be put down to the shake.
      rig->smoothing = 0;
      SceneObject& managerObject = s.CreateObject("Manager");
      managerObject.SetTag("Manager");
      manager = &managerObject.AddComponent<ParkingManager>();
      manager->SetEnabled(false);  // the hits are the test's to count
      win = &s.CreateObject("Win");
      loss = &s.CreateObject("Loss");
      // Both windows start hidden because an active one is what the effects take for a result.
      win->SetActive(false);
      loss->SetActive(false);

      SceneObject& o = s.CreateObject("Effects");
      fx = &o.AddComponent<LevelEffects>();
      fx->hits = LevelEffects::Hits::Manager;
      fx->winWindows = {*win};
      fx->lossWindows = {*loss};
      auto& confetti = s.CreateObject("Confetti").AddComponent<Confetti>();
      // The win test walks the same eight pieces by index, so the two counts must change together.
      // Each starts hidden, which lets an active piece prove that confetti was thrown.
      for (int i = 0; i < 8; ++i) {
        SceneObject& piece = confetti.Object().AddChild("Piece");
        piece.AddComponent<UiRect>();
        piece.AddComponent<Image>();
        piece.SetActive(false);
        confetti.pieces.push_back(piece);
      }
      fx->confetti = confetti;
      fx->stopSign = s.CreateObject("StopSign");
      fx->stopSign->SetActive(false);
      auto& sounds = o.AddComponent<AudioSource>();
      sounds.playOnWake = false;
      fx->sounds = sounds;
      // The clip names are the keys the tests pass to Played, so renaming one here breaks its
      // count there.
      fx->winClip = AudioClip::Silent("confetti", 0.6f);
      fx->hitClip = AudioClip::Silent("knock", 0.35f);
      fx->lossClip = AudioClip::Silent("stall", 1);
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    // Lets the components start and the camera take its place before a test records its rest
    // position.
    engine.RunFrames(2);
  }
  int Played(const char* clip) { return test::Played(engine.Audio(), clip); }
  SceneObject& Piece(int i) { return *fx->confetti->pieces[static_cast<size_t>(i)]; }

  Engine engine;
  EngineSound* engine_ = nullptr;
  FollowCamera* rig = nullptr;
  ParkingManager* manager = nullptr;
  SceneObject *win = nullptr, *loss = nullptr;
  LevelEffects* fx = nullptr;
};

TEST_F(LevelEffectsTest, ACountedHitShakesThePictureAndKnocksOnce) {
  const Vec3 rest = rig->Object().WorldPosition();
  engine.RunFrames(10);
  EXPECT_LT(Length(rig->Object().WorldPosition() - rest), 1e-4f) << "no hit, no shake";
  // Writing the count stands in for a real collision, as the manager is disabled and will not
  // change it.
  manager->CollisionCount = 1;
  float moved = 0;
  // A shake can pass close to the rest position in a single frame, so the largest offset over
  // twelve frames is what gets judged.
  for (int i = 0; i < 12; ++i) {
    engine.Frame();
    moved = std::max(moved, Length(rig->Object().WorldPosition() - rest));
  }
  EXPECT_GT(moved, 0.05f);
  EXPECT_EQ(Played("knock"), 1);
  engine.RunSeconds(1);
  EXPECT_LT(Length(rig->Object().WorldPosition() - rest), 1e-4f) << "settled";
  EXPECT_EQ(Played("knock"), 1) << "the same count is no new hit";
  manager->CollisionCount = 2;
  engine.Frame();
  EXPECT_EQ(Played("knock"), 2);
}

TEST_F(LevelEffectsTest, AWinThrowsConfettiThatFliesWhileTheGameStandsStill) {
  // Time is stopped before the window opens, so the confetti can move and expire only if it does
  // not depend on scaled time.
  engine.Time().SetScale(0);  // as a win window holds the game
  win->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(fx->Won());
  EXPECT_EQ(Played("confetti"), 1);
  EXPECT_TRUE(Piece(0).ActiveSelf());
  const Vec2 first = Piece(0).GetComponent<UiRect>()->offsetMin;
  engine.RunFrames(20);
  const Vec2 later = Piece(0).GetComponent<UiRect>()->offsetMin;
  EXPECT_GT(later.y, first.y + 50) << "thrown upwards";
  // Twenty frames have already passed since the throw, so this full lifetime carries the pieces
  // past their end.
  engine.RunSeconds(fx->confetti->seconds);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Piece(i).ActiveSelf()) << "gone after its seconds";
  EXPECT_EQ(Played("confetti"), 1);
  EXPECT_FALSE(fx->stopSign->ActiveSelf());
}

TEST_F(LevelEffectsTest, ALossStallsTheEngineUnderAStopSign) {
  loss->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(fx->Lost());
  EXPECT_TRUE(fx->stopSign->ActiveSelf());
  EXPECT_EQ(Played("stall"), 1);
  EXPECT_TRUE(engine_->soundOff);
  EXPECT_FLOAT_EQ(engine_->audioSource->volume, 0);
  EXPECT_FALSE(Piece(0).ActiveSelf()) << "no confetti for a loss";
  // The loss window stays active for this whole second, which shows that the sound belongs to the
  // window's opening and not to each frame it is open.
  engine.RunSeconds(1);
  EXPECT_EQ(Played("stall"), 1);
}

}  // namespace
}  // namespace ts
