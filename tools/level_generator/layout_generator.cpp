#include "level_generator/layout_generator.h"

#include <algorithm>
#include <cmath>

#include "content/content_loader.h"

namespace ts {

namespace {

// splitmix64: the same numbers from the same seed everywhere.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  float Between(float a, float b) { return a + (b - a) * Unit(); }
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(float p) { return Unit() < p; }
  float Sign() { return Chance(0.5f) ? 1.0f : -1.0f; }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
  }

 private:
  uint64_t state_;
};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Directions on the ground as yaws: 0 faces +z, 90 faces +x.
float YawOf(float x, float z) { return std::atan2(x, z) * kRadToDeg; }
Vec3 Facing(float yaw) { return Quat::Yaw(yaw).Rotate({0, 0, 1}); }
Vec3 RightOf(float yaw) { return Quat::Yaw(yaw).Rotate({1, 0, 0}); }

const Color kParkedColours[] = {{0.8f, 0.15f, 0.12f, 1}, {0.2f, 0.35f, 0.8f, 1},
                                {0.9f, 0.9f, 0.88f, 1},  {0.15f, 0.15f, 0.17f, 1},
                                {0.9f, 0.7f, 0.15f, 1},  {0.2f, 0.55f, 0.3f, 1},
                                {0.55f, 0.57f, 0.6f, 1}, {0.45f, 0.2f, 0.5f, 1}};

class Builder {
 public:
  Builder(LevelLayout& layout, Dice& dice) : l_(layout), dice_(dice) {}

  void Cone(Vec3 at) { Add(ObstacleKind::Cone, at, 0, std::nullopt); }
  // A barrier or wall `length` long, lying along `alongYaw` (its length
  // runs that way).
  void Barrier(Vec3 at, float alongYaw, float length) {
    Add(ObstacleKind::Barrier, at, alongYaw - 90, Vec3{length, 1.0f, 0.4f});
  }
  void Wall(Vec3 at, float alongYaw, float length) {
    Add(ObstacleKind::Wall, at, alongYaw - 90, Vec3{length, 2.0f, 0.4f});
  }
  void Parked(ObstacleKind kind, Vec3 at, float yaw) {
    Obstacle o;
    o.kind = kind;
    o.pose = {at, yaw};
    o.size = DefaultObstacleSize(kind);
    o.color = kParkedColours[dice_.Below(8)];
    l_.obstacles.push_back(o);
  }

 private:
  void Add(ObstacleKind kind, Vec3 at, float yaw, std::optional<Vec3> size) {
    Obstacle o;
    o.kind = kind;
    o.pose = {at, yaw};
    o.size = size.value_or(DefaultObstacleSize(kind));
    l_.obstacles.push_back(o);
  }
  LevelLayout& l_;
  Dice& dice_;
};

enum class Lot { Ahead, Side, Behind, Angled, Kerb };
const char* const kLotNames[] = {"bays ahead", "bays aside", "bays behind", "angled bays", "kerb"};

// A number that goes from its value on the easiest level to its value on the
// hardest as the difficulty rises.
struct Range {
  float easy, hard;
  float At(float difficulty) const { return Lerp(easy, hard, difficulty); }
};

// What a parking lot is made of, easiest to hardest (metres unless said).
struct ParkingRanges {
  Range placeWidthMargin{1.5f, 0.45f};  // the place's width over the vehicle's
  Range placeLengthMargin{2.3f, 0.6f};  // and its length over the vehicle's
  Range neighbourGap{1.3f, 0.3f};       // from the place's side to a neighbour
  Range neighbourChance{0.7f, 1.0f};    // that a bay beside the place is taken
  Range rowFill{0.35f, 0.95f};          // that a bay further along is taken
  Range parkedDepth{0.3f, 0.8f};        // how far a parked vehicle is pushed back (of the room)
  Range lineUpWheelBases{2.5f, 1.8f};   // the bot's line-up in front of a bay
  Range aisleSpare{2.5f, 1.2f};         // clear aisle beyond that
  Range farther{1.0f, 1.4f};            // the start's distance, drawn at random
  Range kerbWidthMargin{0.9f, 0.4f};    // a kerb place's width over the vehicle's
  Range kerbLengthMargin{4.5f, 2.6f};   // and its length
  Range aheadOffset{0.5f, 2.5f};        // bays ahead: the start's side offset, in bays
  Range weaveGap{3.4f, 2.0f};           // the way in: the gap left over the vehicle's width
  Range weaveReach{1.4f, 2.8f};         // how far an obstacle stands into the way
  Range laneConeSpacing{4.0f, 3.0f};    // between the cones of the lane's edges
  Range slalom{0, 9};                   // obstacles to weave round
  Range edgeConeSpacing{4.0f, 2.5f};    // the cones along a side aisle's far edge
};
const ParkingRanges kParking;

