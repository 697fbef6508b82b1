/*
 * Paints a level from above into an RGBA pixel buffer and writes it as a PNG. WriteLevelMap finds
 * the list and level, has the bot plan a route, drives it if there is a plan, and hands layout,
 * plan and driven path to LevelMap::Draw. Draw first measures the ground that has to fit, then
 * sets up one Canvas of that extent and paints it in layers. Canvas takes ground points and
 * converts them itself; its shapes all end in Put, which drops pixels outside the picture.
 */
#include "app/level_map.h"

#include <algorithm>
#include <cmath>

#include "bot/footprint.h"
#include "bot/level_drive.h"
#include "content/game_content.h"
#include "content/level_lists.h"
#include "platform/render/png_writer.h"

namespace ts {

namespace {

using bot::Point;

struct Rgb {
  uint8_t r, g, b;
};

// Rounds each channel to the nearest byte, so 0.5 becomes 127.5 + 0.5, cut to 128. The clamp comes
// first because converting a float outside the byte's range is undefined.
Rgb Of(Color c) {
  auto to = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {to(c.r), to(c.g), to(c.b)};
}

Rgb KindColour(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone:
      return {255, 115, 13};
    case ObstacleKind::Barrier:
      return {230, 40, 25};
    case ObstacleKind::Wall:
      return {158, 153, 143};
    case ObstacleKind::ParkedCar:
      return {140, 153, 166};
    case ObstacleKind::ParkedBus:
      return {242, 204, 25};
    case ObstacleKind::ParkedTruck:
      return {76, 102, 153};
  }
  return {255, 255, 255};
}

// A picture of the ground between two corners, z up the picture.
class Canvas {
 public:
  // The longer side gets `size` pixels and the other follows at the same scale: 40 by 20 metres at
  // 480 gives 12 pixels a metre, so 480 by 240. A span below one metre counts as one, which keeps
  // the scale finite when the corners coincide.
  Canvas(Point low, Point high, int size) : low_(low) {
    const float spanX = std::max(high.x - low.x, 1.0f), spanZ = std::max(high.z - low.z, 1.0f);
    scale_ = static_cast<float>(size) / std::max(spanX, spanZ);
    width_ = std::max(1, static_cast<int>(std::ceil(spanX * scale_)));
    height_ = std::max(1, static_cast<int>(std::ceil(spanZ * scale_)));
    // Measured up from the low edge with the rounded-up height, so the part of a pixel gained by
    // rounding lies at the top.
    top_ = low.z + static_cast<float>(height_) / scale_;
    px_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Scale() const { return scale_; }
  const std::vector<uint8_t>& Pixels() const { return px_; }

  void Fill(Rgb c) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) Put(x, y, c);
  }
  // A convex polygon of ground points.
  void Polygon(const std::vector<Point>& corners, Rgb c) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    std::vector<std::pair<float, float>> at;
    for (Point p : corners) {
      auto [x, y] = ToPixel(p);
      at.push_back({x, y});
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    for (int y = std::max(0, static_cast<int>(y0));
         y <= std::min(height_ - 1, static_cast<int>(y1)); ++y)
      for (int x = std::max(0, static_cast<int>(x0));
           x <= std::min(width_ - 1, static_cast<int>(x1)); ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        bool inside = true;
        int sign = 0;
        for (size_t i = 0; i < at.size() && inside; ++i) {
          const auto [ax, ay] = at[i];
          const auto [bx, by] = at[(i + 1) % at.size()];
          // The sign tells on which side of this edge the pixel's centre lies. Inside a convex
          // polygon it is the same for each edge, so the first opposite sign rules the pixel out.
          // Signs are compared with each other, so the corners may run either way round; zero, on
          // the edge's line, decides nothing.
          const float cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
          const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
          if (s != 0 && sign != 0 && s != sign) inside = false;
          if (s != 0) sign = s;
        }
        if (inside) Put(x, y, c);
      }
  }
  // A rectangle `halfX` across and `halfZ` along `heading`, round `centre`.
  void Box(Point centre, Point heading, float halfX, float halfZ, Rgb c) {
    const Point r = bot::RightOf(heading);
    // The corners go round the rectangle in order; a crossed order would not be the convex shape
    // Polygon needs.
    Polygon({centre + r * halfX + heading * halfZ, centre - r * halfX + heading * halfZ,
             centre - r * halfX - heading * halfZ, centre + r * halfX - heading * halfZ},
            c);
  }
  // Its outline only, `pixels` thick.
  void Frame(Point centre, Point heading, float halfX, float halfZ, Rgb c, float pixels = 2) {
    const Point r = bot::RightOf(heading);
    const Point k[] = {centre + r * halfX + heading * halfZ, centre - r * halfX + heading * halfZ,
                       centre - r * halfX - heading * halfZ, centre + r * halfX - heading * halfZ};
    for (int i = 0; i < 4; ++i) Line(k[i], k[(i + 1) % 4], c, pixels);
  }
  void Line(Point a, Point b, Rgb c, float pixels = 2, bool dashed = false) {
    const float metres = bot::Length(b - a);
    // Dots half a pixel apart leave no gaps: at 12 pixels a metre, 10 metres take about 240 steps.
    // The minimum of one step keeps the division below valid when both ends are the same point.
    const float step = 0.5f / scale_;
    const int steps = std::max(1, static_cast<int>(metres / step));
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      // Dashes are 0.8 metres long: 0 to 0.8 is stretch 0 and drawn, 0.8 to 1.6 is stretch 1 and
      // skipped.
      if (dashed && static_cast<int>(t * metres / 0.8f) % 2 == 1) continue;
      Dot(a + (b - a) * t, pixels * 0.5f, c);
    }
  }
  void Dot(Point p, float radiusPixels, Rgb c) {
    auto [cx, cy] = ToPixel(p);
    const int r = static_cast<int>(std::ceil(radiusPixels));
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
      for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        // A point lies at most the square root of 0.5 from the centre of its own pixel, so with
        // the extra 0.25 a radius of 0.5 or more marks at least that pixel.
        if (dx * dx + dy * dy <= radiusPixels * radiusPixels + 0.25f) Put(x, y, c);
      }
  }

 private:
  // Rows count downwards while z grows upwards, hence top_ - p.z: a point at top_ lands on y 0.
  std::pair<float, float> ToPixel(Point p) const {
    return {(p.x - low_.x) * scale_, (top_ - p.z) * scale_};
  }
  // Dot passes coordinates beyond the edges, so this test has to come before the index into px_.
  void Put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }

  Point low_;
  // Pixels per metre, and the ground z of the picture's top edge.
  float scale_ = 1, top_ = 0;
  int width_ = 1, height_ = 1;
  std::vector<uint8_t> px_;
};

}  // namespace

