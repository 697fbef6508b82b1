// A replay written as bytes reads back as it was; anything else that comes
// as a replay (damaged, cut short, too large, another format, values out of
// range) is refused with one line saying why.

#include "replay/replay_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace ts {
namespace {

Replay Sample() {
  Replay r;
  r.level = {"car", 55, 12, "CarNight", 2, 1, 5, 1, 0x1234567890abcdefull, 42};
  r.machine = "x86_64";
  r.recordedAt = 1'700'000'000;
  r.clock = {123.456789, 0.0133, 1};
  // Frames as a window gives them: times that wander, held pedals, a wheel
  // that turns by little steps, a pause that lasts no game time, a -0.
  float steer = 0;
  for (int i = 0; i < 3000; ++i) {
    ReplayFrame f;
    f.delta = i % 400 < 30 ? 0.0f : 1.0f / 60 + static_cast<float>(i % 7) * 1e-4f;
    if (i % 900 == 5) f.delta = 0.0123f + static_cast<float>(i) * 1e-7f;  // some met once only
    if (i % 50 == 0) steer = static_cast<float>((i * 37) % 200) / 100 - 1;
    f.input = {steer, i % 300 < 200 ? 1.0f : 0.0f, i % 600 > 500 ? -1.0f : 0.0f,
               i % 300 >= 200 ? 1.0f : 0.0f, i % 600 > 500};
    if (i == 17) f.input.steer = -0.0f;
    r.frames.push_back(f);
  }
  for (uint32_t s = 0; s < 2400; s += Replay::kPoseSteps)
    r.poses.push_back({s, {0.01f * s, 0.4f, -3.0f + 0.02f * s}, Quat::Yaw(0.1f * s)});
  r.splits = {3.25f, 7.5f};
  r.result = {true, 2, 48.1, true, 1, 37.25f, 3, 2};
  return r;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReplayCodec, ReadsBackWhatItWrote) {
  const Replay r = Sample();
  const std::string bytes = ReplayCodec::Encode(r);
  std::string why;
  const std::optional<Replay> back = ReplayCodec::Decode(bytes, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->level, r.level);
  EXPECT_EQ(back->machine, r.machine);
  EXPECT_EQ(back->recordedAt, r.recordedAt);
  EXPECT_EQ(back->clock.now, r.clock.now);
  EXPECT_EQ(back->clock.fixedAccumulator, r.clock.fixedAccumulator);
  EXPECT_EQ(back->result, r.result);
  EXPECT_EQ(back->splits, r.splits);
  // The frames bit for bit: they drive the physics again.
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const ReplayFrame &a = back->frames[i], &b = r.frames[i];
    ASSERT_TRUE(SameBits(a.delta, b.delta) && SameBits(a.input.steer, b.input.steer) &&
                SameBits(a.input.throttle, b.input.throttle) &&
                SameBits(a.input.footBrake, b.input.footBrake) &&
                SameBits(a.input.handBrake, b.input.handBrake) &&
                a.input.reverse == b.input.reverse)
        << "frame " << i;
  }
  // The poses to a millimetre and a hair of a degree: they only check.
  ASSERT_EQ(back->poses.size(), r.poses.size());
  for (size_t i = 0; i < r.poses.size(); ++i) {
    EXPECT_EQ(back->poses[i].step, r.poses[i].step);
    EXPECT_LT(Distance(back->poses[i].position, r.poses[i].position), 0.001f);
    const Quat a = back->poses[i].rotation.Normalized(), b = r.poses[i].rotation;
    EXPECT_GT(std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 0.99999f) << "pose " << i;
  }
  // And small: this minute of driving in a few kilobytes.
  EXPECT_LT(bytes.size(), 12000u);
  EXPECT_EQ(ReplayCodec::Encode(*back), bytes);
}

TEST(ReplayCodec, RefusesWhatIsNoSoundReplayWithOneLine) {
  const std::string good = ReplayCodec::Encode(Sample());
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  std::string otherVersion = good;
  otherVersion[4] = 9;
  Replay wild = Sample();
  wild.frames[100].input.steer = 3;  // beyond full lock: no control gives that
  Replay noLevel = Sample();
  noLevel.level.vehicle = 5000;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"another file", "\x89PNG\r\n\x1a\n....", "not a replay"},
      {"another version", otherVersion, "another version"},
      {"a byte changed", flipped, "checksum"},
      {"cut short", good.substr(0, good.size() - 100), "checksum"},
      {"cut to its head", good.substr(0, 7), "truncated"},
      {"too large", std::string(ReplayCodec::kMaxBytes + 1, 'x'), "too large"},
      {"a value out of range", ReplayCodec::Encode(wild), "frame 100 holds a value out of range"},
      {"a number out of range", ReplayCodec::Encode(noLevel), "out of range"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ReplayCodec::Decode(c.bytes, &why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace ts