// The lot made round the place, and where the player starts.
struct Start {
  Vec3 at;
  float yaw = 180;
};

// A parking level: a lot of one kind round the place, a way in from the start,
// and titles that say what it is.
class ParkingMaker {
 public:
  ParkingMaker(const GeneratorRequest& request, Dice& dice, LevelLayout& layout)
      : request_(request),
        dice_(dice),
        layout_(layout),
        builder_(layout, dice),
        difficulty_(std::clamp(request.difficulty, 0.0f, 1.0f)),
        width_(request.vehicle.width),
        length_(request.vehicle.length),
        wheelBase_(request.vehicle.wheelBase),
        parkedSize_(DefaultObstacleSize(request.parked)) {}

  void Make() {
    const Lot lot = ChooseLot();
    SizePlace(lot);
    kind = std::string(kLotNames[static_cast<int>(lot)]) + (layout_.reverse ? " backwards" : "");
    Frame frame = MakeFrame();
    Start start = lot == Lot::Kerb     ? MakeKerb(frame)
                  : lot == Lot::Angled ? MakeAngled(frame)
                                       : MakeStraightBays(frame, lot);
    // The way in: a lane of cones at first, and obstacles to weave round.
    const Vec3 entry =
        frame.centre + (lot == Lot::Kerb ? Vec3{width_ + 1.2f, 0, -layout_.place.length * 0.5f - 4}
                                         : Vec3{0, 0, frame.aisle * 0.8f});
    const int slalom =
        static_cast<int>(std::round(kParking.slalom.At(difficulty_) + dice_.Between(-0.5f, 0.5f)));
    const bool lane =
        lot == Lot::Ahead || lot == Lot::Kerb || (lot == Lot::Behind && difficulty_ > 0.7f);
    Way(start.at, entry, lane, slalom);
    NameIt(start, slalom, lane);
    layout_.start = {start.at, start.yaw};
  }

  std::vector<std::string> titles;
  std::string kind;

 private:
  // The lot's frame: the row runs along x through `centre`, its bays open to
  // +z; how many bays stand left and right of the place, and how far off the
  // start is.
  struct Frame {
    Vec3 centre;
    float pitch, fill, aisle, far, gap;
    int left, right;
  };

  float Jitter(float amount) { return dice_.Between(-amount, amount); }

  Lot ChooseLot() {
    const float d = difficulty_;
    std::vector<std::pair<Lot, float>> lots = {{Lot::Ahead, 1.2f - d},
                                               {Lot::Side, 0.5f + 0.5f * d}};
    if (d >= 0.25f) lots.push_back({Lot::Angled, 0.6f});
    if (d >= 0.35f) lots.push_back({Lot::Kerb, 0.6f});
    if (d >= 0.45f) lots.push_back({Lot::Behind, 0.7f});
    float total = 0;
    for (auto& [lot, w] : lots) total += w;
    float pick = dice_.Unit() * total;
    Lot lot = lots.front().first;
    for (auto& [candidate, w] : lots)
      if ((pick -= w) <= 0) {
        lot = candidate;
        break;
      }
    layout_.reverse = lot != Lot::Kerb && lot != Lot::Angled && d >= 0.15f && dice_.Chance(0.5f);
    for (int k = 0; k < 5; ++k)
      if (request_.lot == kLotNames[k]) {
        lot = static_cast<Lot>(k);
        layout_.reverse = request_.backwards && lot != Lot::Kerb && lot != Lot::Angled;
      }
    // Nose first into a straight bay is the easier manoeuvre: the rest of
    // such a level is made as hard as a level a little further on.
    if (lot != Lot::Kerb && !layout_.reverse)
      difficulty_ = std::min(1.0f, difficulty_ + (lot == Lot::Angled ? 0.1f : 0.2f));
    return lot;
  }

  // The place: its margins over the vehicle.
  void SizePlace(Lot) {
    const float d = difficulty_;
    layout_.place.width = width_ + std::max(0.35f, kParking.placeWidthMargin.At(d) + Jitter(0.06f));
    layout_.place.length =
        length_ + std::max(0.5f, kParking.placeLengthMargin.At(d) + Jitter(0.08f));
    gap_ = std::max(0.25f, kParking.neighbourGap.At(d) + Jitter(0.08f));
  }

