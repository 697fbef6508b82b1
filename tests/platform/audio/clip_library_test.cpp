// The game's made-in-code sounds: every name the game plays exists, silent and
// real clips agree on length, loops have no seam and one-shots end quietly.

#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace ts {
namespace {

const char* const kNames[] = {"click", "success",      "fail",   "alarm",       "confetti",
                              "final", "reverse_beep", "engine", "ambient_day", "ambient_night"};

TEST(ClipLibrary, SilentAndRealClipsOfEveryNameHaveTheSameLength) {
  ClipLibrary silent(false), real(true);
  for (const char* name : kNames) {
    ClipRef s = silent.Get(name), r = real.Get(name);
    ASSERT_TRUE(s && r) << name;
    EXPECT_EQ(s->name, name);
    EXPECT_TRUE(s->samples.empty()) << name;
    EXPECT_GT(s->length, 0.0f) << name;
    EXPECT_FLOAT_EQ(s->length, r->length) << name;
    EXPECT_EQ(r->sampleRate, 44100);
    EXPECT_NEAR(static_cast<double>(r->samples.size()), r->length * 44100.0, 1.0) << name;
  }
}

TEST(ClipLibrary, SoundsAreAudibleAndNeverClip) {
  ClipLibrary real(true);
  for (const char* name : kNames) {
    ClipRef c = real.Get(name);
    float peak = 0;
    for (float s : c->samples) {
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 0.8f) << name << " leaves no room for other sounds";
  }
}

TEST(ClipSynth, LoopsRunOnWithoutAClickAndOneShotsEndQuietly) {
  for (const ClipSynth::Recipe& r : ClipSynth::Recipes()) {
    std::vector<float> s = ClipSynth::Make(r);
    ASSERT_GT(s.size(), 2u);
    if (r.loops) {
      float largestStep = 0;
      for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.01f)
          << r.name << " clicks where it wraps";
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.02f) << r.name << " is cut off";
    }
  }
}

TEST(ClipLibrary, SharesClipsAndNamesAMissingSoundOnce) {
  ClipLibrary lib(false);
  EXPECT_EQ(lib.Get("click"), lib.Get("click"));
  Log::Clear();
  EXPECT_EQ(lib.Get("horn"), nullptr);
  EXPECT_EQ(lib.Get("horn"), nullptr);
  EXPECT_EQ(Log::Count("no sound named horn"), 1u);

  ClipRef silent = lib.Get("engine");
  lib.SetSynthesize(true);
  ClipRef real = lib.Get("engine");
  EXPECT_NE(silent, real);
  EXPECT_TRUE(silent->samples.empty()) << "a clip already handed out stays as it was";
  EXPECT_FALSE(real->samples.empty());
}

}  // namespace
}  // namespace ts
