/*
 * Turns a replay into compact bytes and back. Encode writes the magic and version, the header,
 * result and gate times, then frames and poses as changes from the one before, and last a
 * checksum. Decode tests size, magic, version and checksum, then lets Decoder read the fields in
 * Encode's order and refuse values out of range. The writing and reading functions are pairs: a
 * change to the bytes one writes needs the same change in the other.
 */
#include "replay/replay_codec.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace ts {

namespace {

constexpr char kMagic[4] = {'T', 'S', 'R', 'P'};
// Decode takes just this number, so a change to the layout of the bytes needs a new one.
constexpr uint8_t kVersion = 1;
constexpr size_t kMaxText = 32;
constexpr size_t kMaxSplits = 256;
constexpr int kMostIndex = 1000;  // levels, layouts, vehicles, rims, paints
constexpr float kMostMetres = 100000;
constexpr float kQuatUnit = 32767;

// Frame tags: what changed from the frame before; a set top bit repeats the
// frame before (low seven bits + 1) times.
constexpr uint8_t kDelta = 1, kSteer = 2, kThrottle = 4, kFoot = 8, kHand = 16, kReverse = 32;
constexpr uint8_t kRepeat = 0x80;
// A pedal's value: one byte for the ones the controls give, else the float.
constexpr uint8_t kZero = 0, kOne = 1, kMinusOne = 2, kExact = 255;
// A frame time: the index of one met before in this replay, or kExact and
// the float (remembered while there is room).
constexpr size_t kMostTimes = 255;

// The reflected CRC-32. The table holds what eight single-bit steps make of each byte value, and
// is built once, on the first call.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Gives small numbers of either sign small codes, which Varint keeps to one byte: 0, -1, 1, -2
// become 0, 1, 2, 3. The right shift yields all ones for a negative number.
uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class Writer {
 public:
  std::string out;

  void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC,
  // 0x02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Signed(int64_t v) { Varint(ZigZag(v)); }
  template <class T>
  void Raw(T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    // Little-endian on every machine the game runs on; written as it lies.
    out.append(b, sizeof v);
  }
  void Text(const std::string& s) {
    Varint(s.size());
    out += s;
  }
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  // Stays false once a read has failed, so a caller may read several values and test it once; the
  // failed read itself gives zero or empty text.
  bool ok = true;

  size_t Left() const { return in_.size() - at_; }
  uint8_t Byte() {
    if (at_ >= in_.size()) return Fail();
    return static_cast<uint8_t>(in_[at_++]);
  }
  // Takes ten bytes at most, enough for 64 bits; a tenth byte with its top bit set fails the read.
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (!ok) return 0;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail();
  }
  int64_t Signed() { return UnZigZag(Varint()); }
  template <class T>
  T Raw() {
    T v{};
    if (Left() < sizeof v) return static_cast<T>(Fail());
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  std::string Text() {
    const uint64_t n = Varint();
    if (!ok || n > kMaxText || n > Left()) return Fail(), std::string();
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  uint8_t Fail() {
    ok = false;
    return 0;
  }
  std::string_view in_;
  size_t at_ = 0;
};

// Bit for bit: a -0 is not a 0 to the physics that gets it.
bool Differs(float a, float b) { return std::memcmp(&a, &b, sizeof a) != 0; }
// Compares bits, unlike ReplayFrame's own ==, which takes -0 and 0 as equal and would let a repeat
// lose the sign.
bool SameFrame(const ReplayFrame& a, const ReplayFrame& b) {
  const DriveInput &x = a.input, &y = b.input;
  return !Differs(a.delta, b.delta) && !Differs(x.steer, y.steer) &&
         !Differs(x.throttle, y.throttle) && !Differs(x.footBrake, y.footBrake) &&
         !Differs(x.handBrake, y.handBrake) && x.reverse == y.reverse;
}

int Quantized(float v, float unit) { return static_cast<int>(std::lround(v * unit)); }

// Steering goes through here too. -0 equals 0 in a comparison, so the sign bit is tested as well;
// -0 then takes the exact form, five bytes in all, as 0.5 does.
void WritePedal(Writer& w, float v) {
  if (v == 0 && !std::signbit(v))
    w.Byte(kZero);
  else if (v == 1)
    w.Byte(kOne);
  else if (v == -1)
    w.Byte(kMinusOne);
  else {
    w.Byte(kExact);
    w.Raw(v);
  }
}

// Byte gives 0 at the end of the input, which looks like kZero, so the cases return r.ok and not
// plain true.
bool ReadPedal(Reader& r, float& v) {
  switch (r.Byte()) {
    case kZero:
      v = 0;
      return r.ok;
    case kOne:
      v = 1;
      return r.ok;
    case kMinusOne:
      v = -1;
      return r.ok;
    case kExact:
      v = r.Raw<float>();
      return r.ok;
    default:
      return false;
  }
}

void WriteFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
  w.Varint(frames.size());
  // The default frame, from which ReadFrames starts as well; leading frames equal to it are
  // written as repeats.
  ReplayFrame before;
  std::vector<float> times;
  for (size_t i = 0; i < frames.size();) {
    const ReplayFrame& f = frames[i];
    size_t same = 0;
    while (i + same < frames.size() && SameFrame(frames[i + same], before) && same < 128) ++same;
    // A repeat covers at most 128 frames, all that seven bits can count: 200 like frames become
    // 0xFF for 128 and 0xC7 for the other 72.
    if (same > 0) {
      w.Byte(static_cast<uint8_t>(kRepeat | (same - 1)));
      i += same;
      continue;
    }
    const DriveInput &now = f.input, &was = before.input;
    // The reverse bit carries the state itself, where the others mark a change. Letting go of
    // reverse alone thus gives tag 0, a frame of one byte. These tags stay below 0x40, so they
    // cannot be taken for a repeat.
    const uint8_t tag = (Differs(f.delta, before.delta) ? kDelta : 0) |
                        (Differs(now.steer, was.steer) ? kSteer : 0) |
                        (Differs(now.throttle, was.throttle) ? kThrottle : 0) |
                        (Differs(now.footBrake, was.footBrake) ? kFoot : 0) |
                        (Differs(now.handBrake, was.handBrake) ? kHand : 0) |
                        (now.reverse ? kReverse : 0);
    w.Byte(tag);
    if (tag & kDelta) {
      // The list stops at 255 times, so its last index is 254 and cannot be taken for kExact.
      size_t k = 0;
      while (k < times.size() && Differs(times[k], f.delta)) ++k;
      if (k < times.size()) {
        w.Byte(static_cast<uint8_t>(k));
      } else {
        w.Byte(kExact);
        w.Raw(f.delta);
        if (times.size() < kMostTimes) times.push_back(f.delta);
      }
    }
    if (tag & kSteer) WritePedal(w, now.steer);
    if (tag & kThrottle) WritePedal(w, now.throttle);
    if (tag & kFoot) WritePedal(w, now.footBrake);
    if (tag & kHand) WritePedal(w, now.handBrake);
    before = f;
    ++i;
  }
}

// Whole numbers, so the differences add up again exactly and no rounding error builds up along the
// run.
struct Quantum {
  int64_t p[3] = {0, 0, 0};  // millimetres
  int64_t q[4] = {0, 0, 0, 0};
};

Quantum QuantumOf(const ReplayPose& pose) {
  // As it comes (the physics keeps it of unit length): a pose read back is
  // written again as the same numbers.
  Quat r = pose.rotation;
  if (r.w < 0) r = {-r.w, -r.x, -r.y, -r.z};  // the same turn, one way of writing it
  Quantum k;
  const float p[3] = {pose.position.x, pose.position.y, pose.position.z};
  const float q[4] = {r.w, r.x, r.y, r.z};
  for (int i = 0; i < 3; ++i) k.p[i] = Quantized(p[i], 1000);
  for (int i = 0; i < 4; ++i) k.q[i] = Quantized(q[i], kQuatUnit);
  return k;
}

// Steps must rise from pose to pose, as ReadPoses demands: 0, 5, 10 are written as 0, 5, 5.
void WritePoses(Writer& w, const std::vector<ReplayPose>& poses) {
  w.Varint(poses.size());
  uint32_t step = 0;
  Quantum before;
  for (const ReplayPose& pose : poses) {
    w.Varint(pose.step - step);
    step = pose.step;
    const Quantum now = QuantumOf(pose);
    for (int i = 0; i < 3; ++i) w.Signed(now.p[i] - before.p[i]);
    for (int i = 0; i < 4; ++i) w.Signed(now.q[i] - before.q[i]);
    before = now;
  }
}

bool Finite(float v) { return std::isfinite(v); }
bool Within(float v, float lo, float hi) { return Finite(v) && v >= lo && v <= hi; }

class Decoder {
 public:
  Decoder(std::string_view body, std::string* why) : r_(body), why_(why) {}