  Frame MakeFrame() {
    const float d = difficulty_;
    Frame f;
    f.centre = {0, 0, 0};
    f.gap = gap_;
    f.pitch = std::max(layout_.place.width, parkedSize_.x + 0.5f);
    f.left = 1 + dice_.Below(2 + static_cast<int>(3 * d));
    f.right = 1 + dice_.Below(2 + static_cast<int>(3 * d));
    f.fill = kParking.rowFill.At(d);
    f.aisle = Aisle();
    f.far = std::max(14.0f, length_ * 2.5f) * kParking.farther.At(dice_.Unit());
    return f;
  }

  // The depth of clear aisle in front of a bay that the bot's line-up needs.
  float Aisle() const {
    const float d = difficulty_;
    const float lineUp = std::max(4.5f, wheelBase_ * kParking.lineUpWheelBases.At(d));
    return layout_.place.length * 0.5f + 1 + length_ * 0.5f + lineUp + kParking.aisleSpare.At(d);
  }

  // Nose to tail along a kerb on the left, the lane on the right.
  Start MakeKerb(const Frame& f) {
    const float d = difficulty_;
    const Vec3 c = f.centre;
    LevelLayout& l = layout_;
    l.parallel = true;
    l.place.width = width_ + std::max(0.3f, kParking.kerbWidthMargin.At(d) + Jitter(0.05f));
    l.place.length = length_ + std::max(2.0f, kParking.kerbLengthMargin.At(d) + Jitter(0.1f));
    l.place.pose = {c, 0};
    const float parkedLength = parkedSize_.z;
    for (float s : {-1.0f, 1.0f}) {
      float at = l.place.length * 0.5f + 0.3f + parkedLength * 0.5f;
      const int count = 1 + dice_.Below(2 + static_cast<int>(2 * d));
      for (int k = 0; k < count; ++k) {
        builder_.Parked(request_.parked,
                        c + Vec3{-(l.place.width - parkedSize_.x) * 0.5f, 0, s * at},
                        dice_.Chance(0.85f) ? 0.0f : 180.0f);
        at += parkedLength + dice_.Between(0.8f, 3.0f);
      }
    }
    const float kerb = 2 * (l.place.length + 3 * parkedLength) + 8;
    builder_.Wall(c + Vec3{-(l.place.width * 0.5f + 0.6f), 0, 0}, 0, kerb);
    Start start{c + Vec3{width_ + 1.2f + dice_.Between(0, 1.5f), 0, -f.far - l.place.length}, 0};
    if (d > 0.6f && dice_.Chance(0.5f)) {
      // Coming the other way: round the block first.
      start = {c + Vec3{width_ * 3 + 6, 0, f.far + l.place.length}, 180};
      builder_.Wall(c + Vec3{width_ * 1.5f + 3.2f, 0, 0}, 0, l.place.length + 10);
    }
    titles = {"At the kerb",  "Kerbside gap",       "A gap in the line", "Parallel in the street",
              "Nose to tail", "Squeeze at the kerb"};
    return start;
  }

  // Bays at an angle off an aisle that runs along x.
  Start MakeAngled(const Frame& f) {
    const float d = difficulty_;
    const Vec3 c = f.centre;
    LevelLayout& l = layout_;
    const float angle = dice_.Chance(0.5f) ? 45.0f : 60.0f;
    const float lean = dice_.Sign() * (90 - angle);
    const float placeYaw = 180 + lean;
    l.place.pose = {c, placeYaw};
    const Vec3 along{1, 0, 0};
    const float slot = l.place.width / std::sin(angle * kDegToRad);
    for (int i = -f.left; i <= f.right; ++i) {
      if (i == 0 || !dice_.Chance(std::abs(i) == 1 ? kParking.neighbourChance.At(d) : f.fill))
        continue;
      builder_.Parked(request_.parked, c + along * (static_cast<float>(i) * (slot + f.gap * 0.6f)),
                      placeYaw + (dice_.Chance(0.8f) ? 0.0f : 180.0f));
    }
    const float depth = l.place.length * 0.5f * std::sin(angle * kDegToRad) + 1.2f;
    builder_.Wall(c + Vec3{static_cast<float>(f.right - f.left) * 0.5f * slot, 0, -depth - 0.4f},
                  90, static_cast<float>(f.left + f.right + 2) * slot + 4);
    // Along the aisle the way the bays lean, so the turn in is the short one.
    const float from = lean > 0 ? -1.0f : 1.0f;
    titles = {"Angled bay", "Slanted spot", "Herringbone", "At an angle", "Into the slant"};
    return {c + Vec3{from * (f.far + static_cast<float>(std::max(f.left, f.right)) * slot), 0,
                     f.aisle * 0.55f},
            from > 0 ? 270.0f : 90.0f};
  }

