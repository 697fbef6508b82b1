#pragma once
// A replay as bytes: what the store keeps and what a shared file holds. The
// frames are written as what changed from the frame before (most frames
// change nothing but the time they lasted, and that comes from a few
// values), identical frames as one count, and the poses as steps from the
// pose before in millimetres and in 1/32767 of a quaternion's unit; a CRC-32
// closes it. Reading checks everything before it is used: the format, the
// size, the checksum, and that every value lies in its range.

#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace ts {

class ReplayCodec {
 public:
  // The largest replay read: over an hour of driving.
  static constexpr size_t kMaxBytes = 1 << 20;
  // The most frames a replay holds: an hour at 60 frames a second.
  static constexpr size_t kMaxFrames = 60 * 60 * 60;

  static std::string Encode(const Replay& replay);
  // The replay, or nothing with one line for the player in `why` (without a
  // trailing full stop: "damaged: its checksum does not match").
  static std::optional<Replay> Decode(std::string_view bytes, std::string* why);
};

}  // namespace ts