  std::optional<Replay> Run() {
    Replay rp;
    ReplayLevel& l = rp.level;
    l.list = r_.Text();
    l.scene = r_.Text();
    // The order must be that of Encode's list. A read past the end gives 0 and passes here;
    // ReadResult's test of r_.ok catches it.
    int* indices[] = {&l.level, &l.layout, &l.vehicle, &l.rims, &l.paint, &l.control};
    for (int* index : indices) {
      const int64_t v = r_.Signed();
      if (v < 0 || v > kMostIndex) return Bad("a level, vehicle or paint number out of range");
      *index = static_cast<int>(v);
    }
    l.levelPrint = r_.Raw<uint64_t>();
    l.vehiclePrint = r_.Raw<uint64_t>();
    rp.machine = r_.Text();
    rp.recordedAt = r_.Signed();
    rp.clock.now = r_.Raw<double>();
    rp.clock.fixedAccumulator = r_.Raw<double>();
    rp.clock.scale = r_.Raw<float>();
    if (!std::isfinite(rp.clock.now) || rp.clock.now < 0 || rp.clock.now > 1e9 ||
        !std::isfinite(rp.clock.fixedAccumulator) || rp.clock.fixedAccumulator < 0 ||
        rp.clock.fixedAccumulator > 1 || !Within(rp.clock.scale, 0, 100))
      return Bad("its clock is out of range");
    if (!ReadResult(rp.result)) return Bad("its result is out of range");
    const uint64_t splits = r_.Varint();
    // The count is bounded first, so the product cannot overflow, and four bytes for each time
    // must be left.
    if (!r_.ok || splits > kMaxSplits || splits * 4 > r_.Left())
      return Bad("its gate times are out of range");
    for (uint64_t i = 0; i < splits; ++i) {
      const float s = r_.Raw<float>();
      if (!Within(s, 0, 1e6f)) return Bad("its gate times are out of range");
      rp.splits.push_back(s);
    }
    if (!ReadFrames(rp.frames) || !ReadPoses(rp.poses)) return std::nullopt;
    if (!r_.ok) return Bad("truncated");
    if (r_.Left() != 0) return Bad("it has bytes after its end");
    return rp;
  }

