// The sum the speakers hear: overlapping one-shots, loops, volume, pitch and
// the listener pause, mixed into plain buffers by the code the audio callback runs.

#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ts {
namespace {

// Mixes small hand-made clips and compares the frames with sums that can be worked out on paper.
// Clips get their length from sample count and rate, voices are started under ids the test picks,
// and MixLeft renders the next frames and returns one channel after checking that both agree. The
// mixer keeps each voice's position between calls, so every MixLeft goes on where the last one
// stopped and the order of calls is part of each test.
ClipRef MakeClip(std::vector<float> samples, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = "test";
  c->sampleRate = rate;
  // Worked out before the samples are moved away on the next line.
  c->length = static_cast<float>(samples.size()) / static_cast<float>(rate);
  c->samples = std::move(samples);
  return c;
}

ClipRef Constant(float value, size_t n) { return MakeClip(std::vector<float>(n, value)); }

// Left channel of every frame; the mixer writes the same to both.
std::vector<float> MixLeft(AudioMixer& m, int frames) {
  // Filled with 99 so that a frame the mixer fails to write stands out instead of passing for
  // silence.
  std::vector<float> buf(2 * static_cast<size_t>(frames), 99.0f);
  m.Mix(buf.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) {
    EXPECT_FLOAT_EQ(buf[2 * i], buf[2 * i + 1]) << "frame " << i;
    left.push_back(buf[2 * i]);
  }
  return left;
}

TEST(AudioMixer, OverlappingOneShotsSumAndEndOnTheirOwn) {
  AudioMixer m;
  m.Start(1, Constant(0.25f, 100), 1, false);
  m.Start(2, Constant(0.5f, 50), 1, false);
  auto out = MixLeft(m, 120);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  EXPECT_FLOAT_EQ(out[49], 0.75f);
  EXPECT_FLOAT_EQ(out[50], 0.25f);
  EXPECT_FLOAT_EQ(out[99], 0.25f);
  EXPECT_FLOAT_EQ(out[100], 0.0f);
  EXPECT_FLOAT_EQ(out[119], 0.0f);
  EXPECT_TRUE(m.Voices().empty());
}

TEST(AudioMixer, LoopWrapsAroundAcrossBuffers) {
  AudioMixer m;
  m.Start(1, MakeClip({0.0f, 0.1f, 0.2f, 0.3f}), 1, true);
  // Six frames of a four-sample loop end at position 2, so the next buffer must open with 0.2.
  auto a = MixLeft(m, 6);
  auto b = MixLeft(m, 5);
  std::vector<float> expectA{0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.1f};
  std::vector<float> expectB{0.2f, 0.3f, 0.0f, 0.1f, 0.2f};
  for (size_t i = 0; i < a.size(); ++i) EXPECT_FLOAT_EQ(a[i], expectA[i]) << i;
  for (size_t i = 0; i < b.size(); ++i) EXPECT_FLOAT_EQ(b[i], expectB[i]) << i;
  EXPECT_EQ(m.Voices().size(), 1u);
}

TEST(AudioMixer, PauseGivesSilenceAndVoicesHoldTheirPlace) {
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
  AudioMixer m;
  m.Start(1, MakeClip(ramp), 1, false);
  m.Start(2, Constant(0.3f, 10), 1, true);
  // Ten frames bring the ramp to sample 10, worth 0.10, and the looping constant back to its
  // start.
  MixLeft(m, 10);
  m.SetPaused(true);
  // Far more than the 90 samples the ramp has left, so a voice that moved during the pause would
  // run out.
  for (float s : MixLeft(m, 500)) ASSERT_EQ(s, 0.0f);
  ASSERT_EQ(m.Voices().size(), 2u) << "a paused one-shot must not run out";
  m.SetPaused(false);
  EXPECT_FLOAT_EQ(MixLeft(m, 1)[0], 0.10f + 0.3f);
}

TEST(AudioMixer, VolumeScalesEachVoice) {
  struct Case {
    float start, later, expectFirst, expectLater;
  };
  for (Case c : {Case{1, 0.5f, 0.4f, 0.2f}, Case{0.25f, 1, 0.1f, 0.4f}, Case{0.5f, 0, 0.2f, 0},
                 Case{-1, 2, 0, 0.8f}}) {
    AudioMixer m;
    // A negative volume counts as 0, while one above 1 does amplify: 0.4 at volume 2 gives 0.8.
    m.Start(7, Constant(0.4f, 100), c.start, false);
    EXPECT_FLOAT_EQ(MixLeft(m, 1)[0], c.expectFirst) << c.start;
    m.SetVolume(7, c.later);
    EXPECT_FLOAT_EQ(MixLeft(m, 1)[0], c.expectLater) << c.later;
  }
}

TEST(AudioMixer, LoudSumIsClippedNotWrapped) {
  AudioMixer m;
  m.Start(1, Constant(0.8f, 10), 1, false);
  m.Start(2, Constant(0.8f, 10), 1, false);
  m.Start(3, Constant(-0.9f, 20), 2, false);
  // Only the finished sum is clipped: 0.8 + 0.8 - 1.8 = -0.2 comes through whole. From frame 10
  // the third voice is alone at -1.8 and is held at -1.
  auto out = MixLeft(m, 15);
  EXPECT_NEAR(out[0], -0.2f, 1e-6);
  EXPECT_FLOAT_EQ(out[12], -1.0f);
}

TEST(AudioMixer, PitchChangesRateAndLength) {
  std::vector<float> ramp(8);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.1f * static_cast<float>(i);
  AudioMixer m;
  m.Start(1, MakeClip(ramp), 1, false);
  m.SetPitch(1, 2);
  // At pitch 2 the frames read samples 0, 2, 4 and 6; the fifth would need sample 8, past the end.
  auto out = MixLeft(m, 5);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  EXPECT_FLOAT_EQ(out[3], 0.6f);
  EXPECT_FLOAT_EQ(out[4], 0.0f) << "twice as fast ends after half the frames";
  EXPECT_TRUE(m.Voices().empty());

  m.Start(2, MakeClip(ramp), 1, false);
  m.SetPitch(2, 0.5f);
  // Frame 1 reads position 0.5, halfway between 0 and 0.1.
  out = MixLeft(m, 3);
  EXPECT_FLOAT_EQ(out[1], 0.05f) << "between samples the mixer interpolates";

  // A pitch of zero would hold the voice for ever; it is kept to a slow crawl.
  m.SetPitch(2, 0);
  // About 6.5 samples are left, so the lowest pitch must be at least roughly 0.00325 for the voice
  // to end within 2000 frames.
  MixLeft(m, 2000);
  EXPECT_TRUE(m.Voices().empty());
}

TEST(AudioMixer, ClipRateIsConvertedToTheOutputRate) {
  AudioMixer m(44100);
  m.Start(1, MakeClip({0.0f, 0.4f, 0.8f}, 22050), 1, false);
  // Half the output rate means half a sample per frame: frame 4 lands on sample 2, and frame 6 on
  // position 3, past the end.
  auto out = MixLeft(m, 7);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  EXPECT_FLOAT_EQ(out[4], 0.8f);
  EXPECT_FLOAT_EQ(out[6], 0.0f);
}

TEST(AudioMixer, StopAndSilentClips) {
  AudioMixer m;
  m.Start(1, Constant(0.5f, 100), 1, true);
  m.Stop(1);
  EXPECT_FLOAT_EQ(MixLeft(m, 1)[0], 0.0f);
  EXPECT_TRUE(m.Voices().empty());

  // Clips made without samples for headless runs still last their length.
  m.Start(2, AudioClip::Silent("quiet", 0.01f), 1, false);
  // 0.01 s at 44100 is 441 frames: still playing after 400, finished by 500.
  MixLeft(m, 400);
  EXPECT_EQ(m.Voices().size(), 1u);
  MixLeft(m, 100);
  EXPECT_TRUE(m.Voices().empty());
}

}  // namespace
}  // namespace ts