  // Straight bays: in nose first, or backed in; the start ahead of the row,
  // at its side, or behind it.
  Start MakeStraightBays(const Frame& f, Lot lot) {
    const Vec3 c = f.centre;
    layout_.place.pose = {c, layout_.reverse ? 0.0f : 180.0f};
    Row(c, 90, layout_.place.pose.yaw, 0, f.pitch, f.gap, f.left, f.right, f.fill);
    const float end = static_cast<float>(std::max(f.left, f.right) + 1) * f.pitch;
    switch (lot) {
      case Lot::Ahead:
        return StartAhead(f);
      case Lot::Side:
        return StartAside(f, end);
      default:
        return StartBehind(f, end);
    }
  }

  Start StartAhead(const Frame& f) {
    const float d = difficulty_;
    Start start{f.centre + Vec3{dice_.Between(-1, 1) * kParking.aheadOffset.At(d) * f.pitch, 0,
                                f.aisle + f.far},
                180 + Jitter(10 * d)};
    titles = layout_.reverse ? std::vector<std::string>{"Back into the row", "Reverse bay",
                                                        "Tail first", "Backwards between two"}
                             : std::vector<std::string>{"The bay ahead", "Middle of the row",
                                                        "Gap in the row", "Nose first"};
    return start;
  }

  Start StartAside(const Frame& f, float end) {
    const float d = difficulty_;
    const Vec3 c = f.centre;
    const float s = dice_.Sign();
    Start start{c + Vec3{s * (end + f.far * 0.7f), 0, f.aisle * 0.5f + Jitter(1)},
                s > 0 ? 270.0f : 90.0f};
    titles = layout_.reverse
                 ? std::vector<std::string>{"Back off the aisle", "Reverse round", "Swing back in",
                                            "Tail first off the aisle"}
                 : std::vector<std::string>{"Turn into the bay", "Off the aisle",
                                            "Round into the row", "Side bay", "Quarter turn"};
    if (d > 0.4f && dice_.Chance(0.6f)) {
      // A row across the aisle too.
      Row(c + Vec3{0, 0, f.aisle + layout_.place.length * 0.5f + 0.4f}, 90, 0, 180, f.pitch, 0.6f,
          f.left, f.right, f.fill * 0.8f);
      titles.insert(titles.begin(), "Between the rows");
    } else if (d > 0.3f) {
      // The aisle's far edge: a line of cones all along it.
      const float edge = f.aisle + layout_.place.length * 0.5f;
      for (float x = -end - f.far * 0.8f; x <= end + f.far * 0.8f;
           x += kParking.edgeConeSpacing.At(d))
        builder_.Cone(c + Vec3{x, 0, edge});
    }
    return start;
  }

  // Behind the row, facing it: round its end and back along the aisle.
  Start StartBehind(const Frame& f, float end) {
    const float s = dice_.Sign();
    const Vec3 at = f.centre + Vec3{s * dice_.Between(0, end * 0.5f), 0,
                                    -(layout_.place.length + 6 + f.far * 0.4f)};
    const float yaw = dice_.Chance(0.5f) ? 0.0f : s > 0 ? 90.0f : 270.0f;
    titles = {"Round the back", "The far side", "All the way round", "Behind the row",
              "Round the block"};
    return {at, yaw};
  }