 private:
  // Keeps the first reason given, which is why Decode clears the text beforehand. Running out of
  // bytes outranks `what`, since the zero of a failed read may be what broke a rule.
  std::optional<Replay> Bad(const std::string& what) {
    if (why_ && why_->empty()) *why_ = r_.ok ? what : "truncated";
    return std::nullopt;
  }
  bool Fail(const std::string& what) {
    Bad(what);
    return false;
  }

  bool ReadResult(RunResult& res) {
    const uint8_t flags = r_.Byte();
    if (flags & ~3u) return false;
    res.won = flags & 1;
    res.clock = flags & 2;
    const int64_t hits = r_.Signed();
    res.seconds = r_.Raw<double>();
    res.minutes = r_.Raw<float>();
    res.clockSeconds = r_.Raw<float>();
    const int64_t stars = r_.Signed(), health = r_.Signed();
    // The range tests below use the 64-bit values, since narrowing could bring a huge number back
    // into range.
    res.hits = static_cast<int>(hits);
    res.stars = static_cast<int>(stars);
    res.health = static_cast<int>(health);
    return r_.ok && hits >= 0 && hits <= kMostIndex && std::isfinite(res.seconds) &&
           res.seconds >= 0 && res.seconds < 1e7 && Within(res.minutes, 0, 1e4f) &&
           Within(res.clockSeconds, -1e4f, 1e4f) && stars >= 0 && stars <= 3 && health >= 0 &&
           health <= kMostIndex;
  }

