/*
 * Edits a level's layout step by step and keeps the copies that undo and redo need. A change
 * copies layout_, edits it in place and hands the copy to Changed, which tidies the values, refits
 * the ground and drops the change if the written text comes out the same. Otherwise the copy goes
 * onto undo_; inside a gesture, EndGesture keeps one copy for the whole drag instead. Items are
 * named by kind and index, so an index may mean another item after a removal, an undo or a redo.
 */
#include "editor/level_draft.h"

#include <algorithm>
#include <cmath>

#include "content/content_loader.h"
#include "content/layout_writer.h"

namespace ts {

namespace {

// The sides an obstacle, a gate or a stop bar may be given in the editor.
constexpr float kSmallest = 0.2f, kLargest = 60;
// The course's finish line, the way the game's courses draw it.
constexpr Vec3 kFinishSize{8, 3, 2};
constexpr Vec3 kGateSize{8, 3, 6};
constexpr Vec3 kStopBarSize{7, 3, 4};

// Centimetres, as the layout writer keeps them, so the draft is exactly what
// its file reads back as.
float Cm(float v) {
  const float r = std::round(v * 100) / 100;
  // Rounding -0.003 gives negative zero, which equals 0 but can print with a minus sign; plain 0
  // keeps Same from seeing a change in the text.
  return r == 0 ? 0 : r;
}

// Brings an angle to within half a turn either side of 0, with -180 taken as 180: 270 becomes -90
// and 540 becomes 180. fmod keeps the sign of its input, so both ends need correcting.
float Yaw(float degrees) {
  float y = std::fmod(degrees, 360.0f);
  if (y > 180) y -= 360;
  if (y <= -180) y += 360;
  return Cm(y);
}

// Height is dropped, so items stand at 0 whatever y the caller gave. A spot past kReach is pulled
// back: x = 152 becomes 150.
void TidyPose(Pose& p) {
  p.position = {Cm(std::clamp(p.position.x, -LevelDraft::kReach, LevelDraft::kReach)), 0,
                Cm(std::clamp(p.position.z, -LevelDraft::kReach, LevelDraft::kReach))};
  p.yaw = Yaw(p.yaw);
}

// Only the two ground sides are held to the limits; the height is just rounded, as Resize never
// changes it.
void TidySize(Vec3& size) {
  size = {Cm(std::clamp(size.x, kSmallest, kLargest)), Cm(size.y),
          Cm(std::clamp(size.z, kSmallest, kLargest))};
}

// A difference that the written file does not carry counts as none. Each call writes out both
// layouts in full.
bool Same(const LevelLayout& a, const LevelLayout& b) {
  return WriteLevelLayout(a) == WriteLevelLayout(b);
}

// How far from the middle anything of the layout reaches.
float Reach(const LevelLayout& l) {
  float reach = 0;
  // `extent` is a full side, not half, so it covers the item however it is turned: the corners of
  // an 8 by 6 m gate lie 5 m from its middle, and 8 m is allowed.
  auto grow = [&](const Pose& p, float extent) {
    reach = std::max({reach, std::fabs(p.position.x) + extent, std::fabs(p.position.z) + extent});
  };
  grow(l.start, 5);
  if (l.hasPlace) grow(l.place.pose, std::max(l.place.width, l.place.length));
  if (l.finish) grow(l.finish->pose, std::max(l.finish->size.x, l.finish->size.z));
  for (const Obstacle& o : l.obstacles) grow(o.pose, std::max(o.size.x, o.size.z));
  for (const auto* volumes : {&l.gates, &l.stopBars})
    for (const Volume& v : *volumes) grow(v.pose, std::max(v.size.x, v.size.z));
  return reach;
}

std::string KindWord(const Obstacle& o) {
  if (o.heavy) return "concrete block";
  std::string word = ObstacleKindName(o.kind);
  std::replace(word.begin(), word.end(), '_', ' ');
  return word;
}

}  // namespace

LevelDraft LevelDraft::New(bool course, VehicleType family, float width, float length) {
  LevelLayout l;
  l.title = "My level";
  l.family = course && family == VehicleType::Bus ? VehicleType::Car : family;
  l.setting = LevelSetting::Lot;
  if (course) {
    l.hasPlace = false;
    l.start = {{0, 0, -20}, 0};
    l.finish = Volume{{{0, 0, 25}, 0}, kFinishSize};
  } else {
    l.start = {{0, 0, -14}, 0};
    l.place.pose = {{0, 0, 12}, 0};
    l.place.width =
        std::clamp(width + 1.6f, LayoutLimits::kMinPlaceWidth, LayoutLimits::kMaxPlaceWidth);
    l.place.length =
        std::clamp(length + 2.4f, LayoutLimits::kMinPlaceLength, LayoutLimits::kMaxPlaceLength);
    l.timeLimitMinutes = 2;
  }
  return LevelDraft(std::move(l));
}

// The layout's own ground size is replaced by one worked out from its items; poses and sizes are
// not tidied until the first change.
LevelDraft::LevelDraft(LevelLayout layout) : layout_(std::move(layout)) { FitGround(); }

// The start is always listed, so the result is never empty; the editor's Choose relies on that for
// front() and back().
std::vector<DraftItem> LevelDraft::Items() const {
  std::vector<DraftItem> items{{DraftItemKind::Start, 0}};
  if (layout_.hasPlace) items.push_back({DraftItemKind::Place, 0});
  if (layout_.finish) items.push_back({DraftItemKind::Finish, 0});
  const struct {
    DraftItemKind kind;
    size_t count;
  } lists[] = {{DraftItemKind::Obstacle, layout_.obstacles.size()},
               {DraftItemKind::Gate, layout_.gates.size()},
               {DraftItemKind::StopBar, layout_.stopBars.size()}};
  for (const auto& list : lists)
    for (size_t i = 0; i < list.count; ++i) items.push_back({list.kind, static_cast<int>(i)});
  return items;
}

bool LevelDraft::Has(DraftItem item) const {
  auto within = [&](size_t count) {
    return item.index >= 0 && static_cast<size_t>(item.index) < count;
  };
  switch (item.kind) {
    case DraftItemKind::Start:
      return item.index == 0;
    case DraftItemKind::Place:
      return item.index == 0 && layout_.hasPlace;
    case DraftItemKind::Finish:
      return item.index == 0 && layout_.finish.has_value();
    case DraftItemKind::Obstacle:
      return within(layout_.obstacles.size());
    case DraftItemKind::Gate:
      return within(layout_.gates.size());
    case DraftItemKind::StopBar:
      return within(layout_.stopBars.size());
  }
  return false;
}

// The pointer leads into layout_ itself and goes stale once a vector there changes length or
// layout_ is replaced, so use it at once, before Changed.
Pose* LevelDraft::PoseRef(DraftItem item) {
  if (!Has(item)) return nullptr;
  const size_t i = static_cast<size_t>(item.index);
  switch (item.kind) {
    case DraftItemKind::Start:
      return &layout_.start;
    case DraftItemKind::Place:
      return &layout_.place.pose;
    case DraftItemKind::Finish:
      return &layout_.finish->pose;
    case DraftItemKind::Obstacle:
      return &layout_.obstacles[i].pose;
    case DraftItemKind::Gate:
      return &layout_.gates[i].pose;
    case DraftItemKind::StopBar:
      return &layout_.stopBars[i].pose;
  }
  return nullptr;
}

// The cast only shares PoseRef's lookup; nothing is written through it. A missing item gives a
// default pose, so ask Has where that matters.
Pose LevelDraft::PoseOf(DraftItem item) const {
  const Pose* p = const_cast<LevelDraft*>(this)->PoseRef(item);
  return p ? *p : Pose{};
}

Vec2 LevelDraft::SizeOf(DraftItem item) const {
  if (!Has(item)) return {};
  const size_t i = static_cast<size_t>(item.index);
  switch (item.kind) {
    case DraftItemKind::Start:
      return {};
    case DraftItemKind::Place:
      return {layout_.place.width, layout_.place.length};
    case DraftItemKind::Finish:
      return {layout_.finish->size.x, layout_.finish->size.z};
    case DraftItemKind::Obstacle:
      return {layout_.obstacles[i].size.x, layout_.obstacles[i].size.z};
    case DraftItemKind::Gate:
      return {layout_.gates[i].size.x, layout_.gates[i].size.z};
    case DraftItemKind::StopBar:
      return {layout_.stopBars[i].size.x, layout_.stopBars[i].size.z};
  }
  return {};
}

bool LevelDraft::Resizable(DraftItem item) const {
  return Has(item) && item.kind != DraftItemKind::Start;
}

bool LevelDraft::Removable(DraftItem item) const {
  return Has(item) && (item.kind == DraftItemKind::Obstacle || item.kind == DraftItemKind::Gate ||
                       item.kind == DraftItemKind::StopBar);
}

std::string LevelDraft::Describe(DraftItem item) const {
  if (!Has(item)) return "";
  const std::string number = std::to_string(item.index + 1);
  switch (item.kind) {
    case DraftItemKind::Start:
      return "the start";
    case DraftItemKind::Place:
      return "the parking place";
    case DraftItemKind::Finish:
      return "the finish line";
    case DraftItemKind::Obstacle:
      return KindWord(layout_.obstacles[static_cast<size_t>(item.index)]) + " " + number;
    case DraftItemKind::Gate:
      return "gate " + number;
    case DraftItemKind::StopBar:
      return "stop bar " + number;
  }
  return "";
}

bool LevelDraft::CanAdd(DraftItemKind kind) const {
  switch (kind) {
    case DraftItemKind::Obstacle:
      return layout_.obstacles.size() < LayoutLimits::kObstacles;
    case DraftItemKind::Gate:
      return Course() && layout_.gates.size() < LayoutLimits::kVolumes;
    case DraftItemKind::StopBar:
      return Course() && layout_.stopBars.size() < LayoutLimits::kVolumes;
    default:
      return false;
  }
}

// A refusal returns a default DraftItem, which names the start, so callers must test for that
// value. `heavy` is dropped for anything but a barrier.
DraftItem LevelDraft::AddObstacle(ObstacleKind kind, bool heavy, Vec3 at, float yaw) {
  if (!CanAdd(DraftItemKind::Obstacle)) return {};
  LevelLayout before = layout_;
  Obstacle o;
  o.kind = kind;
  o.heavy = heavy && kind == ObstacleKind::Barrier;
  o.pose = {at, yaw};
  o.size = DefaultObstacleSize(kind);
  layout_.obstacles.push_back(o);
  Changed(std::move(before));
  return {DraftItemKind::Obstacle, static_cast<int>(layout_.obstacles.size()) - 1};
}

DraftItem LevelDraft::AddGate(Vec3 at, float yaw) {
  if (!CanAdd(DraftItemKind::Gate)) return {};
  LevelLayout before = layout_;
  layout_.gates.push_back({{at, yaw}, kGateSize});
  Changed(std::move(before));
  return {DraftItemKind::Gate, static_cast<int>(layout_.gates.size()) - 1};
}

DraftItem LevelDraft::AddStopBar(Vec3 at, float yaw) {
  if (!CanAdd(DraftItemKind::StopBar)) return {};
  LevelLayout before = layout_;
  layout_.stopBars.push_back({{at, yaw}, kStopBarSize});
  Changed(std::move(before));
  return {DraftItemKind::StopBar, static_cast<int>(layout_.stopBars.size()) - 1};
}

void LevelDraft::Move(DraftItem item, Vec3 to) {
  if (!Has(item)) return;
  LevelLayout before = layout_;
  PoseRef(item)->position = to;
  Changed(std::move(before));
}

void LevelDraft::SetYaw(DraftItem item, float yaw) {
  if (!Has(item)) return;
  LevelLayout before = layout_;
  PoseRef(item)->yaw = yaw;
  Changed(std::move(before));
}

void LevelDraft::Resize(DraftItem item, Vec2 size) {
  if (!Resizable(item)) return;
  LevelLayout before = layout_;
  const size_t i = static_cast<size_t>(item.index);
  // Keeps the height. The sides may be out of range here, because TidySize clamps them in Changed;
  // Tidy does not touch the place's size, so that case clamps its own.
  auto volume = [&](Vec3& v) { v = {size.x, v.y, size.y}; };
  switch (item.kind) {
    case DraftItemKind::Place:
      layout_.place.width =
          Cm(std::clamp(size.x, LayoutLimits::kMinPlaceWidth, LayoutLimits::kMaxPlaceWidth));
      layout_.place.length =
          Cm(std::clamp(size.y, LayoutLimits::kMinPlaceLength, LayoutLimits::kMaxPlaceLength));
      break;
    case DraftItemKind::Finish:
      volume(layout_.finish->size);
      break;
    case DraftItemKind::Obstacle:
      volume(layout_.obstacles[i].size);
      break;
    case DraftItemKind::Gate:
      volume(layout_.gates[i].size);
      break;
    case DraftItemKind::StopBar:
      volume(layout_.stopBars[i].size);
      break;
    case DraftItemKind::Start:
      break;
  }
  Changed(std::move(before));
}

void LevelDraft::Remove(DraftItem item) {
  if (!Removable(item)) return;
  LevelLayout before = layout_;
  // Later items of the kind move down by one: with index 1 gone, the old 2 becomes 1. A caller
  // holding an index must drop or renew it.
  const auto at = static_cast<std::ptrdiff_t>(item.index);
  if (item.kind == DraftItemKind::Obstacle) layout_.obstacles.erase(layout_.obstacles.begin() + at);
  if (item.kind == DraftItemKind::Gate) layout_.gates.erase(layout_.gates.begin() + at);
  if (item.kind == DraftItemKind::StopBar) layout_.stopBars.erase(layout_.stopBars.begin() + at);
  Changed(std::move(before));
}

void LevelDraft::SetTitle(std::string title) {
  LevelLayout before = layout_;
  // Without the cast, bytes of letters outside ASCII (0x80 and up) would be negative where char is
  // signed and be removed as control characters.
  title.erase(
      std::remove_if(title.begin(), title.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }),
      title.end());
  if (title.size() > LayoutLimits::kTitleLength) title.resize(LayoutLimits::kTitleLength);
  layout_.title = std::move(title);
  Changed(std::move(before));
}