  // A row of bays along `rowYaw` (the direction the row runs), the place in
  // it with its nose towards `placeYaw`; the neighbours stand `gap` off the
  // place's sides; a wall behind the row on the side away from `mouthYaw`.
  void Row(Vec3 c, float rowYaw, float placeYaw, float mouthYaw, float slotPitch, float gap,
           int left, int right, float fill) {
    const float d = difficulty_;
    const LevelLayout& l = layout_;
    const Vec3 along = RightOf(rowYaw - 90);  // the way the row runs
    const Vec3 mouth = Facing(mouthYaw);
    const float pw = parkedSize_.x, pl = parkedSize_.z;
    for (int i = -left; i <= right; ++i) {
      if (i == 0) continue;
      const bool neighbour = i == -1 || i == 1;
      if (!dice_.Chance(neighbour ? kParking.neighbourChance.At(d) : fill)) continue;
      float offset = static_cast<float>(i) * slotPitch;
      if (neighbour) offset = static_cast<float>(i) * (l.place.width * 0.5f + gap + pw * 0.5f);
      // Nose in or nose out, pushed back to the wall.
      const float depth = -(l.place.length - pl) * 0.5f * kParking.parkedDepth.At(dice_.Unit());
      const float yaw = placeYaw + (dice_.Chance(0.5f) ? 0.0f : 180.0f) + Jitter(3);
      builder_.Parked(request_.parked, c + along * offset + mouth * depth, yaw);
    }
    const float span = (static_cast<float>(left + right) + 1.5f) * slotPitch + 2;
    const float middle = static_cast<float>(right - left) * 0.5f * slotPitch;
    builder_.Wall(c + along * middle - mouth * (l.place.length * 0.5f + 0.6f), rowYaw, span);
  }

  // The way in from `from` to `to`: with `lane`, cone lines on both sides,
  // and `count` barriers or rows of cones standing in from alternate sides
  // (from the lane's edges, or across the open ground), leaving a gap the
  // vehicle weaves through, narrower the harder the level.
  void Way(Vec3 from, Vec3 to, bool lane, int count) {
    const float d = difficulty_;
    const Vec3 way = to - from;
    const float length = Length(way);
    if (length < 12) return;
    const float yaw = YawOf(way.x, way.z);
    const Vec3 across = RightOf(yaw);
    const float gapWidth = width_ + kParking.weaveGap.At(d) + std::max(0.0f, length_ / 8 - 0.6f);
    const float reach = kParking.weaveReach.At(d) * std::max(1.0f, width_ / 2);
    const float wayWidth = count > 0 ? gapWidth + reach : gapWidth + 1.5f;
    if (lane) {
      const float spacing = kParking.laneConeSpacing.At(d);
      for (float s = 2; s < length - 2; s += spacing)
        for (float side : {-1.0f, 1.0f})
          builder_.Cone(from + way * (s / length) + across * (side * wayWidth * 0.5f));
    }
    // Room to weave between one and the next.
    const float spacing = std::max(7.0f, 1.6f * request_.vehicle.turnRadius + width_);
    count = std::min(count, static_cast<int>(length / spacing) - 1);
    float side = dice_.Sign();
    for (int k = 0; k < count; ++k) {
      const float t = (static_cast<float>(k) + 1) / (static_cast<float>(count) + 1);
      if (t * length < 5 || (1 - t) * length < 5) continue;
      const Vec3 at = from + way * t;
      // From the edge (or as far out as an edge would be) inwards.
      const float outer = wayWidth * 0.5f, inner = wayWidth * 0.5f - reach;
      if (dice_.Chance(0.5f)) {
        builder_.Barrier(at + across * (side * (outer + inner) * 0.5f), yaw + 90, reach);
      } else {
        for (float c = inner; c <= outer + 1e-3f; c += 0.8f)
          builder_.Cone(at + across * (side * c));
      }
      side = -side;
    }
  }

  // Titles: the lot's own words, then the same with what sets this one
  // apart (which side the place lies on, what stands in the way).
  void NameIt(const Start& start, int slalom, bool lane) {
    for (size_t i = titles.size(); i > 1; --i)
      std::swap(titles[i - 1], titles[static_cast<size_t>(dice_.Below(static_cast<int>(i)))]);
    const Vec3 toPlace = layout_.place.pose.position - start.at;
    const float bearing = std::remainder(YawOf(toPlace.x, toPlace.z) - start.yaw, 360.0f);
    std::vector<std::string> facts;
    if (slalom >= 3)
      facts.push_back(dice_.Chance(0.5f) ? "past the barriers" : "through the cones");
    if (lane) facts.push_back("down the lane");
    facts.push_back(std::fabs(bearing) > 120 ? "behind you"
                    : bearing > 30           ? "on the right"
                    : bearing < -30          ? "on the left"
                                             : "dead ahead");
    if (difficulty_ > 0.6f) facts.push_back("for the steady hand");
    facts.push_back("by the wall");
    const size_t plain = titles.size();
    for (const std::string& fact : facts)
      for (size_t i = 0; i < plain; ++i) titles.push_back(titles[i] + " " + fact);
  }

