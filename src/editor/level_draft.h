#pragma once
// A player's own level while it is being made: its layout, changed one step
// at a time, every step undoable. A parking level has its start and its
// place, a course level its start and its finish line; both may have
// obstacles of every kind, gates and stop bars. Values stay within what the
// content reader accepts, so whatever the draft holds can be written and
// read back.

#include <optional>
#include <string>
#include <vector>

#include "content/level_layout.h"

namespace ts {

enum class DraftItemKind { Start, Place, Finish, Obstacle, Gate, StopBar };

// One thing on the level's ground; `index` counts within its kind.
struct DraftItem {
  DraftItemKind kind = DraftItemKind::Start;
  int index = 0;
  friend bool operator==(const DraftItem&, const DraftItem&) = default;
};

class LevelDraft {
 public:
  // The most steps kept to undo.
  static constexpr size_t kUndoSteps = 200;
  // Metres from the middle of the ground anything may stand in the editor.
  static constexpr float kReach = 150;

  // A level to start from: the start facing the place (or the finish line)
  // some way ahead, sized for a vehicle `width` by `length` metres.
  static LevelDraft New(bool course, VehicleType family, float width, float length);
  explicit LevelDraft(LevelLayout layout);

  const LevelLayout& Layout() const { return layout_; }
  bool Course() const { return !layout_.hasPlace; }
  VehicleType Family() const { return layout_.family.value_or(VehicleType::Car); }

  // Every item, in a fixed order: start, place or finish, obstacles, gates,
  // stop bars.
  std::vector<DraftItem> Items() const;
  bool Has(DraftItem item) const;
  Pose PoseOf(DraftItem item) const;
  // Across and along, metres; a start has none (0, 0).
  Vec2 SizeOf(DraftItem item) const;
  bool Resizable(DraftItem item) const;
  // The start and the place or finish stay; everything else can go.
  bool Removable(DraftItem item) const;
  std::string Describe(DraftItem item) const;  // "cone 3", "the place"

  // Each is one step to undo; a change that changes nothing is no step.
  DraftItem AddObstacle(ObstacleKind kind, bool heavy, Vec3 at, float yaw = 0);
  DraftItem AddGate(Vec3 at, float yaw = 0);
  DraftItem AddStopBar(Vec3 at, float yaw = 0);
  bool CanAdd(DraftItemKind kind) const;
  void Move(DraftItem item, Vec3 to);
  void SetYaw(DraftItem item, float yaw);
  void Turn(DraftItem item, float degrees) { SetYaw(item, PoseOf(item).yaw + degrees); }
  void Resize(DraftItem item, Vec2 acrossAlong);
  void Remove(DraftItem item);
  void SetTitle(std::string title);
  // Whole minutes on the parking clock; none: untimed. Courses have none.
  void SetMinutes(std::optional<int> minutes);
  void SetFamily(VehicleType family);
  void SetSetting(LevelSetting setting);
  // How the place is meant to be entered, for the bot's plan and the rating.
  void SetWayIn(bool reverse, bool parallel);

  // A drag or a pinch: every change between Begin and End is one step.
  void BeginGesture();
  void EndGesture();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();
  // Counts every change, undo and redo included.
  int Revision() const { return revision_; }

 private:
  // After a change: values tidied into range and to centimetres; a step to
  // undo back to `before`, unless nothing changed or a gesture is under way.
  void Changed(LevelLayout before);
  void Keep(LevelLayout before);
  void Tidy();
  void FitGround();
  Pose* PoseRef(DraftItem item);

  LevelLayout layout_;
  std::vector<LevelLayout> undo_, redo_;
  bool inGesture_ = false;
  LevelLayout gestureStart_;
  int revision_ = 0;
};

// A title for a new level, "My level 3", that none of `taken` has.
std::string FreshTitle(const std::vector<std::string>& taken);

}  // namespace ts
