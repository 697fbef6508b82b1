/*
 * Follows each pointer from press to release by recording in pointers_ what its Down landed on.
 * Move and Up act on that record, not on what now lies under the pointer, so a grabbed wheel keeps
 * following one that slides off it. Up and CancelAll both end the record.
 */
#include "platform/ui/ui_pointer_router.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/toggle.h"

namespace ts {

// The wheel measures in its canvas's reference pixels from its own centre, so
// the pointer is placed the same way relative to where the wheel is drawn.
Vec2 UiPointerRouter::WheelPoint(const SteeringWheel& wheel, Vec2 p, const UiLayout& layout) {
  int i = layout.Find(&wheel.Object());
  // A wheel absent from the layout gets its own centre as the point.
  if (i < 0) return wheel.Centre();
  const UiElement& e = layout.Elements()[static_cast<size_t>(i)];
  Vec2 drawn{e.rect.x + e.rect.w * 0.5f, e.rect.y + e.rect.h * 0.5f};
  // At scale 2, a pointer 30 pixels right of the drawn centre lands 15 reference pixels right of
  // Centre().
  return wheel.Centre() + (p - drawn) * (1.0f / e.scale);
}

bool UiPointerRouter::Inside(const SceneObject* o, Vec2 p, const UiLayout& layout) {
  int i = layout.Find(o);
  return i >= 0 && layout.Elements()[static_cast<size_t>(i)].rect.Contains(p);
}

bool UiPointerRouter::Down(long long pointer, Vec2 p, const UiLayout& layout) {
  // A second down without an up (a lost event) lets the first go first.
  if (pointers_.count(pointer)) Up(pointer, p, layout);
  UiHit hit = layout.HitTest(p);
  Held h;
  if (!hit.OverUi()) {
    h.world = true;
    pointers_[pointer] = h;
    return false;
  }
  if (hit.wheel) {
    if (hit.wheel->PointerDown(WheelPoint(*hit.wheel, p, layout))) h.wheel = hit.wheel;
  } else if (hit.button) {
    h.object = &hit.button->Object();
    h.button = hit.button;
    hit.button->Press();
  } else if (hit.toggle) {
    h.object = &hit.toggle->Object();
    h.toggle = hit.toggle;
  }
  // Stored even when the wheel refuses the press, so the pointer still counts as the interface's
  // and Move does not report a world drag.
  pointers_[pointer] = h;
  return true;
}

bool UiPointerRouter::Move(long long pointer, Vec2 p, const UiLayout& layout) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return false;
  if (it->second.world) return false;
  if (SteeringWheel* w = it->second.wheel.Get()) w->PointerDrag(WheelPoint(*w, p, layout));
  return true;
}

bool UiPointerRouter::Up(long long pointer, Vec2 p, const UiLayout& layout) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return false;
  Held h = it->second;
  // Erased before the controls are told, so code they run finds this pointer no longer tracked.
  pointers_.erase(it);
  if (SteeringWheel* w = h.wheel.Get()) w->PointerUp();
  bool inside = Inside(h.object.Get(), p, layout);
  if (Button* b = h.button.Get()) b->Release(inside);
  if (Toggle* t = h.toggle.Get(); t && inside) t->Click();
  return h.world;
}

void UiPointerRouter::CancelAll() {
  // Emptied first, so a control that calls back into the router cannot disturb this loop.
  auto held = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, h] : held) {
    if (SteeringWheel* w = h.wheel.Get()) w->PointerUp();
    if (Button* b = h.button.Get()) b->Release(false);
  }
}

}  // namespace ts