  bool ReadFrames(std::vector<ReplayFrame>& frames) {
    const uint64_t n = r_.Varint();
    if (!r_.ok) return Fail("truncated");
    // The bytes left say little about the count, as one repeat byte stands for up to 128 frames,
    // so a fixed limit is tested before the reserve.
    if (n > ReplayCodec::kMaxFrames) return Fail("it holds more frames than a replay may");
    frames.reserve(n);
    ReplayFrame before;
    std::vector<float> times;
    while (frames.size() < n) {
      const uint8_t tag = r_.Byte();
      if (!r_.ok) return Fail("truncated");
      if (tag & kRepeat) {
        const size_t same = (tag & 0x7F) + 1u;
        if (frames.size() + same > n) return Fail("its frames are damaged");
        frames.insert(frames.end(), same, before);
        continue;
      }
      if (tag & 0x40) return Fail("its frames are damaged");
      ReplayFrame f = before;
      if (tag & kDelta) {
        const uint8_t code = r_.Byte();
        if (code == kExact) {
          f.delta = r_.Raw<float>();
          // The list must grow exactly as in WriteFrames, or later indices name other times.
          if (times.size() < kMostTimes) times.push_back(f.delta);
        } else if (code < times.size()) {
          f.delta = times[code];
        } else {
          return Fail("its frames are damaged");
        }
      }
      DriveInput& in = f.input;
      if ((tag & kSteer) && !ReadPedal(r_, in.steer)) return Fail("its frames are damaged");
      if ((tag & kThrottle) && !ReadPedal(r_, in.throttle)) return Fail("its frames are damaged");
      if ((tag & kFoot) && !ReadPedal(r_, in.footBrake)) return Fail("its frames are damaged");
      if ((tag & kHand) && !ReadPedal(r_, in.handBrake)) return Fail("its frames are damaged");
      in.reverse = tag & kReverse;
      if (!r_.ok) return Fail("truncated");
      // The ranges DriveInput states. Repeats skip this test: `before` is either the all-zero
      // start or a frame that passed it.
      if (!Within(f.delta, 0, 10) || !Within(in.steer, -1, 1) || !Within(in.throttle, 0, 1) ||
          !Within(in.footBrake, -1, 0) || !Within(in.handBrake, 0, 1))
        return Fail("frame " + std::to_string(frames.size()) + " holds a value out of range");
      frames.push_back(f);
      before = f;
    }
    return true;
  }