// The order of painting matters, as later layers cover earlier ones: the driven way goes over the
// plan, and the start arrow over both. An empty `driven` adds neither extent nor lines.
std::vector<uint8_t> LevelMap::Draw(const LevelLayout& layout, const bot::LevelPlan& plan,
                                    const std::vector<Point>& driven, int& width, int& height) {
  const std::vector<bot::Footprint> footprints = bot::FootprintsOf(layout);
  // Everything that is drawn, and a margin round it.
  Point low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  // The corners start inside out, at plus and minus 1e9, so the first call sets both. The start is
  // added without a condition, so there is an extent even when the layout has nothing else.
  auto grow = [&](Point p, float by) {
    low = {std::min(low.x, p.x - by), std::min(low.z, p.z - by)};
    high = {std::max(high.x, p.x + by), std::max(high.z, p.z + by)};
  };
  grow(bot::Flat(layout.start.position), 4);
  // The longer side as margin holds the rectangle at any yaw, since its half diagonal is at most
  // 0.71 of that.
  if (layout.hasPlace)
    grow(bot::Flat(layout.place.pose.position), std::max(layout.place.width, layout.place.length));
  if (layout.finish) grow(bot::Flat(layout.finish->pose.position), layout.finish->size.x);
  for (const bot::Footprint& f : footprints) grow(f.centre, std::max(f.halfX, f.halfZ) + 2);
  for (const bot::Leg& leg : plan.Legs())
    for (Point p : leg.path) grow(p, 3);
  for (Point p : driven) grow(p, 3);

  Canvas canvas(low, high, kSize);
  canvas.Fill({92, 94, 99});
  auto volume = [&](const Volume& v, Rgb c) {
    canvas.Frame(bot::Flat(v.pose.position), bot::Heading(v.pose.yaw), v.size.x / 2, v.size.z / 2,
                 c);
  };
  for (const Volume& g : layout.gates) volume(g, {70, 130, 235});
  for (const Volume& b : layout.stopBars) volume(b, {240, 200, 40});
  if (layout.ticket) volume(*layout.ticket, {240, 200, 40});
  if (layout.finish) {
    const Volume& f = *layout.finish;
    const Point c = bot::Flat(f.pose.position), h = bot::Heading(f.pose.yaw), r = bot::RightOf(h);
    // Squares are about 0.8 metres: a line of 6 gives 7 squares of 0.857, their centres running
    // from -2.571 to 2.571. The two rows lie half a square either side of the line's centre,
    // whatever the volume's own depth.
    const int squares = std::max(2, static_cast<int>(f.size.x / 0.8f));
    const float side = f.size.x / static_cast<float>(squares);
    for (int i = 0; i < squares; ++i)
      for (int j = 0; j < 2; ++j) {
        const Point at = c + r * ((static_cast<float>(i) + 0.5f) * side - f.size.x / 2) +
                         h * ((static_cast<float>(j) - 0.5f) * side);
        canvas.Box(at, h, side / 2, side / 2, (i + j) % 2 ? Rgb{20, 20, 20} : Rgb{245, 245, 245});
      }
  }
  if (layout.hasPlace) {
    const Point c = bot::Flat(layout.place.pose.position), h = bot::Heading(layout.place.pose.yaw);
    canvas.Box(c, h, layout.place.width / 2, layout.place.length / 2, {120, 124, 130});
    canvas.Frame(c, h, layout.place.width / 2, layout.place.length / 2, {255, 255, 255}, 3);
    // The end the vehicle's nose goes to.
    canvas.Line(c + h * (layout.place.length * 0.3f), c + h * (layout.place.length * 0.45f),
                {255, 255, 255}, 3);
  }
  for (size_t i = 0; i < footprints.size(); ++i) {
    const bot::Footprint& f = footprints[i];
    Rgb colour = KindColour(f.kind);
    // Footprints are matched to obstacles by index, so both must keep the same order. An
    // obstacle's own colour wins over its kind's.
    if (i < layout.obstacles.size() && layout.obstacles[i].color)
      colour = Of(*layout.obstacles[i].color);
    // A cone is a round mark of at least 2 pixels' radius, so it still shows when a large level
    // makes the scale small.
    if (f.kind == ObstacleKind::Cone)
      canvas.Dot(f.centre, std::max(2.0f, f.halfX * canvas.Scale()), colour);
    else
      canvas.Box(f.centre, f.heading, f.halfX, f.halfZ, colour);
  }
  for (const bot::Leg& leg : plan.Legs())
    for (size_t k = 1; k < leg.path.size(); ++k)
      canvas.Line(leg.path[k - 1], leg.path[k], {60, 220, 235}, 2, leg.reverse);
  for (size_t k = 1; k < driven.size(); ++k)
    canvas.Line(driven[k - 1], driven[k], {235, 50, 50}, 2);
  // The start: an arrow the way the vehicle faces.
  const Point s = bot::Flat(layout.start.position), h = bot::Heading(layout.start.yaw),
              r = bot::RightOf(h);
  canvas.Polygon({s + h * 2.2f, s + r * 1.1f - h * 1.2f, s - r * 1.1f - h * 1.2f}, {40, 200, 70});
  width = canvas.Width();
  height = canvas.Height();
  return canvas.Pixels();
}