  const GeneratorRequest& request_;
  Dice& dice_;
  LevelLayout& layout_;
  Builder builder_;
  float difficulty_;
  const float width_, length_, wheelBase_;  // of the vehicle
  const Vec3 parkedSize_;                   // of what stands in the bays
  float gap_ = 0;                           // from the place's sides to its neighbours
};

// What a course is made of, easiest to hardest.
struct CourseRanges {
  Range laneMargin{6.0f, 3.0f};  // the lane's width over the vehicle's (metres)
  Range bends{0, 4};
  Range bendDegrees{25, 70};  // how far one bend turns
  Range gates{1, 4};
  Range stopBars{0, 3};
  Range barriers{0, 6};            // standing into the lane, from a difficulty of 0.2
  Range parkedCars{0, 4};          // at its edges, from a difficulty of 0.35
  Range barrierReach{0.8f, 2.4f};  // how far a barrier stands in (metres)
  Range parkedInward{0.4f, 1.2f};  // how far a parked car stands in (metres)
  Range coneSpacing{4.0f, 3.0f};   // along the edges (metres)
};
const CourseRanges kCourse;

// A course level: a lane of cones from the start to a finish line, bending,
// with gates, stop bars, barriers and parked cars along it.
class CourseMaker {
 public:
  CourseMaker(const GeneratorRequest& request, Dice& dice, LevelLayout& layout)
      : request_(request),
        dice_(dice),
        layout_(layout),
        builder_(layout, dice),
        difficulty_(std::clamp(request.difficulty, 0.0f, 1.0f)),
        width_(request.vehicle.width) {}

  void Make() {
    const float d = difficulty_;
    // The lane's width over the vehicle, its bends and its length.
    laneWidth_ = width_ + std::max(2.6f, kCourse.laneMargin.At(d) + dice_.Between(-0.2f, 0.2f));
    const int bends = LayLane();
    // Gates and stop bars on the straights, each with its own stretch.
    const int gates =
        static_cast<int>(std::round(kCourse.gates.At(d) + dice_.Between(-0.4f, 0.4f)));
    const int bars =
        static_cast<int>(std::round(kCourse.stopBars.At(d) + dice_.Between(-0.4f, 0.4f)));
    const int barriers = d < 0.2f ? 0 : static_cast<int>(std::round(kCourse.barriers.At(d)));
    const int parkedCars = d < 0.35f ? 0 : static_cast<int>(std::round(kCourse.parkedCars.At(d)));
    PlacePosts(gates, bars);
    PlaceStandIns(barriers, parkedCars);
    LineEdges();
    Finish();
    NameIt(bends, barriers, parkedCars);
  }

  std::vector<std::string> titles;
  std::string kind;

 private:
  // A metre of the lane's middle line.
  struct Sample {
    Vec3 at;
    float yaw;
    bool straight;
  };

  // The lane's middle, a metre at a time: a straight, bends each followed
  // by a straight, and a last straight to the finish. Returns the bends.
  int LayLane() {
    const float d = difficulty_;
    const float radius = std::max(12.0f, request_.vehicle.turnRadius * 2.6f) + laneWidth_ * 0.5f;
    const int bends =
        static_cast<int>(std::round(kCourse.bends.At(d) + dice_.Between(-0.6f, 0.6f)));
    Vec3 at{0, 0, 0};
    float yaw = 0;
    auto straight = [&](float metres) {
      for (float s = 0; s < metres; s += 1) {
        path_.push_back({at, yaw, true});
        at = at + Facing(yaw);
      }
    };
    auto bend = [&](float degrees) {
      const float steps = std::fabs(degrees) * kDegToRad * radius;
      for (float s = 0; s < steps; s += 1) {
        path_.push_back({at, yaw, false});
        yaw += degrees / steps;
        at = at + Facing(yaw);
      }
    };
    straight(dice_.Between(14, 20));
    float heading = 0;
    for (int k = 0; k < bends; ++k) {
      float turn = dice_.Sign() * kCourse.bendDegrees.At(d) * dice_.Between(0.7f, 1.0f);
      if (std::fabs(heading + turn) > 100) turn = -turn;  // never back towards the start
      heading += turn;
      bend(turn);
      straight(dice_.Between(18, 30));
    }
    straight(dice_.Between(8, 14));
    return bends;
  }

  float Total() const { return static_cast<float>(path_.size()); }
  const Sample& At(float s) const { return path_[static_cast<size_t>(s)]; }

