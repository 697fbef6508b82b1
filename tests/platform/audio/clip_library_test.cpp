// Sounds are made once by name from their recipes and shared; a missing name is
// said once and plays nothing.

#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"

namespace ts {
namespace {

// Registers recipes with libraries that do or do not synthesise samples, then compares the clips
// Get returns by length, samples and identity. Tone fills whatever buffer it is given and peaks
// near 2, so the library itself has to bring the samples within 1.
void Tone(std::vector<float>& out) {
  for (size_t i = 0; i < out.size(); ++i) out[i] = 2.0f * std::sin(0.05f * static_cast<float>(i));
}

const ClipRecipe kTone{"tone", 0.1f, false, &Tone};
const ClipRecipe kHum{"hum", 0.5f, true, &Tone};

TEST(ClipLibrary, MakesTheRecipesLengthAndKeepsSamplesWithinRange) {
  ClipLibrary silent(false), real(true);
  silent.Add(kTone);
  real.Add(kTone);
  ClipRef s = silent.Get("tone"), r = real.Get("tone");
  ASSERT_TRUE(s && r);
  EXPECT_TRUE(s->samples.empty());
  EXPECT_FLOAT_EQ(s->length, r->length);
  // 0.1 s at 44100 samples a second.
  EXPECT_EQ(r->samples.size(), 4410u);
  for (float v : r->samples) ASSERT_LE(std::fabs(v), 1.0f);
}

TEST(ClipLibrary, SharesClipsAndNamesAMissingSoundOnce) {
  ClipLibrary lib(false);
  lib.Add(kTone);
  lib.Add(kHum);
  EXPECT_EQ(lib.Get("tone"), lib.Get("tone"));
  Log::Clear();
  EXPECT_EQ(lib.Get("horn"), nullptr);
  EXPECT_EQ(lib.Get("horn"), nullptr);
  EXPECT_EQ(Log::Count("no sound named horn"), 1u);

  ClipRef silent = lib.Get("hum");
  lib.SetSynthesize(true);
  // The switch makes Get build a new clip instead of handing back the one it made before. Whoever
  // holds the old one keeps it, since ClipRef shares ownership.
  ClipRef real = lib.Get("hum");
  EXPECT_NE(silent, real);
  EXPECT_TRUE(silent->samples.empty()) << "a clip already handed out stays as it was";
  EXPECT_FALSE(real->samples.empty());
}

}  // namespace
}  // namespace ts
