#include "content/layout_generator.h"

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

struct Parking {
  const GeneratorRequest& r;
  Dice& dice;
  LevelLayout& l;
  Builder b;
  float d;
  float W, L, wb;
  Vec3 parkedSize;
  std::vector<std::string> titles;
  std::string kind;

  Parking(const GeneratorRequest& request, Dice& d6, LevelLayout& layout)
      : r(request),
        dice(d6),
        l(layout),
        b(layout, d6),
        d(std::clamp(request.difficulty, 0.0f, 1.0f)),
        W(request.vehicle.width),
        L(request.vehicle.length),
        wb(request.vehicle.wheelBase),
        parkedSize(DefaultObstacleSize(request.parked)) {}

  float Jitter(float amount) { return dice.Between(-amount, amount); }

  // The depth of clear aisle in front of a bay that the bot's line-up needs.
  float Aisle() const {
    const float lineUp = std::max(4.5f, wb * Lerp(2.5f, 1.8f, d));
    return l.place.length * 0.5f + 1 + L * 0.5f + lineUp + Lerp(2.5f, 1.2f, d);
  }

  // A row of bays along `rowYaw` (the direction the row runs), the place in
  // it with its nose towards `placeYaw`; the neighbours stand `gap` off the
  // place's sides; a wall behind the row on the side away from `mouthYaw`.
  void Row(Vec3 c, float rowYaw, float placeYaw, float mouthYaw, float slotPitch, float gap,
           int left, int right, float fill) {
    const Vec3 along = RightOf(rowYaw - 90);  // the way the row runs
    const Vec3 mouth = Facing(mouthYaw);
    const float pw = parkedSize.x, pl = parkedSize.z;
    for (int i = -left; i <= right; ++i) {
      if (i == 0) continue;
      const bool neighbour = i == -1 || i == 1;
      if (!dice.Chance(neighbour ? Lerp(0.7f, 1.0f, d) : fill)) continue;
      float offset = static_cast<float>(i) * slotPitch;
      if (neighbour) offset = static_cast<float>(i) * (l.place.width * 0.5f + gap + pw * 0.5f);
      // Nose in or nose out, pushed back to the wall.
      const float depth = -(l.place.length - pl) * 0.5f * Lerp(0.3f, 0.8f, dice.Unit());
      const float yaw = placeYaw + (dice.Chance(0.5f) ? 0.0f : 180.0f) + Jitter(3);
      b.Parked(r.parked, c + along * offset + mouth * depth, yaw);
    }
    const float span = (static_cast<float>(left + right) + 1.5f) * slotPitch + 2;
    const float middle = static_cast<float>(right - left) * 0.5f * slotPitch;
    b.Wall(c + along * middle - mouth * (l.place.length * 0.5f + 0.6f), rowYaw, span);
  }

  // The way in from `from` to `to`: with `lane`, cone lines on both sides,
  // and `count` barriers or rows of cones standing in from alternate sides
  // (from the lane's edges, or across the open ground), leaving a gap the
  // vehicle weaves through, narrower the harder the level.
  void Way(Vec3 from, Vec3 to, bool lane, int count) {
    const Vec3 way = to - from;
    const float length = Length(way);
    if (length < 12) return;
    const float yaw = YawOf(way.x, way.z);
    const Vec3 across = RightOf(yaw);
    const float gapWidth = W + Lerp(3.4f, 2.0f, d) + std::max(0.0f, L / 8 - 0.6f);
    const float reach = Lerp(1.4f, 2.8f, d) * std::max(1.0f, W / 2);
    const float width = count > 0 ? gapWidth + reach : gapWidth + 1.5f;
    if (lane) {
      const float spacing = Lerp(4.0f, 3.0f, d);
      for (float s = 2; s < length - 2; s += spacing)
        for (float side : {-1.0f, 1.0f})
          b.Cone(from + way * (s / length) + across * (side * width * 0.5f));
    }
    // Room to weave between one and the next.
    const float spacing = std::max(7.0f, 1.6f * r.vehicle.turnRadius + W);
    count = std::min(count, static_cast<int>(length / spacing) - 1);
    float side = dice.Sign();
    for (int k = 0; k < count; ++k) {
      const float t = (static_cast<float>(k) + 1) / (static_cast<float>(count) + 1);
      if (t * length < 5 || (1 - t) * length < 5) continue;
      const Vec3 at = from + way * t;
      // From the edge (or as far out as an edge would be) inwards.
      const float outer = width * 0.5f, inner = width * 0.5f - reach;
      if (dice.Chance(0.5f)) {
        b.Barrier(at + across * (side * (outer + inner) * 0.5f), yaw + 90, reach);
      } else {
        for (float c = inner; c <= outer + 1e-3f; c += 0.8f) b.Cone(at + across * (side * c));
      }
      side = -side;
    }
  }

