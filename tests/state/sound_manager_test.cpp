// The shared sound player: one-shots that overlap, and its log line.

#include "state/sound_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Loads a scene with one SoundManager on one audio source, then checks what reaches the audio
// system and the log. The clips are silent and last 0.1, 1 and 3 seconds, so elapsed time alone
// tells which should still be playing. SoundManager::instance is set in the first frame after
// loading, so a test runs a frame before it plays anything through it.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole process, so lines from an earlier test would upset the
    // counts.
    Log::Clear();
    engine.Scenes().Add("Level", [this](Scene& s) {
      SceneObject& o = s.CreateObject("SoundManager");
      auto& source = o.AddComponent<AudioSource>();
      player = &o.AddComponent<SoundManager>();
      player->generalAudio = &source;
      player->clickSound = AudioClip::Silent("click", 0.1f);
      player->confetiSound = AudioClip::Silent("confetti", 1.0f);
      player->finalsound = AudioClip::Silent("final", 3.0f);
    });
    engine.Scenes().Add("Empty", [](Scene&) {});
    engine.LoadSceneNow("Level");
  }
  Engine engine;
  SoundManager* player = nullptr;
};

TEST_F(SoundManagerTest, PublishesItselfWhenItStartsNotWhenItWakes) {
  EXPECT_NE(SoundManager::instance.Get(), player);
  engine.Frame();
  EXPECT_EQ(SoundManager::instance.Get(), player);
  // The swap to the empty scene is checked after one more frame, when the shared pointer must no
  // longer hold the old player.
  engine.LoadScene("Empty");
  engine.Frame();
  EXPECT_FALSE(SoundManager::instance);
}

TEST_F(SoundManagerTest, ClickDuringTheFinalSoundLeavesItPlaying) {
  engine.Frame();
  SoundManager::instance->FinalSound();
  engine.RunSeconds(1);
  SoundManager::instance->ButtonClickSound();
  EXPECT_TRUE(engine.Audio().IsClipPlaying("final"));
  EXPECT_TRUE(engine.Audio().IsClipPlaying("click"));
  // The click began at 1 s and ends at 1.1 s, so at 1.5 s only the final sound is left; at 3.5 s
  // that is over too.
  engine.RunSeconds(0.5);
  EXPECT_TRUE(engine.Audio().IsClipPlaying("final"));
  EXPECT_FALSE(engine.Audio().IsClipPlaying("click"));
  engine.RunSeconds(2);
  EXPECT_FALSE(engine.Audio().IsClipPlaying("final"));
}

TEST_F(SoundManagerTest, BothResultSoundsLogClockSound) {
  engine.Frame();
  SoundManager::instance->ConfitiSound();
  SoundManager::instance->FinalSound();
  SoundManager::instance->ButtonClickSound();
  // Three sounds are played but only two lines logged: the click adds none.
  EXPECT_EQ(Log::Count("clock sound"), 2u);
  const auto& history = engine.Audio().History();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].clip, "confetti");
  EXPECT_EQ(history[1].clip, "final");
  EXPECT_EQ(history[2].clip, "click");
  EXPECT_TRUE(history[2].oneShot);
}

TEST_F(SoundManagerTest, AMissingSourceStaysSilentButStillLogs) {
  engine.Frame();
  // The instance is this same player, so the calls below run without a source.
  player->generalAudio = nullptr;
  SoundManager::instance->ButtonClickSound();
  SoundManager::instance->ConfitiSound();
  SoundManager::instance->FinalSound();
  EXPECT_EQ(Log::Count("clock sound"), 2u);
  EXPECT_TRUE(engine.Audio().History().empty());
}

}  // namespace
}  // namespace ts
