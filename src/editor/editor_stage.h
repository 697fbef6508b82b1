#pragma once
// What the editor's top view shows of the level: the setting's scenery, the
// level's own things built as the game builds them (obstacles, the place's
// marking, gates, stop bars and the finish line), the start as an arrow and
// the vehicle's outline, the grid the items snap to, the chosen item's
// frame and turn handle, and the bot's route after a proof, drawn as the
// level map draws it: the plan in cyan, dashed where it backs up, the way
// the vehicle went in red.

#include <string>
#include <vector>

#include "bot/ground_point.h"
#include "bot/level_plan.h"
#include "content/level_layout.h"
#include "editor/level_draft.h"
#include "editor/top_view.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class EditorStage {
 public:
  // Builds its roots under `parent`; `vehicle` is the size of the family's
  // largest vehicle, drawn at the start.
  EditorStage(SceneObject& parent, Vec2 vehicle);

  // The level's things, built anew; the scenery too, when `settled` (no
  // item is being dragged) and its setting or the ground it dresses changed.
  void ShowLevel(const LevelLayout& layout, bool settled = true);
  void SetVehicle(Vec2 vehicle) { vehicle_ = vehicle; }
  // The chosen item's frame and turn handle (none: nothing chosen).
  void ShowSelection(const LevelDraft& draft, const DraftItem* item, const TopView& view);
  // Lines every metre (or every five, ten... as the view draws back) over
  // the ground the view shows.
  void ShowGrid(const TopView& view);
  void ShowRoute(const std::vector<bot::Leg>& route, const std::vector<bot::Point>& driven);
  void HideRoute();

  // Metres a turn handle stands beyond its item, in the view's pixels.
  static constexpr float kHandlePixels = 46;

 private:
  // A fresh, empty root in place of `root`.
  SceneObject& Renew(Handle<SceneObject>& root, const char* name);

  SceneObject& parent_;
  Vec2 vehicle_;
  Handle<SceneObject> scenery_, items_, grid_, route_, selection_;
  std::string sceneryKey_, gridKey_, selectionKey_;
};

}  // namespace ts