void LevelDraft::SetMinutes(std::optional<int> minutes) {
  if (Course()) return;
  LevelLayout before = layout_;
  // None and 0 differ: none is untimed, while 0 is a clock the editor shows as 0:59.
  if (minutes) minutes = std::clamp(*minutes, 0, LayoutLimits::kMostMinutes);
  layout_.timeLimitMinutes = minutes;
  Changed(std::move(before));
}

void LevelDraft::SetFamily(VehicleType family) {
  // Courses are driven with cars or with the truck course's trucks.
  if (Course() && family == VehicleType::Bus) return;
  LevelLayout before = layout_;
  layout_.family = family;
  Changed(std::move(before));
}

void LevelDraft::SetSetting(LevelSetting setting) {
  LevelLayout before = layout_;
  layout_.setting = setting;
  Changed(std::move(before));
}

void LevelDraft::SetWayIn(bool reverse, bool parallel) {
  if (Course()) return;
  LevelLayout before = layout_;
  // Parallel implies reverse, so asking for parallel alone sets both flags.
  layout_.reverse = reverse || parallel;
  layout_.parallel = parallel;
  Changed(std::move(before));
}

// A second call is ignored, so the snapshot stays the one from before the drag's first change.
void LevelDraft::BeginGesture() {
  if (inGesture_) return;
  inGesture_ = true;
  gestureStart_ = layout_;
}

