/*
 * Dresses the ground around a level as a car park, a street or a depot yard. AddLevelScenery hangs
 * a recipe on the level's root; when it runs, it measures the level with AreaOf, adds a margin and
 * hands the area to the dressing function of the layout's setting. That function lays surfaces,
 * paint, buildings and lamps through a Dresser, which puts every piece under one root with the
 * materials of a shared Palette. Sizes and variety come from Jitter, so nothing changes between
 * two builds of the same layout.
 */
#include "scenes/level_scenery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scenery.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

// Layers on the ground, a few millimetres apart: verges, then the lot, road
// or yard, then the paint on it (the place's own marking is higher still).
constexpr float kVergeY = 0.004f;
// The heights must stay different: two planes at the same height would flicker through each other.
constexpr float kSurfaceY = 0.008f;
constexpr float kPaintY = 0.013f;
constexpr float kLineWidth = 0.12f;

// A repeatable "random" number in 0..1 for the n-th thing of a level, so the
// same level always looks the same.
float Jitter(int n, int salt = 0) {
  // Unsigned arithmetic, so the products wrap instead of overflowing. The low 16 bits become the
  // result, and both 0 and 1 can occur; a caller that turns it into an index must allow for
  // exactly 1.
  uint32_t h = static_cast<uint32_t>(n) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

MaterialRef Look(const char* name, Color colour, const char* pattern = "") {
  MaterialRef m = MakeMaterial(name, colour);
  m->texture = pattern;
  return m;
}

// A rectangle on the ground, with x0 below x1 and z0 below z1. Grown moves each side out, so
// Grown(7) makes a plot 14 wider and 14 longer.
struct Plot {
  float x0, x1, z0, z1;
  float Width() const { return x1 - x0; }
  float Length() const { return z1 - z0; }
  float MidX() const { return (x0 + x1) * 0.5f; }
  float MidZ() const { return (z0 + z1) * 0.5f; }
  Plot Grown(float by) const { return {x0 - by, x1 + by, z0 - by, z1 + by}; }
};

// The shared looks of one level's scenery: one material each, so what
// shares a look is drawn together.
struct Palette {
  // The facade and the container are white because each building and each container is tinted on
  // its own material afterwards. At night the facade's windows and the lamp glass glow by
  // emission, set here once for all that share them.
  explicit Palette(bool atNight)
      : asphalt(Look("lot asphalt", {0.34f, 0.34f, 0.36f, 1}, "asphalt")),
        concrete(Look("yard concrete", {0.56f, 0.56f, 0.54f, 1}, "asphalt")),
        white(Look("white paint", {0.93f, 0.93f, 0.9f, 1})),
        yellow(Look("yellow paint", {0.96f, 0.76f, 0.12f, 1})),
        kerb(Look("kerb", {0.72f, 0.71f, 0.68f, 1})),
        pavement(Look("pavement", {0.64f, 0.62f, 0.58f, 1}, "tiles")),
        verge(Look("verge", {0.3f, 0.5f, 0.2f, 1}, "grass")),
        facade(Look("facade", Color::White(), "facade")),
        roof(Look("roof", {0.3f, 0.3f, 0.32f, 1})),
        sign(Look("shop sign", {0.95f, 0.95f, 0.95f, 1})),
        trunk(Look("trunk", {0.36f, 0.25f, 0.16f, 1})),
        leaves(Look("leaves", {0.22f, 0.44f, 0.16f, 1}, "grass")),
        hedge(Look("hedge", {0.17f, 0.36f, 0.13f, 1}, "grass")),
        metal(Look("lamp post", {0.26f, 0.27f, 0.29f, 1})),
        lampGlass(Look("lamp glass", {0.85f, 0.85f, 0.8f, 1})),
        fence(Look("fence", {0.55f, 0.58f, 0.56f, 1})),
        mesh(Look("fence mesh", {0.3f, 0.33f, 0.32f, 0.35f})),
        shed(Look("shed", {0.62f, 0.66f, 0.7f, 1}, "ribbed")),
        door(Look("roller door", {0.45f, 0.47f, 0.5f, 1}, "stripes")),
        container(Look("container", Color::White(), "ribbed")),
        night(atNight) {
    door->mainTextureScale = {4.3f, 0};  // slats
    if (atNight) {
      facade->emission = {1.0f, 0.74f, 0.38f, 1};  // the lit windows
      lampGlass->emission = {1.0f, 0.88f, 0.62f, 1};
    }
  }
  MaterialRef asphalt, concrete, white, yellow, kerb, pavement, verge, facade, roof, sign, trunk,
      leaves, hedge, metal, lampGlass, fence, mesh, shed, door, container;
  // Dresser reads this to decide whether lamps and masts get a light and whether shop signs glow.
  bool night;
};

// Builds the pieces; boxes and spheres are unit meshes scaled to size, so a
// whole row of them is one draw.
class Dresser {
 public:
  // Keeps references only: the root and the palette must live as long as the Dresser.
  Dresser(SceneObject& root, const Palette& p) : root_(root), p_(p) {}

  // `centre` is the middle of the piece, so one that stands on the ground needs half its height as
  // y. `yaw` is in degrees. The piece has no collider and casts no shadow; the object is returned
  // so that the caller can add to it or recolour it.
  SceneObject& Block(const char* name, Vec3 centre, Vec3 size, const MaterialRef& m, float yaw = 0,
                     MeshShape shape = MeshShape::Box) {
    SceneObject& o = AddPart(root_, name, centre, Quat::Yaw(yaw));
    o.SetLocalScale(size);
    AddMesh(o, shape, {1, 1, 1}, m).castShadow = false;
    ++count_;
    return o;
  }
  // A box the vehicle cannot drive through.
  SceneObject& Solid(const char* name, Vec3 centre, Vec3 size, const MaterialRef& m,
                     float yaw = 0) {
    SceneObject& o = Block(name, centre, size, m, yaw);
    // A unit box, since the object's scale already carries the size; giving `size` here would
    // apply it twice.
    AddBox(o, {1, 1, 1});
    return o;
  }
  // Flat on the ground at `y`, `size` across (x) and along (z), turned by `yaw`.
  void Paint(const char* name, Vec2 at, Vec2 size, const MaterialRef& m, float yaw = 0,
             float y = kPaintY) {
    SceneObject& o = AddPart(root_, name, {at.x, y, at.y}, Quat::Yaw(yaw));
    o.SetLocalScale({size.x, 1, size.y});
    AddMesh(o, MeshShape::Plane, {1, 0, 1}, m).castShadow = false;
    ++count_;
  }
  // A surface as large as it is: its grid of cells catches the lamps.
  void Surface(const char* name, const Plot& r, const MaterialRef& m, float y = kSurfaceY) {
    AddMesh(AddPart(root_, name, {r.MidX(), y, r.MidZ()}), MeshShape::Plane,
            {r.Width(), 0, r.Length()}, m)
        .castShadow = false;
    ++count_;
  }
  // Yaw 0 lies along +z, which is how PaintArrows works out the direction.
  void Arrow(Vec2 at, float yaw) {
    SceneObject& o = AddPart(root_, "Arrow", {at.x, kPaintY, at.y}, Quat::Yaw(yaw));
    AddMesh(o, MeshShape::Arrow, {1.1f, 0, 3.2f}, p_.white).castShadow = false;
    ++count_;
  }
  // A kerb along a side of `r`: low concrete edging.
  void Kerbs(const Plot& r, bool sides, bool ends) {
    // The kerbs lie outside `r`: for sides at -10 and 10 their middles are at -10.15 and 10.15.
    // The side pieces are longer by a kerb's width at each end, which fills the corners while the
    // end pieces stay as wide as `r`.
    const float h = 0.14f, w = 0.3f;
    if (sides)
      for (float x : {r.x0 - w * 0.5f, r.x1 + w * 0.5f})
        Block("Kerb", {x, h * 0.5f, r.MidZ()}, {w, h, r.Length() + 2 * w}, p_.kerb);
    if (ends)
      for (float z : {r.z0 - w * 0.5f, r.z1 + w * 0.5f})
        Block("Kerb", {r.MidX(), h * 0.5f, z}, {r.Width(), h, w}, p_.kerb);
  }
  void Tree(Vec3 at, int n) {
    // The scale runs from 0.8 to 1.3 and depends on `n` alone. The trunk ends at 2.2 times the
    // scale and the lower crown begins at 1.8 times, so they overlap at every size and no gap
    // shows.
    const float s = 0.8f + 0.5f * Jitter(n, 1);
    Block("Trunk", at + Vec3{0, 1.1f * s, 0}, {0.28f * s, 2.2f * s, 0.28f * s}, p_.trunk, 0,
          MeshShape::Cylinder);
    Block("Crown", at + Vec3{0, 3.3f * s, 0}, Vec3{2.8f, 3.0f, 2.8f} * s, p_.leaves, 0,
          MeshShape::Sphere);
    Block("Crown", at + Vec3{0.5f * s, 4.3f * s, -0.3f * s}, Vec3{1.8f, 2.0f, 1.8f} * s, p_.leaves,
          0, MeshShape::Sphere);
  }
  // A street lamp whose head hangs out over `towards` (+1: +x, -1: -x).
  void Lamp(Vec3 at, float towards, bool alongZ = false) {
    const float height = 6;
    Block("Lamp Post", at + Vec3{0, height * 0.5f, 0}, {0.16f, height, 0.16f}, p_.metal, 0,
          MeshShape::Cylinder);
    const Vec3 out = alongZ ? Vec3{0, 0, towards} : Vec3{towards, 0, 0};
    Block("Lamp Arm", at + out * 0.6f + Vec3{0, height - 0.05f, 0},
          alongZ ? Vec3{0.1f, 0.1f, 1.3f} : Vec3{1.3f, 0.1f, 0.1f}, p_.metal);
    SceneObject& head =
        Block("Lamp Head", at + out * 1.15f + Vec3{0, height - 0.15f, 0},
              alongZ ? Vec3{0.35f, 0.14f, 0.6f} : Vec3{0.6f, 0.14f, 0.35f}, p_.lampGlass);
    // Unlit at night, so the glass shows its full colour even though its own light hangs below it.
    head.GetComponent<MeshRenderer>()->unlit = p_.night;
    // By day no Light is made at all. At night it sits at 5.7, just under the head, whose lower
    // face is at 5.78, so the light is not inside the glass.
    if (p_.night) {
      SceneObject& bulb =
          AddPart(root_, "Lamp Light", at + out * 1.15f + Vec3{0, height - 0.3f, 0});
      auto& light = bulb.AddComponent<Light>();
      light.kind = LightKind::Point;
      light.color = {1, 0.84f, 0.58f, 1};
      light.intensity = 2.2f;
      light.range = 18;
      light.baked = true;
    }
  }
  // A building: a wall of windows, a roof edge and, for a shop, a sign over
  // its ground floor on the side that faces `front` (an outward normal).
  void Building(Vec3 base, Vec3 size, Color wall, float yaw, int n, bool sign = false) {
    SceneObject& body = Solid("Building", base + Vec3{0, size.y * 0.5f, 0}, size, p_.facade, yaw);
    // The facade material is shared, so the tint goes on the building's own one; colouring the
    // shared one would repaint the whole row.
    body.GetComponent<MeshRenderer>()->OwnMaterial().color = wall;
    Block("Roof", base + Vec3{0, size.y + 0.2f, 0}, {size.x + 0.3f, 0.4f, size.z + 0.3f}, p_.roof,
          yaw);
    if (sign) {
      const Quat q = Quat::Yaw(yaw);
      // At yaw 0 the front is the -z face. The offset of 0.15 is half the sign's depth, so the
      // sign's back lies on the wall.
      const Vec3 front = q.Rotate({0, 0, -size.z * 0.5f - 0.15f});
      SceneObject& band = Block("Shop Sign", base + front + Vec3{0, 3.6f, 0},
                                {size.x * 0.7f, 0.9f, 0.3f}, p_.sign, yaw);
      const Color colours[] = {{0.85f, 0.15f, 0.12f, 1},
                               {0.1f, 0.45f, 0.8f, 1},
                               {0.1f, 0.6f, 0.3f, 1},
                               {0.95f, 0.6f, 0.1f, 1}};
      auto& look = band.GetComponent<MeshRenderer>()->OwnMaterial();
      // The remainder picks the colour, so `n` must not be negative; Row counts it up from its
      // salt, which for the same reason has to be 0 or more.
      look.color = colours[n % 4];
      if (p_.night)
        look.emission = {look.color.r * 0.7f, look.color.g * 0.7f, look.color.b * 0.7f, 1};
    }
  }
  // A row of buildings along the line from `a` to `b`, their fronts facing
  // the way `yaw` turns -z to; `depth` deep, heights between lo and hi.
  void Row(Vec3 a, Vec3 b, float yaw, float depth, float lo, float hi, int salt, bool shops) {
    // The line from `a` to `b` runs through the middle of the buildings, so their fronts stand
    // half of `depth` before it. The salt sets where the sequence of widths, heights and colours
    // starts; rows with different salts look different.
    const Color walls[] = {{0.78f, 0.5f, 0.38f, 1},  {0.86f, 0.8f, 0.66f, 1},
                           {0.62f, 0.64f, 0.68f, 1}, {0.72f, 0.36f, 0.3f, 1},
                           {0.9f, 0.88f, 0.82f, 1},  {0.55f, 0.6f, 0.52f, 1}};
    const Vec3 along = b - a;
    const float length = Length(along);
    if (length < 4) return;
    const Vec3 dir = along / length;
    float at = 0;
    int n = salt;
    // Stops with 3 or less to go, so no sliver is built at the end. The last building is cut to
    // what is left: with 8 to go, a width of 12 becomes 8.
    while (at < length - 3) {
      const float width = std::min(7.0f + 7.0f * Jitter(n, 2), length - at);
      const float height = lo + (hi - lo) * Jitter(n, 3);
      // Each building is 0.2 narrower than its share, which keeps the walls of neighbours apart.
      Building(a + dir * (at + width * 0.5f), {width - 0.2f, height, depth}, walls[n % 6], yaw, n,
               shops);
      at += width;
      ++n;
    }
  }
  // A fence along a line: posts, two rails and a see-through mesh.
  void Fence(Vec3 a, Vec3 b) {
    const Vec3 along = b - a;
    const float length = Length(along);
    if (length < 1) return;
    // The angle from +z, because the rails and the mesh have their length along z.
    const float yaw = std::atan2(along.x, along.z) * kRadToDeg;
    const Vec3 mid = (a + b) * 0.5f;
    // The number of gaps, one less than the posts set below, and never 0, so the division is
    // sound. A fence of 12 gets 5 gaps of 2.4 and 6 posts.
    const int posts = static_cast<int>(length / 3) + 1;
    for (int i = 0; i <= posts; ++i)
      Block("Fence Post", a + along * (static_cast<float>(i) / posts) + Vec3{0, 1.1f, 0},
            {0.08f, 2.2f, 0.08f}, p_.fence, 0, MeshShape::Cylinder);
    for (float y : {0.15f, 2.15f})
      Block("Fence Rail", mid + Vec3{0, y, 0}, {0.05f, 0.06f, length}, p_.fence, yaw);
    SceneObject& panel =
        Block("Fence Mesh", mid + Vec3{0, 1.15f, 0}, {0.02f, 2.0f, length}, p_.mesh, yaw);
    // The mesh panel alone stops the vehicle; the posts and rails have no collider.
    AddBox(panel, {1, 1, 1});
  }
  // A floodlight mast of a yard, lit at night.
  void Mast(Vec3 at, Vec3 facing) {
    Block("Mast", at + Vec3{0, 5, 0}, {0.25f, 10, 0.25f}, p_.metal, 0, MeshShape::Cylinder);
    SceneObject& head = Block("Floodlight", at + Vec3{0, 9.9f, 0} + facing * 0.3f,
                              {0.9f, 0.5f, 0.9f}, p_.lampGlass);
    head.GetComponent<MeshRenderer>()->unlit = p_.night;
    if (p_.night) {
      // `facing` is used as given, not brought to length 1: with {1, 0, 1} the light sits 1.5
      // along both axes, about 2.1 from the mast. Its height of 9.5 is just under the floodlight's
      // box.
      auto& light = AddPart(root_, "Floodlight Light", at + Vec3{0, 9.5f, 0} + facing * 1.5f)
                        .AddComponent<Light>();
      light.kind = LightKind::Point;
      light.color = {0.95f, 0.95f, 1, 1};
      light.intensity = 1.6f;
      light.range = 26;
      light.baked = true;
    }
  }
  int Count() const { return count_; }

 private:
  SceneObject& root_;
  const Palette& p_;
  int count_ = 0;
};

// Widens the area until it holds a square reaching `r` each way from `p`; it never shrinks, so the
// order of the calls does not matter.
void Grow(LevelArea& a, Vec3 p, float r = 0) {
  a.x0 = std::min(a.x0, p.x - r);
  a.x1 = std::max(a.x1, p.x + r);
  a.z0 = std::min(a.z0, p.z - r);
  a.z1 = std::max(a.z1, p.z + r);
}

// Bays beside the place, continuing its row: separators, and the line
// across their far end.
void PaintBayRow(Dresser& d, const Palette& p, const ParkingPlace& place, int each) {
  // Worked out in the place's own axes and then turned by its yaw, so the row fits a slanted place
  // too. With a width of 3 and two bays each side, the separators are at 4.5 and 7.5 either way,
  // and the end line is 15 long to meet the outermost ones. The lines at the place's own sides are
  // not painted here.
  const Quat q = Quat::Yaw(place.pose.yaw);
  const Vec3 at = place.pose.position;
  const float w = place.width, l = place.length;
  for (int side : {-1, 1})
    for (int k = 1; k <= each; ++k) {
      const Vec3 c = at + q.Rotate({side * (w * 0.5f + w * static_cast<float>(k)), 0, 0});
      d.Paint("Bay Line", {c.x, c.z}, {kLineWidth, l}, p.white, place.pose.yaw);
    }
  const float rowWidth = w * static_cast<float>(2 * each + 1);
  const Vec3 end = at + q.Rotate({0, 0, l * 0.5f});
  d.Paint("Bay End", {end.x, end.z}, {rowWidth, kLineWidth}, p.white, place.pose.yaw);
}

// Painted bays along one edge of the lot, their fronts on the line x = edge,
// going `inwards` (+1 or -1) into the lot.
void PaintEdgeBays(Dresser& d, const Palette& p, float edge, float inwards, float z0, float z1) {
  const float depth = 5, bay = 2.6f;
  // Whole bays only, with the rest shared between both ends: a stretch of 30 holds 11 bays, 28.6
  // long, and leaves 0.7 at each end. There is one line more than there are bays.
  const int bays = static_cast<int>((z1 - z0) / bay);
  if (bays < 1) return;
  const float start = (z0 + z1) * 0.5f - bays * bay * 0.5f;
  for (int i = 0; i <= bays; ++i)
    d.Paint("Edge Bay", {edge + inwards * depth * 0.5f, start + static_cast<float>(i) * bay},
            {depth, kLineWidth}, p.white);
  d.Paint("Edge Bay", {edge + inwards * depth, (z0 + z1) * 0.5f}, {kLineWidth, bays * bay},
          p.white);
}

// Arrows down the way from the start to the place or the finish.
void PaintArrows(Dresser& d, const LevelLayout& layout) {
  const Vec3 from = layout.start.position;
  // The place comes first, then the finish; a level with neither gets arrows towards a point 20
  // along +z from its start.
  const Vec3 to = layout.hasPlace ? layout.place.pose.position
                  : layout.finish ? layout.finish->pose.position
                                  : from + Vec3{0, 0, 20};
  const Vec3 way = to - from;
  const float length = Length(Vec3{way.x, 0, way.z});
  if (length < 14) return;
  const float yaw = std::atan2(way.x, way.z) * kRadToDeg;
  // One arrow per 16, at least 1 and at most 5. A way of 40 has 2, at a third and two thirds of
  // it; dividing by one more than the count keeps them off both ends.
  const int arrows = std::clamp(static_cast<int>(length / 16), 1, 5);
  for (int i = 1; i <= arrows; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(arrows + 1);
    const Vec3 p = from + way * t;
    // Not over an obstacle's foot.
    bool clear = true;
    // An arrow is dropped, not moved, when it is nearer than 2 plus half the obstacle's longer
    // side: for one of 4 by 2, nearer than 4.
    for (const Obstacle& o : layout.obstacles)
      if (Length(Vec3{o.pose.position.x - p.x, 0, o.pose.position.z - p.z}) <
          2.0f + 0.5f * std::max(o.size.x, o.size.z))
        clear = false;
    if (clear) d.Arrow({p.x, p.z}, yaw);
  }
}

void TreesAlong(Dresser& d, Vec3 a, Vec3 b, float spacing, int salt) {
  const Vec3 along = b - a;
  const float length = Length(along);
  const int n = static_cast<int>(length / spacing);
  for (int i = 0; i <= n; ++i) {
    // A line shorter than the spacing gets a single tree at its middle, which also avoids dividing
    // by zero.
    const float t = n == 0 ? 0.5f : static_cast<float>(i) / n;
    const Vec3 side{along.z / std::max(length, 1.0f), 0, -along.x / std::max(length, 1.0f)};
    // Each tree is shifted up to 0.75 to either side of the line so the row does not look ruled;
    // the salt gives each line its own shifts and sizes.
    d.Tree(a + along * t + side * (Jitter(i, salt) - 0.5f) * 1.5f, i + salt * 31);
  }
}

void DressLot(Dresser& d, const Palette& p, const LevelLayout& layout, const Plot& area) {
  const Plot lot = area.Grown(7);
  d.Surface("Lot", lot, p.asphalt);
  d.Kerbs(lot, true, true);
  // Verges with hedges and trees round the lot, lamps along its sides.
  const Plot verge = lot.Grown(3.3f);
  // One plane under the whole lot as well; the asphalt covers its middle because it lies higher.
  d.Surface("Verge", verge, p.verge, kVergeY);
  for (float x : {lot.x0 - 1.6f, lot.x1 + 1.6f}) {
    d.Block("Hedge", {x, 0.45f, lot.MidZ()}, {1.0f, 0.9f, lot.Length() - 8}, p.hedge);
    TreesAlong(d, {x, 0, lot.z0 + 3}, {x, 0, lot.z1 - 3}, 9, x < 0 ? 1 : 2);
  }
  TreesAlong(d, {lot.x0 + 3, 0, lot.z0 - 1.8f}, {lot.x1 - 3, 0, lot.z0 - 1.8f}, 8, 3);
  // At least two on each side: a lot 40 long has lamps 10 and 30 from its near end. They stand 0.4
  // out, just clear of the kerb, which is 0.3 wide.
  const int lamps = std::max(2, static_cast<int>(lot.Length() / 16));
  for (int i = 0; i < lamps; ++i) {
    const float z = lot.z0 + lot.Length() * (static_cast<float>(i) + 0.5f) / lamps;
    d.Lamp({lot.x0 - 0.4f, 0, z}, 1);
    d.Lamp({lot.x1 + 0.4f, 0, z}, -1);
  }
  PaintEdgeBays(d, p, lot.x0, 1, lot.z0 + 2, lot.z1 - 2);
  PaintEdgeBays(d, p, lot.x1, -1, lot.z0 + 2, lot.z1 - 2);
  if (layout.hasPlace) PaintBayRow(d, p, layout.place, 2);
  PaintArrows(d, layout);
  // The shop the car park belongs to, across its far end, and flats behind
  // the trees on either side.
  d.Row({lot.x1 + 4, 0, verge.z1 + 9}, {lot.x0 - 4, 0, verge.z1 + 9}, 0, 14, 7, 9, 4, true);
  // The middle line is 9 off the verge and the buildings are 12 deep, so their fronts stand 3
  // behind it. The yaw turns the fronts to the lot: -90 on the low x side, 90 on the other, 180
  // behind the start.
  d.Row({verge.x0 - 9, 0, lot.z1}, {verge.x0 - 9, 0, lot.z0}, -90, 12, 12, 24, 9, false);
  d.Row({verge.x1 + 9, 0, lot.z0}, {verge.x1 + 9, 0, lot.z1}, 90, 12, 12, 24, 15, false);
  d.Row({verge.x0 - 2, 0, verge.z0 - 10}, {verge.x1 + 2, 0, verge.z0 - 10}, 180, 12, 9, 18, 21,
        false);
}

void DressStreet(Dresser& d, const Palette& p, const LevelLayout& layout, const Plot& area,
                 float groundSize) {
  // The street runs the length of the ground, centred on z = 0 and not on the level: a ground of
  // 100 gives a road from -48 to 48.
  const float half = groundSize * 0.5f - 2;
  const float roadWidth = std::max(area.Width() + 3, 10.0f);
  const Plot road{area.MidX() - roadWidth * 0.5f, area.MidX() + roadWidth * 0.5f, -half, half};
  d.Surface("Road", road, p.asphalt);
  d.Kerbs(road, true, false);
  const float walk = 4;
  for (int side : {-1, 1}) {
    // Starts outside the kerb, so pavement and kerb meet without overlapping; both are 0.14 high,
    // and the lamps and trees stand at that height.
    const float edge = side < 0 ? road.x0 - 0.3f : road.x1 + 0.3f;
    const float mid = edge + side * walk * 0.5f;
    d.Block("Pavement", {mid, 0.07f, 0}, {walk, 0.14f, 2 * half}, p.pavement);
    // Edge lines a little off the kerbs.
    d.Paint("Edge Line", {edge - side * 0.6f, 0}, {kLineWidth, 2 * half}, p.white);
    for (int i = 0; i * 15 < 2 * half - 8; ++i) {
      const float z = -half + 6 + static_cast<float>(i) * 15;
      // Lamps and trees take turns, and the right side is one step ahead, so a lamp always faces a
      // tree across the road.
      if ((i + (side > 0 ? 1 : 0)) % 2 == 0)
        d.Lamp({edge + side * 0.6f, 0.14f, z}, static_cast<float>(-side));
      else
        d.Tree({edge + side * (walk - 1.0f), 0.14f, z}, i * 3 + side);
    }
    const float front = edge + side * walk;
    d.Row({front + side * 6, 0, side < 0 ? half : -half},
          {front + side * 6, 0, side < 0 ? -half : half}, side < 0 ? -90.0f : 90.0f, 12, 6, 20,
          side < 0 ? 3 : 11, true);
  }
  // A dashed centre line away from the level's own ground, and a crossing
  // ahead of it.
  for (float z = -half + 2; z < half - 2; z += 6) {
    // Dashes that start within 4 of the level's area are left out, so they do not mix with the
    // markings of the place.
    if (z > area.z0 - 4 && z < area.z1 + 4) continue;
    d.Paint("Centre Line", {road.MidX(), z}, {kLineWidth, 3}, p.white);
  }
  // Held at least 4 from the road's end: with the area ending at 40 and the road at 48, the
  // crossing goes to 44 instead of 49.
  const float crossing = std::min(area.z1 + 9, half - 4);
  for (float x = road.x0 + 0.8f; x < road.x1 - 0.6f; x += 1.0f)
    d.Paint("Crossing", {x + 0.25f, crossing}, {0.5f, 3.5f}, p.white);
  if (layout.hasPlace) PaintBayRow(d, p, layout.place, 1);
  PaintArrows(d, layout);
}

void DressDepot(Dresser& d, const Palette& p, const LevelLayout& layout, const Plot& area) {
  const Plot yard = area.Grown(8);
  d.Surface("Yard", yard, p.concrete);
  // Yellow bays along both sides, and a hatched walkway across the far end.
  for (float x : {yard.x0, yard.x1}) {
    const float in = x < 0 ? 1.0f : -1.0f;
    for (float z = yard.z0 + 4; z < yard.z1 - 4; z += 3.6f)
      d.Paint("Yard Bay", {x + in * 3.5f, z}, {7, kLineWidth}, p.yellow);
  }
  for (float x = yard.x0 + 1; x < yard.x1 - 1; x += 1.6f)
    d.Paint("Hatching", {x, yard.z1 - 1.5f}, {0.25f, 2.6f}, p.yellow, 35);
  if (layout.hasPlace) PaintBayRow(d, p, layout.place, 1);
  PaintArrows(d, layout);
  // The shed across the far end, its roller doors facing the yard.
  const float shedDepth = 16, shedHeight = 8;
  const Vec3 shedAt{yard.MidX(), 0, yard.z1 + 1 + shedDepth * 0.5f};
  const float shedWidth = yard.Width() + 6;
  // Closes the far end of the yard: its front wall is where the two side fences end, and it is
  // wider than they are apart, so the vehicle finds no gap at the corners.
  d.Solid("Shed", shedAt + Vec3{0, shedHeight * 0.5f, 0}, {shedWidth, shedHeight, shedDepth},
          p.shed);
  d.Block("Shed Roof", shedAt + Vec3{0, shedHeight + 0.25f, 0},
          {shedWidth + 0.6f, 0.5f, shedDepth + 0.6f}, p.roof);
  // One door per 9 of width and never fewer than two; a shed 34 wide has 3, each in the middle of
  // its third.
  const int doors = std::max(2, static_cast<int>(shedWidth / 9));
  for (int i = 0; i < doors; ++i) {
    const float x =
        yard.MidX() - shedWidth * 0.5f + shedWidth * (static_cast<float>(i) + 0.5f) / doors;
    // The door sinks 0.01 into the shed's wall and stands out in front of it, so the two faces
    // never lie in one plane.
    d.Block("Roller Door", {x, 2.6f, yard.z1 + 0.95f}, {4.2f, 5.2f, 0.12f}, p.door);
    d.Block("Door Frame", {x, 5.3f, yard.z1 + 0.9f}, {4.6f, 0.3f, 0.2f}, p.yellow);
  }
  // Fences down both sides and behind the start, with containers and masts.
  d.Fence({yard.x0 - 1, 0, yard.z0 - 1}, {yard.x0 - 1, 0, yard.z1 + 1});
  d.Fence({yard.x1 + 1, 0, yard.z0 - 1}, {yard.x1 + 1, 0, yard.z1 + 1});
  d.Fence({yard.x0 - 1, 0, yard.z0 - 1}, {yard.x1 + 1, 0, yard.z0 - 1});
  const Color boxes[] = {{0.75f, 0.18f, 0.12f, 1},
                         {0.12f, 0.35f, 0.65f, 1},
                         {0.2f, 0.5f, 0.3f, 1},
                         {0.85f, 0.5f, 0.1f, 1}};
  int n = 0;
  for (float x : {yard.x0 - 5, yard.x1 + 5})
    for (float z = yard.z0 + 2; z < yard.z1 - 6; z += 7) {
      // One to three high: 0.3 gives one, 0.5 gives two, and it takes about 0.91 or more for
      // three.
      const int stack = 1 + static_cast<int>(Jitter(n, 5) * 2.2f);
      for (int level = 0; level < stack; ++level) {
        // Each level is raised by a container's full height, so it rests on the one below. They
        // are 6 long and begin every 7, which leaves a gap of 1.
        SceneObject& c = d.Solid("Container", {x, 1.3f + 2.6f * static_cast<float>(level), z + 3},
                                 {2.4f, 2.6f, 6}, p.container);
        // Adding the level to the index gives neighbours in a stack different colours; the own
        // material keeps the tint off the other containers.
        c.GetComponent<MeshRenderer>()->OwnMaterial().color = boxes[(n + level) % 4];
      }
      ++n;
    }
  d.Mast({yard.x0 - 0.2f, 0, yard.z0 + 2}, {1, 0, 1});
  d.Mast({yard.x1 + 0.2f, 0, yard.z0 + 2}, {-1, 0, 1});
  d.Mast({yard.x0 - 0.2f, 0, yard.z1 - 2}, {1, 0, -1});
  d.Mast({yard.x1 + 0.2f, 0, yard.z1 - 2}, {-1, 0, -1});
  // Offices and flats beyond the fences.
  d.Row({yard.x0 - 12, 0, yard.z1 + 6}, {yard.x0 - 12, 0, yard.z0 - 10}, -90, 12, 9, 22, 7, false);
  d.Row({yard.x1 + 12, 0, yard.z0 - 10}, {yard.x1 + 12, 0, yard.z1 + 6}, 90, 12, 9, 22, 13, false);
  d.Row({yard.x0 - 6, 0, yard.z0 - 12}, {yard.x1 + 6, 0, yard.z0 - 12}, 180, 10, 8, 16, 19, false);
}

}  // namespace