  // Adds the differences up again. The shortest pose has one byte for the step, three for the
  // position and four for the rotation; dividing the bytes left by that keeps a huge count from
  // overflowing a product.
  bool ReadPoses(std::vector<ReplayPose>& poses) {
    const uint64_t n = r_.Varint();
    // Each pose takes at least 8 bytes.
    if (!r_.ok || n > r_.Left() / 8) return Fail("truncated");
    poses.reserve(n);
    // Wider than the pose's own field, so a sum past 32 bits is seen and refused.
    uint64_t step = 0;
    Quantum k;
    for (uint64_t i = 0; i < n; ++i) {
      step += r_.Varint();
      for (int c = 0; c < 3; ++c) k.p[c] += r_.Signed();
      for (int c = 0; c < 4; ++c) k.q[c] += r_.Signed();
      if (!r_.ok) return Fail("truncated");
      if (step > std::numeric_limits<uint32_t>::max() || (i > 0 && step <= poses.back().step))
        return Fail("its poses are damaged");
      ReplayPose pose;
      pose.step = static_cast<uint32_t>(step);
      float p[3], q[4];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<float>(k.p[c]) / 1000;
      for (int c = 0; c < 4; ++c) q[c] = static_cast<float>(k.q[c]) / kQuatUnit;
      for (float v : p)
        if (!Within(v, -kMostMetres, kMostMetres)) return Fail("its poses are out of range");
      // A little over 1 is let through, as the writer does not normalize the rotation.
      for (float v : q)
        if (!Within(v, -1.01f, 1.01f)) return Fail("its poses are out of range");
      pose.position = {p[0], p[1], p[2]};
      // Left as written, a hair off unit length: whoever turns by it normalizes.
      pose.rotation = Quat{q[0], q[1], q[2], q[3]};
      poses.push_back(pose);
    }
    return true;
  }

  Reader r_;
  std::string* why_;
};

}  // namespace

// Values go in as they are; it is Decoder that holds them to their ranges.
std::string ReplayCodec::Encode(const Replay& rp) {
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.Byte(kVersion);
  const ReplayLevel& l = rp.level;
  w.Text(l.list);
  w.Text(l.scene);
  for (int v : {l.level, l.layout, l.vehicle, l.rims, l.paint, l.control}) w.Signed(v);
  w.Raw(l.levelPrint);
  w.Raw(l.vehiclePrint);
  w.Text(rp.machine);
  w.Signed(rp.recordedAt);
  w.Raw(rp.clock.now);
  w.Raw(rp.clock.fixedAccumulator);
  w.Raw(rp.clock.scale);
  const RunResult& res = rp.result;
  w.Byte(static_cast<uint8_t>((res.won ? 1 : 0) | (res.clock ? 2 : 0)));
  w.Signed(res.hits);
  w.Raw(res.seconds);
  w.Raw(res.minutes);
  w.Raw(res.clockSeconds);
  w.Signed(res.stars);
  w.Signed(res.health);
  w.Varint(rp.splits.size());
  for (float s : rp.splits) w.Raw(s);
  WriteFrames(w, rp.frames);
  WritePoses(w, rp.poses);
  // The sum is worked out before Raw appends it, so it covers everything from the magic on, but
  // not itself.
  w.Raw(Crc32(w.out));
  return std::move(w.out);
}

// `why` may be null. The version is tested before the checksum, so a file of another format is
// reported as such and not as damaged.
std::optional<Replay> ReplayCodec::Decode(std::string_view bytes, std::string* why) {
  auto bad = [why](const std::string& what) -> std::optional<Replay> {
    if (why) *why = what;
    return std::nullopt;
  };
  if (bytes.size() > kMaxBytes)
    return bad("too large: a replay has at most " + std::to_string(kMaxBytes) + " bytes");
  if (bytes.size() < sizeof kMagic + 1 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return bad("not a replay of this game");
  const uint8_t version = static_cast<uint8_t>(bytes[sizeof kMagic]);
  if (version != kVersion)
    return bad("a replay of another version of the game (format " + std::to_string(version) +
               ", this game reads " + std::to_string(kVersion) + ")");
  if (bytes.size() < sizeof kMagic + 1 + 4) return bad("truncated");
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t crc = 0;
  std::memcpy(&crc, bytes.data() + body.size(), sizeof crc);
  if (crc != Crc32(body)) return bad("damaged or truncated: its checksum does not match");
  if (why) why->clear();
  return Decoder(body.substr(sizeof kMagic + 1), why).Run();
}

}  // namespace ts