void LevelDraft::EndGesture() {
  if (!inGesture_) return;
  inGesture_ = false;
  // A drag that ends where it began adds no step and leaves redo_ untouched.
  if (!Same(gestureStart_, layout_)) Keep(std::move(gestureStart_));
}

// Closing the gesture first makes a drag under way a step of its own, and that is the step undone.
// revision_ still counts up, so whoever watches it sees the change.
void LevelDraft::Undo() {
  EndGesture();
  if (undo_.empty()) return;
  redo_.push_back(std::move(layout_));
  layout_ = std::move(undo_.back());
  undo_.pop_back();
  ++revision_;
}

void LevelDraft::Redo() {
  EndGesture();
  if (redo_.empty()) return;
  // This needs no limit: redo steps come from undo_, so the two lists together stay within
  // kUndoSteps.
  undo_.push_back(std::move(layout_));
  layout_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
}

// Redo steps lead on from a state now left behind, so a new change clears them. The 201st step
// pushes out the oldest.
void LevelDraft::Keep(LevelLayout before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kUndoSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

void LevelDraft::Changed(LevelLayout before) {
  // Tidying comes before the comparison, so a 2 mm nudge that rounds away, or a push against the
  // edge, is no step.
  Tidy();
  if (Same(before, layout_)) {
    layout_ = std::move(before);
    return;
  }
  ++revision_;
  // In a gesture the revision still rises, so the screen follows the drag, but this copy is let
  // go: gestureStart_ serves the whole drag.
  if (!inGesture_) Keep(std::move(before));
}

void LevelDraft::Tidy() {
  TidyPose(layout_.start);
  if (layout_.hasPlace) TidyPose(layout_.place.pose);
  if (layout_.finish) {
    TidyPose(layout_.finish->pose);
    TidySize(layout_.finish->size);
  }
  for (Obstacle& o : layout_.obstacles) {
    TidyPose(o.pose);
    TidySize(o.size);
  }
  for (auto* volumes : {&layout_.gates, &layout_.stopBars})
    for (Volume& v : *volumes) {
      TidyPose(v.pose);
      TidySize(v.size);
    }
  FitGround();
}

// A new course reaches 33 m, its finish being at 25 and 8 m wide: 2 * 33 + 40 = 106, rounded up to
// 120. The result stays between 80 and 340.
void LevelDraft::FitGround() {
  // Room round everything for the scenery at the edges, in steps of 20 m.
  const float ground = std::ceil((2 * Reach(layout_) + 40) / 20) * 20;
  layout_.groundSize = std::clamp(ground, 80.0f, 2 * kReach + 40);
}

// Takes the lowest free number: with "My level 1" and "My level 3" taken it gives "My level 2".
std::string FreshTitle(const std::vector<std::string>& taken) {
  for (int n = 1;; ++n) {
    std::string title = "My level " + std::to_string(n);
    if (std::find(taken.begin(), taken.end(), title) == taken.end()) return title;
  }
}

}  // namespace ts
