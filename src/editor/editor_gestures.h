#pragma once
// The mouse and fingers on the editor's top view: a press on an item
// chooses it and dragging moves it along the grid; dragging the chosen
// item's turn handle turns it in steps; dragging the ground moves the view,
// two fingers pinch it closer or further, and the mouse wheel zooms about
// the pointer. A drag is one step to undo.

#include <map>

#include "editor/level_draft.h"
#include "editor/top_view.h"
#include "platform/ui/world_pointers.h"

namespace ts {

class EditorGestures {
 public:
  // How near, in pixels, a finger must come to an item or a handle.
  static constexpr float kReachPixels = 22;
  // A pointer that moves less than this is a tap.
  static constexpr float kTapPixels = 10;

  // Works one pointer event on the draft, the view and the choice.
  void OnPointer(const WorldPointer& p, LevelDraft& draft, TopView& view, DraftItem& chosen,
                 bool& anyChosen);
  // Lets go of everything (the editor's panels covered the view).
  void Cancel(LevelDraft& draft);
  bool Busy() const { return !pointers_.empty(); }

 private:
  enum class Mode { None, Move, Turn, Pan, Pinch };
  struct Pointer {
    Vec2 down, last;
  };
  void StartPinch(const TopView& view);

  std::map<long long, Pointer> pointers_;
  Mode mode_ = Mode::None;
  Vec2 grab_;  // the item's position less the ground under the finger
  bool moved_ = false;
  // The pinch as it began: the fingers' distance, the view's height.
  float pinchDistance_ = 1, pinchHeight_ = 60;
};

}  // namespace ts
