/*
 * Turns pointer events into edits of the draft or moves of the view. The first press picks a mode
 * from what lies under it, later moves act by that mode, and it ends when the last pointer lifts.
 * Item drags and turns open a gesture on the draft, which is closed on release, on a second finger
 * or by Cancel.
 */
#include "editor/editor_gestures.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_stage.h"

namespace ts {

namespace {

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Needs two pointers down; it takes the two with the lowest ids. The distance is kept at 1 pixel
// or more so that it can serve in a ratio.
void EditorGestures::StartPinch(const TopView& view) {
  auto it = pointers_.begin();
  const Vec2 a = it->second.last, b = std::next(it)->second.last;
  pinchDistance_ = std::max(Distance(a, b), 1.0f);
  pinchHeight_ = view.pose.height;
  mode_ = Mode::Pinch;
}

void EditorGestures::Cancel(LevelDraft& draft) {
  draft.EndGesture();
  pointers_.clear();
  mode_ = Mode::None;
}

void EditorGestures::OnPointer(const WorldPointer& p, LevelDraft& draft, TopView& view,
                               DraftItem& chosen, bool& anyChosen) {
  switch (p.phase) {
    case WorldPointer::Phase::Wheel:
      if (p.wheel != 0) view.Zoom(p.wheel > 0 ? 0.85f : 1 / 0.85f, p.pixel);
      return;
    case WorldPointer::Phase::Down: {
      pointers_[p.id] = {p.pixel, p.pixel};
      if (pointers_.size() == 2) {
        // A second finger: whatever the first was doing becomes a pinch.
        draft.EndGesture();
        StartPinch(view);
        return;
      }
      if (pointers_.size() > 2) return;
      moved_ = false;
      const Vec2 ground = view.ToGround(p.pixel);
      const float reach = kReachPixels * view.MetresPerPixel();
      // The handle is tried before the items, so it wins where it lies over one. Its reach is 22 *
      // 1.2 = 26.4 pixels.
      if (anyChosen && draft.Has(chosen)) {
        const Vec2 handle = TurnHandle(draft, chosen, EditorStage::kHandlePixels, view);
        if (Distance(ground, handle) <= reach * 1.2f) {
          mode_ = Mode::Turn;
          draft.BeginGesture();
          return;
        }
      }
      if (std::optional<DraftItem> hit = ItemAt(draft, ground, reach)) {
        chosen = *hit;
        anyChosen = true;
        const Pose pose = draft.PoseOf(chosen);
        // Keeps the item from jumping under the finger: an item at x 5 pressed at x 4.5 gives 0.5,
        // added back on each move. The y of a ground point is world z.
        grab_ = {pose.position.x - ground.x, pose.position.z - ground.y};
        mode_ = Mode::Move;
        draft.BeginGesture();
        return;
      }
      mode_ = Mode::Pan;
      return;
    }
    case WorldPointer::Phase::Move: {
      auto it = pointers_.find(p.id);
      if (it == pointers_.end()) return;
      const Vec2 last = it->second.last;
      it->second.last = p.pixel;
      // Stays set until the next first press, so a drag that returns to its start is no tap.
      if (Distance(p.pixel, it->second.down) > kTapPixels) moved_ = true;
      const Vec2 ground = view.ToGround(p.pixel);
      switch (mode_) {
        case Mode::Move:
          if (moved_) draft.Move(chosen, {Snap(ground.x + grab_.x), 0, Snap(ground.y + grab_.y)});
          return;
        case Mode::Turn: {
          const Pose pose = draft.PoseOf(chosen);
          const float dx = ground.x - pose.position.x, dz = ground.y - pose.position.z;
          // This close to the item's centre a tiny movement would swing the angle wildly.
          if (std::hypot(dx, dz) < 0.05f) return;
          const float yaw = std::atan2(dx, dz) * kRadToDeg;
          draft.SetYaw(chosen, std::round(yaw / kTurnStep) * kTurnStep);
          return;
        }
        case Mode::Pan:
          view.Pan({p.pixel.x - last.x, p.pixel.y - last.y});
          return;
        case Mode::Pinch: {
          if (pointers_.size() < 2) return;
          auto first = pointers_.begin();
          const Vec2 a = first->second.last, b = std::next(first)->second.last;
          const Vec2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
          // Worked out from the pinch's start, so errors don't add up: begun 100 pixels apart at
          // height 60, fingers now 200 apart give 30.
          const float height = pinchHeight_ * pinchDistance_ / std::max(Distance(a, b), 1.0f);
          view.Zoom(height / view.pose.height, middle);
          // The fingers' middle carries the view along as it moves.
          if (p.id == first->first || p.id == std::next(first)->first)
            view.Pan({(p.pixel.x - last.x) * 0.5f, (p.pixel.y - last.y) * 0.5f});
          return;
        }
        case Mode::None:
          return;
      }
      return;
    }
    case WorldPointer::Phase::Up: {
      auto it = pointers_.find(p.id);
      if (it == pointers_.end()) return;
      pointers_.erase(it);
      if (mode_ == Mode::Pinch) {
        // The finger left behind goes on without a jump, as a pan.
        mode_ = pointers_.empty() ? Mode::None : Mode::Pan;
        return;
      }
      if (!pointers_.empty()) return;
      // A tap on the bare ground lets the chosen item go.
      if (mode_ == Mode::Pan && !moved_) anyChosen = false;
      draft.EndGesture();
      mode_ = Mode::None;
      return;
    }
  }
}

}  // namespace ts