  void Make() {
    std::vector<std::pair<Lot, float>> lots = {{Lot::Ahead, 1.2f - d},
                                               {Lot::Side, 0.5f + 0.5f * d}};
    if (d >= 0.25f) lots.push_back({Lot::Angled, 0.6f});
    if (d >= 0.35f) lots.push_back({Lot::Kerb, 0.6f});
    if (d >= 0.45f) lots.push_back({Lot::Behind, 0.7f});
    float total = 0;
    for (auto& [lot, w] : lots) total += w;
    float pick = dice.Unit() * total;
    Lot lot = lots.front().first;
    for (auto& [candidate, w] : lots)
      if ((pick -= w) <= 0) {
        lot = candidate;
        break;
      }
    l.reverse = lot != Lot::Kerb && lot != Lot::Angled && d >= 0.15f && dice.Chance(0.5f);
    for (int k = 0; k < 5; ++k)
      if (r.lot == kLotNames[k]) {
        lot = static_cast<Lot>(k);
        l.reverse = r.backwards && lot != Lot::Kerb && lot != Lot::Angled;
      }
    // Nose first into a straight bay is the easier manoeuvre: the rest of
    // such a level is made as hard as a level a little further on.
    if (lot != Lot::Kerb && !l.reverse) d = std::min(1.0f, d + (lot == Lot::Angled ? 0.1f : 0.2f));
    // The place: its margins over the vehicle.
    l.place.width = W + std::max(0.35f, Lerp(1.5f, 0.45f, d) + Jitter(0.06f));
    l.place.length = L + std::max(0.5f, Lerp(2.3f, 0.6f, d) + Jitter(0.08f));
    const float gap = std::max(0.25f, Lerp(1.3f, 0.3f, d) + Jitter(0.08f));
    kind = std::string(kLotNames[static_cast<int>(lot)]) + (l.reverse ? " backwards" : "");

    // The lot's frame: the row runs along x at z = 0, its bays open to +z.
    const Vec3 c{0, 0, 0};
    const float pitch = std::max(l.place.width, parkedSize.x + 0.5f);
    const int left = 1 + dice.Below(2 + static_cast<int>(3 * d));
    const int right = 1 + dice.Below(2 + static_cast<int>(3 * d));
    const float fill = Lerp(0.35f, 0.95f, d);
    const float aisle = Aisle();
    const float far = std::max(14.0f, L * 2.5f) * Lerp(1.0f, 1.4f, dice.Unit());
    Vec3 start;
    float startYaw = 180;

    if (lot == Lot::Kerb) {
      // Nose to tail along a kerb on the left, the lane on the right.
      l.parallel = true;
      l.place.width = W + std::max(0.3f, Lerp(0.9f, 0.4f, d) + Jitter(0.05f));
      l.place.length = L + std::max(2.0f, Lerp(4.5f, 2.6f, d) + Jitter(0.1f));
      l.place.pose = {c, 0};
      const float pl = parkedSize.z;
      for (float s : {-1.0f, 1.0f}) {
        float at = l.place.length * 0.5f + 0.3f + pl * 0.5f;
        const int count = 1 + dice.Below(2 + static_cast<int>(2 * d));
        for (int k = 0; k < count; ++k) {
          b.Parked(r.parked, c + Vec3{-(l.place.width - parkedSize.x) * 0.5f, 0, s * at},
                   dice.Chance(0.85f) ? 0.0f : 180.0f);
          at += pl + dice.Between(0.8f, 3.0f);
        }
      }
      const float kerb = 2 * (l.place.length + 3 * pl) + 8;
      b.Wall(c + Vec3{-(l.place.width * 0.5f + 0.6f), 0, 0}, 0, kerb);
      start = c + Vec3{W + 1.2f + dice.Between(0, 1.5f), 0, -far - l.place.length};
      startYaw = 0;
      if (d > 0.6f && dice.Chance(0.5f)) {
        // Coming the other way: round the block first.
        start = c + Vec3{W * 3 + 6, 0, far + l.place.length};
        startYaw = 180;
        b.Wall(c + Vec3{W * 1.5f + 3.2f, 0, 0}, 0, l.place.length + 10);
      }
      titles = {"At the kerb",  "Kerbside gap",       "A gap in the line", "Parallel in the street",
                "Nose to tail", "Squeeze at the kerb"};
    } else if (lot == Lot::Angled) {
      // Bays at an angle off an aisle that runs along x.
      const float angle = dice.Chance(0.5f) ? 45.0f : 60.0f;
      const float lean = dice.Sign() * (90 - angle);
      const float placeYaw = 180 + lean;
      l.place.pose = {c, placeYaw};
      const Vec3 along{1, 0, 0};
      const float slot = l.place.width / std::sin(angle * kDegToRad);
      for (int i = -left; i <= right; ++i) {
        if (i == 0 || !dice.Chance(std::abs(i) == 1 ? Lerp(0.7f, 1.0f, d) : fill)) continue;
        b.Parked(r.parked, c + along * (static_cast<float>(i) * (slot + gap * 0.6f)),
                 placeYaw + (dice.Chance(0.8f) ? 0.0f : 180.0f));
      }
      const float depth = l.place.length * 0.5f * std::sin(angle * kDegToRad) + 1.2f;
      b.Wall(c + Vec3{static_cast<float>(right - left) * 0.5f * slot, 0, -depth - 0.4f}, 90,
             static_cast<float>(left + right + 2) * slot + 4);
      // Along the aisle the way the bays lean, so the turn in is the short one.
      const float from = lean > 0 ? -1.0f : 1.0f;
      start = c + Vec3{from * (far + static_cast<float>(std::max(left, right)) * slot), 0,
                       aisle * 0.55f};
      startYaw = from > 0 ? 270.0f : 90.0f;
      titles = {"Angled bay", "Slanted spot", "Herringbone", "At an angle", "Into the slant"};
    } else {
      // Straight bays: in nose first, or backed in.
      l.place.pose = {c, l.reverse ? 0.0f : 180.0f};
      Row(c, 90, l.place.pose.yaw, 0, pitch, gap, left, right, fill);
      const float end = static_cast<float>(std::max(left, right) + 1) * pitch;
      switch (lot) {
        case Lot::Ahead:
          start = c + Vec3{dice.Between(-1, 1) * Lerp(0.5f, 2.5f, d) * pitch, 0, aisle + far};
          startYaw = 180 + Jitter(10 * d);
          titles = l.reverse ? std::vector<std::string>{"Back into the row", "Reverse bay",
                                                        "Tail first", "Backwards between two"}
                             : std::vector<std::string>{"The bay ahead", "Middle of the row",
                                                        "Gap in the row", "Nose first"};
          break;
        case Lot::Side: {
          const float s = dice.Sign();
          start = c + Vec3{s * (end + far * 0.7f), 0, aisle * 0.5f + Jitter(1)};
          startYaw = s > 0 ? 270.0f : 90.0f;
          titles = l.reverse
                       ? std::vector<std::string>{"Back off the aisle", "Reverse round",
                                                  "Swing back in", "Tail first off the aisle"}
                       : std::vector<std::string>{"Turn into the bay", "Off the aisle",
                                                  "Round into the row", "Side bay", "Quarter turn"};
          if (d > 0.4f && dice.Chance(0.6f)) {
            // A row across the aisle too.
            Row(c + Vec3{0, 0, aisle + l.place.length * 0.5f + 0.4f}, 90, 0, 180, pitch, 0.6f, left,
                right, fill * 0.8f);
            titles.insert(titles.begin(), "Between the rows");
          } else if (d > 0.3f) {
            // The aisle's far edge: a line of cones all along it.
            const float edge = aisle + l.place.length * 0.5f;
            for (float x = -end - far * 0.8f; x <= end + far * 0.8f; x += Lerp(4.0f, 2.5f, d))
              b.Cone(c + Vec3{x, 0, edge});
          }
          break;
        }
        default: {
          // Behind the row, facing it: round its end and back along the aisle.
          const float s = dice.Sign();
          start = c + Vec3{s * dice.Between(0, end * 0.5f), 0, -(l.place.length + 6 + far * 0.4f)};
          startYaw = dice.Chance(0.5f) ? 0.0f : s > 0 ? 90.0f : 270.0f;
          titles = {"Round the back", "The far side", "All the way round", "Behind the row",
                    "Round the block"};
          break;
        }
      }
    }

    // The way in: a lane of cones at first, and obstacles to weave round.
    const Vec3 entry = c + (lot == Lot::Kerb ? Vec3{W + 1.2f, 0, -l.place.length * 0.5f - 4}
                                             : Vec3{0, 0, aisle * 0.8f});
    const int slalom = static_cast<int>(std::round(Lerp(0, 9, d) + dice.Between(-0.5f, 0.5f)));
    const bool lane = lot == Lot::Ahead || lot == Lot::Kerb || (lot == Lot::Behind && d > 0.7f);
    Way(start, entry, lane, slalom);

    // Titles: the lot's own words, then the same with what sets this one
    // apart (which side the place lies on, what stands in the way).
    for (size_t i = titles.size(); i > 1; --i)
      std::swap(titles[i - 1], titles[static_cast<size_t>(dice.Below(static_cast<int>(i)))]);
    const Vec3 toPlace = l.place.pose.position - start;
    const float bearing = std::remainder(YawOf(toPlace.x, toPlace.z) - startYaw, 360.0f);
    std::vector<std::string> facts;
    if (slalom >= 3) facts.push_back(dice.Chance(0.5f) ? "past the barriers" : "through the cones");
    if (lane) facts.push_back("down the lane");
    facts.push_back(std::fabs(bearing) > 120 ? "behind you"
                    : bearing > 30           ? "on the right"
                    : bearing < -30          ? "on the left"
                                             : "dead ahead");
    if (d > 0.6f) facts.push_back("for the steady hand");
    facts.push_back("by the wall");
    const size_t plain = titles.size();
    for (const std::string& fact : facts)
      for (size_t i = 0; i < plain; ++i) titles.push_back(titles[i] + " " + fact);
    l.start = {start, startYaw};
  }
};

