/*
 * Turns a level, the chosen item, the grid and the bot's route into flat, unlit meshes and built
 * scenery for the top view. Each kind of content has its own root under the shared parent, so one
 * can be redrawn while the others stay. Scenery, selection and grid compare a text key of their
 * inputs with the last one and keep their root when it matches, while items and route are rebuilt
 * on each call. A new vehicle size shows at the next ShowLevel().
 */
#include "editor/editor_stage.h"

#include <cmath>
#include <sstream>

#include "content/content_loader.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/course_layout_builder.h"
#include "scenes/layout_builder.h"
#include "scenes/level_scenery.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

// The level map's colours.
constexpr Color kRouteColour{60 / 255.0f, 220 / 255.0f, 235 / 255.0f, 1};
constexpr Color kDrivenColour{235 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
constexpr Color kStartColour{40 / 255.0f, 200 / 255.0f, 70 / 255.0f, 1};
constexpr Color kChosenColour{1, 0.85f, 0.1f, 1};
constexpr Color kGridColour{1, 1, 1, 0.3f};
constexpr Color kMajorGridColour{1, 1, 1, 0.55f};

// Heights of what lies flat on the ground, above the scenery's paint.
constexpr float kGridY = 0.035f, kRouteY = 0.05f, kChosenY = 0.06f;

MeshRenderer& Flat(SceneObject& parent, const char* name, Vec3 at, float yaw, Vec3 size,
                   const MaterialRef& look, MeshShape shape = MeshShape::Plane) {
  MeshRenderer& r = AddMesh(AddPart(parent, name, at, Quat::Yaw(yaw)), shape, size, look);
  r.unlit = true;
  r.castShadow = false;
  return r;
}

// A line on the ground from `a` to `b`, `width` wide.
void Line(SceneObject& parent, bot::Point a, bot::Point b, float y, float width,
          const MaterialRef& look) {
  // Yaw 0 runs along +z, hence atan2(x, z): from (0, 0) to (3, 0) gives 90 degrees and a strip 3 m
  // long centred at x = 1.5. Points closer than 1 cm are skipped, since they give no usable
  // direction.
  const bot::Point d = b - a;
  const float length = bot::Length(d);
  if (length < 0.01f) return;
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  Flat(parent, "Line", {(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f}, yaw, {width, 0.01f, length},
       look);
}

std::string SceneryKey(const LevelLayout& l) {
  // The scenery dresses the ground round the level's area and paints bays
  // along the place: rebuilt when either moves by a metre or more.
  const LevelArea a = AreaOf(l);
  std::string key = std::string(LevelSettingName(l.setting)) + " " + std::to_string(l.groundSize);
  for (float v : {a.x0, a.x1, a.z0, a.z1}) key += " " + std::to_string(std::lround(v));
  if (l.hasPlace) {
    const Pose& p = l.place.pose;
    key += " " + std::to_string(std::lround(p.position.x)) + " " +
           std::to_string(std::lround(p.position.z)) + " " + std::to_string(std::lround(p.yaw));
  }
  return key;
}

}  // namespace

EditorStage::EditorStage(SceneObject& parent, Vec2 vehicle) : parent_(parent), vehicle_(vehicle) {}

// The old root is switched off before its destruction is requested, so it stops showing at once
// and its children go with it. The handle then points at the new root; on the first call there is
// no old one to remove.
SceneObject& EditorStage::Renew(Handle<SceneObject>& root, const char* name) {
  if (SceneObject* old = root.Get()) {
    old->SetActive(false);
    old->GetScene().Destroy(*old);
  }
  SceneObject& fresh = AddPart(parent_, name);
  root = fresh;
  return fresh;
}

void EditorStage::ShowLevel(const LevelLayout& layout, bool settled) {
  // The key is stored only on a rebuild, so a change made during a drag still differs at the next
  // settled call and is picked up then. With no scenery yet, it is built even in mid-drag.
  if (const std::string key = SceneryKey(layout); (settled && key != sceneryKey_) || !scenery_) {
    sceneryKey_ = key;
    SceneObject& scenery = Renew(scenery_, "Scenery");
    MakeLevelScenery(layout, false).Build(scenery);
  }
  SceneObject& items = Renew(items_, "Items");
  // Scenery is left out here because it has its own root above, which outlasts the items.
  const LayoutOptions options{.countHits = false, .scenery = false};
  if (layout.hasPlace) {
    BuildObstacles(items, layout, options);
    SceneObject& place =
        AddPart(items, "Place", layout.place.pose.position, YawOf(layout.place.pose));
    // The nose mark is a child of the place, so its offsets turn with it. For a place 8 m long it
    // is centred 3 m ahead and 1.2 m long, covering 2.4 to 3.6 m, short of the edge at 4 m.
    BuildPlaceMarking(place, layout.place.width, layout.place.length);
    // The end the vehicle's nose goes to, as the level map marks it.
    Flat(place, "Nose", {0, 0.03f, layout.place.length * 0.375f}, 0,
         {0.2f, 0.01f, layout.place.length * 0.15f}, MakeMaterial("nose", Color::White()));
  } else {
    BuildCourseLevel(items, layout, options);
  }
  // The start: the vehicle's outline, and an arrow the way it faces.
  SceneObject& start = AddPart(items, "Start", layout.start.position, YawOf(layout.start));
  auto& outline = AddMesh(AddPart(start, "Outline", {0, 0.04f, 0}), MeshShape::Frame,
                          {vehicle_.x, 0.01f, vehicle_.y}, MakeMaterial("start", kStartColour));
  outline.mesh.border = 0.15f;
  outline.unlit = true;
  outline.castShadow = false;
  Flat(start, "Arrow", {0, 0.045f, 0}, 0, {vehicle_.x * 0.7f, 0.01f, vehicle_.y * 0.6f},
       MakeMaterial("start arrow", kStartColour), MeshShape::Arrow);
}

// The key includes the camera height because border, handle and disc are sized in pixels and must
// be rebuilt on zoom.
void EditorStage::ShowSelection(const LevelDraft& draft, const DraftItem* item,
                                const TopView& view) {
  std::string key = "none";
  if (item && draft.Has(*item)) {
    const Pose p = draft.PoseOf(*item);
    const Vec2 size = draft.SizeOf(*item);
    std::ostringstream k;
    k << static_cast<int>(item->kind) << ' ' << item->index << ' ' << p.position.x << ' '
      << p.position.z << ' ' << p.yaw << ' ' << size.x << ' ' << size.y << ' ' << view.pose.height;
    key = k.str();
  }
  if (key == selectionKey_ && selection_) return;
  selectionKey_ = key;
  SceneObject& chosen = Renew(selection_, "Chosen");
  // This comes after Renew() so that clearing the selection still removes the old frame, leaving
  // an empty root.
  if (!item || !draft.Has(*item)) return;
  const Pose pose = draft.PoseOf(*item);
  const Vec2 half = HalfSize(draft, *item);
  const float px = view.MetresPerPixel();
  // Three pixels wide, but at least 6 cm: at 0.1 m per pixel the border is 0.3 m. With half.x = 1
  // the frame is then 2 + 0.6 + 0.2 = 2.8 m across.
  const float border = std::max(0.06f, 3 * px);
  SceneObject& frame =
      AddPart(chosen, "Frame", {pose.position.x, kChosenY, pose.position.z}, Quat::Yaw(pose.yaw));
  auto& f = AddMesh(frame, MeshShape::Frame,
                    {2 * half.x + 2 * border + 0.2f, 0.01f, 2 * half.y + 2 * border + 0.2f},
                    MakeMaterial("chosen", kChosenColour));
  f.mesh.border = border;
  f.unlit = true;
  f.castShadow = false;
  // The turn handle: a disc ahead of the item, joined to it by a line.
  const Vec2 handle = TurnHandle(draft, *item, kHandlePixels, view);
  const MaterialRef gold = MakeMaterial("handle", kChosenColour);
  Line(chosen, bot::Flat(pose.position), {handle.x, handle.y}, kChosenY, border, gold);
  const float r = std::max(0.35f, 14 * px);
  MeshRenderer& disc = AddMesh(AddPart(chosen, "TurnHandle", {handle.x, kChosenY, handle.y}),
                               MeshShape::Cylinder, {2 * r, 0.02f, 2 * r}, gold);
  disc.unlit = true;
  disc.castShadow = false;
}

void EditorStage::ShowGrid(const TopView& view) {
  // As many lines as stay readable: a step of 1, 5, 10, 50... metres.
  const float across = view.HalfHeight() * view.aspect;
  float step = kGridStep * 2;
  // Each pass tests the step chosen so far. With across = 200, a step of 1 grows to 5, then 40 >
  // 30 makes it 10, and 20 stops it there. Past 50 the step grows no further.
  for (float s : {5.0f, 10.0f, 25.0f, 50.0f})
    if (across / step > 30) step = s;
  // Edges are rounded outward to multiples of the step, so lines stay put on the ground while the
  // view pans, and small pans give the same key. With a step of 5, a view from -12 to 12 is drawn
  // from -15 to 15.
  const float x0 = std::floor((view.pose.x - across) / step) * step;
  const float x1 = std::ceil((view.pose.x + across) / step) * step;
  const float z0 = std::floor((view.pose.z - view.HalfHeight()) / step) * step;
  const float z1 = std::ceil((view.pose.z + view.HalfHeight()) / step) * step;
  const std::string key = std::to_string(step) + " " + std::to_string(x0) + " " +
                          std::to_string(z0) + " " + std::to_string(x1) + " " + std::to_string(z1);
  if (key == gridKey_ && grid_) return;
  gridKey_ = key;
  SceneObject& grid = Renew(grid_, "Grid");
  const MaterialRef minor = MakeMaterial("grid", kGridColour);
  const MaterialRef major = MakeMaterial("grid major", kMajorGridColour);
  const float width = std::max(0.03f, view.MetresPerPixel() * 1.2f);
  // Every fifth line counted from the world's origin is major: with a step of 5, x = 25 leaves 0
  // and x = 20 leaves -5. The tolerance of a tenth of a step absorbs rounding from the repeated
  // additions.
  auto isMajor = [&](float v) { return std::fabs(std::remainder(v, step * 5)) < step * 0.1f; };
  // The extra millimetre keeps the last line when the summed x lands slightly above x1.
  for (float x = x0; x <= x1 + 1e-3f; x += step)
    Line(grid, {x, z0}, {x, z1}, kGridY, width, isMajor(x) ? major : minor);
  for (float z = z0; z <= z1 + 1e-3f; z += step)
    Line(grid, {x0, z}, {x1, z}, kGridY, width, isMajor(z) ? major : minor);
}

void EditorStage::ShowRoute(const std::vector<bot::Leg>& route,
                            const std::vector<bot::Point>& driven) {
  SceneObject& root = Renew(route_, "Route");
  const MaterialRef planned = MakeMaterial("route", kRouteColour);
  const MaterialRef went = MakeMaterial("driven", kDrivenColour);
  for (const bot::Leg& leg : route)
    for (size_t k = 1; k < leg.path.size(); ++k) {
      const bot::Point a = leg.path[k - 1], b = leg.path[k];
      if (!leg.reverse) {
        Line(root, a, b, kRouteY, 0.18f, planned);
        continue;
      }
      // Dashed where it backs up.
      const float length = bot::Length(b - a);
      // Dashes of 0.8 m start every 1.6 m and the last is cut at the segment's end: 2 m gives 0 to
      // 0.8 and 1.6 to 2. A segment of zero length skips the loop, so nothing is divided by zero.
      for (float s = 0; s < length; s += 1.6f)
        Line(root, a + (b - a) * (s / length), a + (b - a) * (std::min(s + 0.8f, length) / length),
             kRouteY, 0.18f, planned);
    }
  // Narrower and 5 mm higher than the plan, so both remain visible where they coincide.
  for (size_t k = 1; k < driven.size(); ++k)
    Line(root, driven[k - 1], driven[k], kRouteY + 0.005f, 0.14f, went);
}

void EditorStage::HideRoute() { Renew(route_, "Route"); }

}  // namespace ts