  // Whether `reach` metres of straight lane round `s` are still free.
  bool Free(float s, float reach) const {
    const float total = Total();
    if (s < 10 || s > total - 10) return false;
    for (float t : taken_)
      if (std::fabs(t - s) < reach) return false;
    for (float k = s - reach * 0.5f; k <= s + reach * 0.5f; k += 1)
      if (!path_[static_cast<size_t>(std::clamp(k, 0.0f, total - 1))].straight) return false;
    return true;
  }
  // A free stretch of `reach` metres, taken; -1 when none turns up.
  float Take(float reach) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      const float s = dice_.Between(10, Total() - 10);
      if (Free(s, reach)) {
        taken_.push_back(s);
        return s;
      }
    }
    return -1;
  }

  void PlacePosts(int gates, int bars) {
    for (int k = 0; k < gates; ++k)
      if (float s = Take(16); s >= 0) {
        const Sample& p = At(s);
        layout_.gates.push_back({{p.at, p.yaw}, {laneWidth_, 3, 12}});
        posts_.push_back(s);
      }
    for (int k = 0; k < bars; ++k)
      if (float s = Take(14); s >= 0) {
        const Sample& p = At(s);
        layout_.stopBars.push_back({{p.at, p.yaw}, {laneWidth_, 3, 10}});
        posts_.push_back(s);
      }
  }

  // Barriers standing into the lane and cars parked at its edges, from
  // alternate sides.
  void PlaceStandIns(int barriers, int parkedCars) {
    const float d = difficulty_;
    float side = dice_.Sign();
    const float reach = std::min(laneWidth_ - width_ - 2.0f, kCourse.barrierReach.At(d));
    for (int k = 0; k < barriers; ++k)
      if (float s = Take(9); s >= 0 && reach > 0.3f) {
        const Sample& p = At(s);
        const float length = reach + 0.4f;
        builder_.Barrier(
            p.at + RightOf(p.yaw) * (side * (laneWidth_ * 0.5f - length * 0.5f + 0.2f)), p.yaw + 90,
            length);
        side = -side;
      }
    for (int k = 0; k < parkedCars; ++k)
      if (float s = Take(8); s >= 0) {
        const Sample& p = At(s);
        const Vec3 size = DefaultObstacleSize(ObstacleKind::ParkedCar);
        const float inward =
            std::min(kCourse.parkedInward.At(d), laneWidth_ - width_ - 2.0f - 0.1f);
        builder_.Parked(
            ObstacleKind::ParkedCar,
            p.at + RightOf(p.yaw) * (side * (laneWidth_ * 0.5f + size.x * 0.5f - inward)),
            p.yaw + (dice_.Chance(0.5f) ? 0.0f : 180.0f));
        side = -side;
      }
  }

  // The cones along both edges, kept off the posts and out of the bends'
  // insides where they would crowd.
  void LineEdges() {
    const float spacing = kCourse.coneSpacing.At(difficulty_);
    Vec3 lastCone[2] = {{1e9f, 0, 0}, {1e9f, 0, 0}};
    for (float s = 2; s < Total() - 4; s += spacing) {
      bool nearPost = false;
      for (float p : posts_) nearPost = nearPost || std::fabs(p - s) < 1.5f;
      if (nearPost) continue;
      const Sample& p = At(s);
      for (int k = 0; k < 2; ++k) {
        const float sgn = k == 0 ? -1.0f : 1.0f;
        const Vec3 cone = p.at + RightOf(p.yaw) * (sgn * laneWidth_ * 0.5f);
        if (Length(cone - lastCone[k]) < spacing * 0.6f) continue;
        builder_.Cone(cone);
        lastCone[k] = cone;
      }
    }
  }

  // The finish line near the lane's end, the start at its beginning and the
  // ground round all of it.
  void Finish() {
    LevelLayout& l = layout_;
    const Sample& end = At(Total() - 3);
    l.finish = Volume{{end.at, end.yaw}, {laneWidth_, 3, 2}};
    l.hasPlace = false;
    l.start = {{0, 0, 0}, 0};
    float reachAll = 0;
    for (const Sample& p : path_)
      reachAll = std::max({reachAll, std::fabs(p.at.x), std::fabs(p.at.z)});
    l.groundSize = std::ceil((2 * reachAll + 40) / 20) * 20;
  }

  void NameIt(int bends, int barriers, int parkedCars) {
    const LevelLayout& l = layout_;
    kind = "course " + std::to_string(bends) + " bends";
    if (bends >= 3)
      titles = {"Winding lane", "Snake road", "Twist and turn", "Switchbacks",
                "Corner after corner"};
    else if (bends >= 1)
      titles = {"Bend in the lane", "Round the corner", "Dog leg", "Curve ahead", "The long bend"};
    else
      titles = {"Straight run", "Down the line", "Long lane", "Straight and narrow"};
    if (l.gates.size() + l.stopBars.size() >= 4) titles.insert(titles.begin(), "Gate run");
    if (barriers >= 3) titles.insert(titles.begin(), "Barrier weave");
    if (parkedCars >= 2) titles.push_back("Past the parked cars");
    // The same names told apart by what the lane holds, for long lists.
    static const char* const kCounts[] = {"no", "one", "two", "three", "four", "five", "six"};
    std::vector<std::string> facts;
    if (!l.gates.empty())
      facts.push_back(l.gates.size() == 1
                          ? "through a gate"
                          : std::string("through ") + kCounts[std::min<size_t>(l.gates.size(), 6)] +
                                " gates");
    if (!l.stopBars.empty()) facts.push_back("under the bars");
    if (barriers >= 3) facts.push_back("round the barriers");
    if (parkedCars >= 2) facts.push_back("past the parked cars");
    facts.push_back("to the line");
    const size_t plain = titles.size();
    for (const std::string& fact : facts)
      for (size_t i = 0; i < plain; ++i)
        if (!(titles[i] == "Barrier weave" && fact == "round the barriers") &&
            !(titles[i] == "Gate run" && fact.find("gate") != std::string::npos) &&
            !(titles[i] == "Past the parked cars" && fact == "past the parked cars"))
          titles.push_back(titles[i] + " " + fact);
  }

  const GeneratorRequest& request_;
  Dice& dice_;
  LevelLayout& layout_;
  Builder builder_;
  const float difficulty_;
  const float width_;  // of the vehicle
  float laneWidth_ = 0;
  std::vector<Sample> path_;
  std::vector<float> taken_;  // metres along the lane already used
  std::vector<float> posts_;  // gates and bars, where no cone stands
};