struct Course {
  const GeneratorRequest& r;
  Dice& dice;
  LevelLayout& l;
  Builder b;
  float d, W;
  std::vector<std::string> titles;
  std::string kind;

  Course(const GeneratorRequest& request, Dice& d6, LevelLayout& layout)
      : r(request),
        dice(d6),
        l(layout),
        b(layout, d6),
        d(std::clamp(request.difficulty, 0.0f, 1.0f)),
        W(request.vehicle.width) {}

  struct Sample {
    Vec3 at;
    float yaw;
    bool straight;
  };

  void Make() {
    // The lane's width over the vehicle, its bends and its length.
    const float width = W + std::max(2.6f, Lerp(6.0f, 3.0f, d) + dice.Between(-0.2f, 0.2f));
    const float radius = std::max(12.0f, r.vehicle.turnRadius * 2.6f) + width * 0.5f;
    const int bends = static_cast<int>(std::round(Lerp(0, 4, d) + dice.Between(-0.6f, 0.6f)));
    std::vector<Sample> path;
    Vec3 at{0, 0, 0};
    float yaw = 0;
    auto straight = [&](float metres) {
      for (float s = 0; s < metres; s += 1) {
        path.push_back({at, yaw, true});
        at = at + Facing(yaw);
      }
    };
    auto bend = [&](float degrees) {
      const float steps = std::fabs(degrees) * kDegToRad * radius;
      for (float s = 0; s < steps; s += 1) {
        path.push_back({at, yaw, false});
        yaw += degrees / steps;
        at = at + Facing(yaw);
      }
    };
    straight(dice.Between(14, 20));
    float heading = 0;
    for (int k = 0; k < bends; ++k) {
      float turn = dice.Sign() * Lerp(25, 70, d) * dice.Between(0.7f, 1.0f);
      if (std::fabs(heading + turn) > 100) turn = -turn;  // never back towards the start
      heading += turn;
      bend(turn);
      straight(dice.Between(18, 30));
    }
    straight(dice.Between(8, 14));
    const float total = static_cast<float>(path.size());

    // Gates and stop bars on the straights, each with its own stretch.
    const int gates = static_cast<int>(std::round(Lerp(1, 4, d) + dice.Between(-0.4f, 0.4f)));
    const int bars = static_cast<int>(std::round(Lerp(0, 3, d) + dice.Between(-0.4f, 0.4f)));
    const int barriers = d < 0.2f ? 0 : static_cast<int>(std::round(Lerp(0, 6, d)));
    const int parkedCars = d < 0.35f ? 0 : static_cast<int>(std::round(Lerp(0, 4, d)));
    std::vector<float> taken;  // metres along the lane already used
    auto free = [&](float s, float reach) {
      if (s < 10 || s > total - 10) return false;
      for (float t : taken)
        if (std::fabs(t - s) < reach) return false;
      for (float k = s - reach * 0.5f; k <= s + reach * 0.5f; k += 1)
        if (!path[static_cast<size_t>(std::clamp(k, 0.0f, total - 1))].straight) return false;
      return true;
    };
    auto place = [&](float reach) -> float {
      for (int attempt = 0; attempt < 40; ++attempt) {
        const float s = dice.Between(10, total - 10);
        if (free(s, reach)) {
          taken.push_back(s);
          return s;
        }
      }
      return -1;
    };
    std::vector<float> posts;  // where cones would stand in a post's way
    for (int k = 0; k < gates; ++k)
      if (float s = place(16); s >= 0) {
        const Sample& p = path[static_cast<size_t>(s)];
        l.gates.push_back({{p.at, p.yaw}, {width, 3, 12}});
        posts.push_back(s);
      }
    for (int k = 0; k < bars; ++k)
      if (float s = place(14); s >= 0) {
        const Sample& p = path[static_cast<size_t>(s)];
        l.stopBars.push_back({{p.at, p.yaw}, {width, 3, 10}});
        posts.push_back(s);
      }
    float side = dice.Sign();
    const float reach = std::min(width - W - 2.0f, Lerp(0.8f, 2.4f, d));
    for (int k = 0; k < barriers; ++k)
      if (float s = place(9); s >= 0 && reach > 0.3f) {
        const Sample& p = path[static_cast<size_t>(s)];
        const float length = reach + 0.4f;
        b.Barrier(p.at + RightOf(p.yaw) * (side * (width * 0.5f - length * 0.5f + 0.2f)),
                  p.yaw + 90, length);
        side = -side;
      }
    for (int k = 0; k < parkedCars; ++k)
      if (float s = place(8); s >= 0) {
        const Sample& p = path[static_cast<size_t>(s)];
        const Vec3 size = DefaultObstacleSize(ObstacleKind::ParkedCar);
        const float inward = std::min(Lerp(0.4f, 1.2f, d), width - W - 2.0f - 0.1f);
        b.Parked(ObstacleKind::ParkedCar,
                 p.at + RightOf(p.yaw) * (side * (width * 0.5f + size.x * 0.5f - inward)),
                 p.yaw + (dice.Chance(0.5f) ? 0.0f : 180.0f));
        side = -side;
      }

    // The cones along both edges, kept off the posts and out of the bends'
    // insides where they would crowd.
    const float spacing = Lerp(4.0f, 3.0f, d);
    Vec3 lastCone[2] = {{1e9f, 0, 0}, {1e9f, 0, 0}};
    for (float s = 2; s < total - 4; s += spacing) {
      bool nearPost = false;
      for (float p : posts) nearPost = nearPost || std::fabs(p - s) < 1.5f;
      if (nearPost) continue;
      const Sample& p = path[static_cast<size_t>(s)];
      for (int k = 0; k < 2; ++k) {
        const float sgn = k == 0 ? -1.0f : 1.0f;
        const Vec3 cone = p.at + RightOf(p.yaw) * (sgn * width * 0.5f);
        if (Length(cone - lastCone[k]) < spacing * 0.6f) continue;
        b.Cone(cone);
        lastCone[k] = cone;
      }
    }
    const Sample& end = path[static_cast<size_t>(total - 3)];
    l.finish = Volume{{end.at, end.yaw}, {width, 3, 2}};
    l.hasPlace = false;
    l.start = {{0, 0, 0}, 0};
    float reachAll = 0;
    for (const Sample& p : path)
      reachAll = std::max({reachAll, std::fabs(p.at.x), std::fabs(p.at.z)});
    l.groundSize = std::ceil((2 * reachAll + 40) / 20) * 20;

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
    Course course(request, dice, l);
    course.Make();
    out.titles = course.titles;
    out.kind = course.kind;
  } else {
    Parking parking(request, dice, l);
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