// Gives 1 for content with problems or a failed write, and 2 for an unknown list or level. A level
// the bot cannot plan or win is still drawn and gives 0.
int WriteLevelMap(std::shared_ptr<const GameContent> content, const std::string& listName,
                  int level, const std::string& file, std::ostream& out, std::ostream& err) {
  if (!content->Ok()) {
    for (const std::string& p : content->Problems()) err << p << "\n";
    return 1;
  }
  const std::vector<LevelList> lists = LevelLists(content->Catalog());
  const LevelList* list = FindLevelList(lists, listName);
  if (!list) {
    err << "tightspot: --level-map knows no list '" << listName
        << "' (lists: " << LevelListNames(lists) << ")\n";
    return 2;
  }
  if (level < 0 || level >= static_cast<int>(list->layouts->size())) {
    err << "tightspot: the " << list->name << " list has levels 0 to " << list->layouts->size() - 1
        << ", not " << level << "\n";
    return 2;
  }
  const LevelLayout& layout = *content->Layout((*list->layouts)[static_cast<size_t>(level)]);
  // The envelope is made from the family's vehicles together, while the drive below uses vehicle
  // 0, the one named in the output.
  const bot::LevelPlan plan =
      bot::LevelPlan::Make(layout, bot::VehicleEnvelope::Of(*list->vehicles));
  std::vector<Point> driven;
  if (plan.Ok()) {
    const bot::DriveResult result = bot::LevelDrive::Run(content, *list, level, 0, layout, plan);
    driven = result.path;
    out << list->name << " level " << level << " (" << layout.id << ", \"" << layout.title
        << "\"): " << (result.won ? "won" : "not won") << " by the bot with the "
        << (*list->vehicles)[0].name << " in " << result.seconds << " s\n";
  } else {
    out << list->name << " level " << level << ": the bot finds no way: " << plan.Error() << "\n";
  }
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = LevelMap::Draw(layout, plan, driven, width, height);
  if (!PngWriter::Write(file, width, height, rgba)) {
    err << "tightspot: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

}  // namespace ts