// Turns the whole layout about the origin by `yaw` degrees.
void Turn(LevelLayout& l, float yaw) {
  const Quat q = Quat::Yaw(yaw);
  auto pose = [&](Pose& p) {
    p.position = q.Rotate(p.position);
    p.yaw += yaw;
  };
  pose(l.start);
  if (l.hasPlace) pose(l.place.pose);
  for (Obstacle& o : l.obstacles) pose(o.pose);
  for (Volume& v : l.gates) pose(v.pose);
  for (Volume& v : l.stopBars) pose(v.pose);
  if (l.finish) pose(l.finish->pose);
  auto wrap = [](float& y) {
    while (y > 180) y -= 360;
    while (y <= -180) y += 360;
  };
  wrap(l.start.yaw);
  wrap(l.place.pose.yaw);
  for (Obstacle& o : l.obstacles) wrap(o.pose.yaw);
  for (Volume& v : l.gates) wrap(v.pose.yaw);
  for (Volume& v : l.stopBars) wrap(v.pose.yaw);
  if (l.finish) wrap(l.finish->pose.yaw);
}

}  // namespace

GeneratedLayout GenerateLayout(const GeneratorRequest& request) {
  GeneratedLayout out;
  LevelLayout& l = out.layout;
  l.id = request.id;
  l.setting = request.setting;
  Dice dice(request.seed * 0x2545F4914F6CDD1Dull + 0x1234567ull);
  if (request.course) {
    CourseMaker course(request, dice, l);
    course.Make();
    out.titles = course.titles;
    out.kind = course.kind;
  } else {
    ParkingMaker parking(request, dice, l);
    parking.Make();
    out.titles = parking.titles;
    out.kind = parking.kind;
    // The lot turned a quarter at a time, and the ground round all of it.
    Turn(l, 90.0f * static_cast<float>(dice.Below(4)));
    float reach = 0;
    auto grow = [&](Vec3 p, float by) {
      reach = std::max({reach, std::fabs(p.x) + by, std::fabs(p.z) + by});
    };
    grow(l.start.position, 8);
    grow(l.place.pose.position, l.place.length);
    for (const Obstacle& o : l.obstacles) grow(o.pose.position, std::max(o.size.x, o.size.z));
    l.groundSize = std::max(80.0f, std::ceil((2 * reach + 24) / 10) * 10);
  }
  if (!out.titles.empty()) l.title = out.titles.front();
  return out;
}

}  // namespace ts