// The start counts with 3 around it, so the area is at least 6 by 6 even for a level with nothing
// else; lengths taken off it later, such as the lot's hedges, therefore stay above zero.
LevelArea AreaOf(const LevelLayout& layout) {
  LevelArea a{layout.start.position.x, layout.start.position.x, layout.start.position.z,
              layout.start.position.z};
  Grow(a, layout.start.position, 3);
  if (layout.hasPlace) {
    const Quat q = Quat::Yaw(layout.place.pose.yaw);
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f})
        Grow(a, layout.place.pose.position +
                    q.Rotate({sx * layout.place.width, 0, sz * layout.place.length}));
  }
  // The larger of width and length is used for both axes, whatever the yaw: a finish of 6 by 2
  // adds 3 each way. Only the place above is measured by its turned corners.
  auto volume = [&](const Pose& pose, Vec3 size) {
    Grow(a, pose.position, 0.5f * std::max(size.x, size.z));
  };
  for (const Obstacle& o : layout.obstacles) volume(o.pose, o.size);
  if (layout.finish) volume(layout.finish->pose, layout.finish->size);
  for (const Volume& v : layout.gates) volume(v.pose, v.size);
  for (const Volume& v : layout.stopBars) volume(v.pose, v.size);
  return a;
}

Prefab MakeLevelScenery(const LevelLayout& layout, bool night) {
  // The layout is copied into the recipe, which may run long after the caller's layout is gone.
  return Prefab(std::string(LevelSettingName(layout.setting)), [layout, night](SceneObject& root) {
    const Palette palette(night);
    Dresser d(root, palette);
    const LevelArea a = AreaOf(layout);
    // The margin of 3 is common to the three settings; each then adds its own, 7 for the lot and 8
    // for the yard, while the street widens its road.
    const Plot area = Plot{a.x0, a.x1, a.z0, a.z1}.Grown(3);
    switch (layout.setting) {
      case LevelSetting::Lot:
        DressLot(d, palette, layout, area);
        break;
      case LevelSetting::Street:
        DressStreet(d, palette, layout, area, layout.groundSize);
        break;
      case LevelSetting::Depot:
        DressDepot(d, palette, layout, area);
        break;
    }
  });
}

void AddLevelScenery(SceneObject& levelRoot, const LevelLayout& layout, bool night) {
  AddPart(levelRoot, "Scenery").AddComponent<Scenery>().look = MakeLevelScenery(layout, night);
}

}  // namespace ts
