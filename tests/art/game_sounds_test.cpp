// The game's made-in-code sounds: every name the game plays exists, silent and
// real clips agree on length, loops have no seam and one-shots end quietly.

#include "art/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ts {
namespace {

// The length and loudness tests look up just these names, while the loop test walks GameSounds()
// itself. A new sound has to be added here too, or its length and peak go unchecked.
const char* const kNames[] = {"click",       "success",       "fail",           "alarm",
                              "confetti",    "final",         "reverse_beep",   "engine",
                              "ambient_day", "ambient_night", "proximity_beep", "proximity_tone",
                              "parked_in",   "knock",         "stall"};

TEST(GameSounds, SilentAndRealClipsOfEveryNameHaveTheSameLength) {
  // The flag decides whether clips get samples: the silent library must still report each length,
  // with an empty sample list.
  ClipLibrary silent(false), real(true);
  AddGameSounds(silent);
  AddGameSounds(real);
  for (const char* name : kNames) {
    ClipRef s = silent.Get(name), r = real.Get(name);
    ASSERT_TRUE(s && r) << name;
    EXPECT_EQ(s->name, name);
    EXPECT_TRUE(s->samples.empty()) << name;
    EXPECT_GT(s->length, 0.0f) << name;
    EXPECT_FLOAT_EQ(s->length, r->length) << name;
    EXPECT_EQ(r->sampleRate, 44100);
    // One sample of slack covers lengths that are not a whole number of samples; 0.25 s gives
    // exactly 11025.
    EXPECT_NEAR(static_cast<double>(r->samples.size()), r->length * 44100.0, 1.0) << name;
  }
}

TEST(GameSounds, SoundsAreAudibleAndNeverClip) {
  ClipLibrary real(true);
  AddGameSounds(real);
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

TEST(GameSounds, LoopsRunOnWithoutAClickAndOneShotsEndQuietly) {
  for (const ClipRecipe& r : GameSounds()) {
    std::vector<float> s = ClipLibrary::Make(r);
    ASSERT_GT(s.size(), 2u);
    if (r.loops) {
      float largestStep = 0;
      for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      // The jump from the last sample back to the first may be no bigger than the steps inside the
      // loop, give or take 1%. With a largest step of 0.05, a wrap of 0.0505 still passes.
      EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.01f)
          << r.name << " clicks where it wraps";
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.02f) << r.name << " is cut off";
    }
  }
}

}  // namespace
}  // namespace ts
