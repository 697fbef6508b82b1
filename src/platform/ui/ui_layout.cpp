/*
 * Flattens the active objects under the scene's canvases into one list in drawing order, then
 * answers pointer queries from it. Each entry stores its window rectangle and its parent's index,
 * so reading the list backwards meets the topmost element first and following parents leads up to
 * a canvas. Build has to run before the queries, and again once objects change, because the
 * entries hold plain pointers.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/toggle.h"

namespace ts {

namespace {

void FindCanvases(SceneObject& o, std::vector<Canvas*>& out) {
  if (!o.ActiveSelf()) return;
  // A disabled canvas does not end the search: its children may still hold an enabled one.
  if (auto* c = o.GetComponent<Canvas>(); c && c->Enabled()) {
    out.push_back(c);
    return;  // a canvas inside a canvas is laid out as part of the outer one
  }
  for (auto& child : o.Children()) FindCanvases(*child, out);
}

bool IsControl(const SceneObject& o) {
  return o.GetComponent<Button>() || o.GetComponent<Toggle>() || o.GetComponent<SteeringWheel>();
}

bool CatchesPointer(const SceneObject& o) {
  if (auto* img = o.GetComponent<Image>(); img && img->Enabled() && img->raycastTarget) return true;
  return o.GetComponent<Button>() || o.GetComponent<Toggle>() || o.GetComponent<SteeringWheel>();
}

}  // namespace

float UiLayout::CanvasScale(const Canvas& c, int width, int height) {
  if (c.referenceWidth <= 0 || c.referenceHeight <= 0 || width <= 0 || height <= 0) return 1;
  float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
  float lw = std::log2(static_cast<float>(width) / c.referenceWidth);
  float lh = std::log2(static_cast<float>(height) / c.referenceHeight);
  // Blending logarithms makes opposite stretches cancel: twice the reference width and half its
  // height, matched at 0.5, give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(lw + (lh - lw) * m);
}

void UiLayout::Build(Scene& scene, int width, int height) {
  elements_.clear();
  std::vector<Canvas*> canvases;
  for (auto& r : scene.Roots()) FindCanvases(*r, canvases);
  // Stable, so canvases with equal sortOrder keep their scene order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : canvases) {
    float s = CanvasScale(*c, width, height);
    Rect ref{0, 0, static_cast<float>(width) / s, static_cast<float>(height) / s};
    elements_.push_back(
        {&c->Object(), c, {0, 0, static_cast<float>(width), static_cast<float>(height)}, s, -1});
    int self = static_cast<int>(elements_.size()) - 1;
    for (auto& child : c->Object().Children()) Walk(*child, *c, ref, s, self);
  }
}

void UiLayout::Walk(SceneObject& o, const Canvas& canvas, const Rect& parentRef, float scale,
                    int parent) {
  if (!o.ActiveSelf()) return;
  const UiRect* r = o.GetComponent<UiRect>();
  // An object without a UiRect passes its parent's rectangle on. Children get the unscaled one, so
  // the scale is applied just once, when an entry is stored.
  Rect ref = r ? r->Resolve(parentRef) : parentRef;
  elements_.push_back(
      {&o, &canvas, {ref.x * scale, ref.y * scale, ref.w * scale, ref.h * scale}, scale, parent});
  int self = static_cast<int>(elements_.size()) - 1;
  for (auto& child : o.Children()) Walk(*child, canvas, ref, scale, self);
}

UiHit UiLayout::HitTest(Vec2 p) const {
  UiHit hit;
  // Climbs from the element to the nearest control, stopping short of the canvas; hit.element
  // stays the element that was touched.
  auto reach = [&](int i) {
    hit.element = i;
    for (int k = i; k >= 0 && elements_[static_cast<size_t>(k)].parent >= 0;
         k = elements_[static_cast<size_t>(k)].parent) {
      SceneObject* o = elements_[static_cast<size_t>(k)].object;
      hit.button = o->GetComponent<Button>();
      hit.toggle = o->GetComponent<Toggle>();
      hit.wheel = o->GetComponent<SteeringWheel>();
      if (hit.button || hit.toggle || hit.wheel) break;
    }
  };
  int under = -1;
  for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
    const UiElement& e = elements_[static_cast<size_t>(i)];
    if (e.parent < 0 || !e.rect.Contains(p) || !CatchesPointer(*e.object)) continue;
    reach(i);
    if (hit.button || hit.toggle || hit.wheel) return hit;
    // A catcher without a control still blocks what lies beneath it, so the second search stops
    // above this index.
    under = i;
    break;
  }
  // Off every control: the closest small one whose touch reaches here and
  // that nothing caught above it.
  int best = -1;
  float bestDistance = 0;
  for (int i = static_cast<int>(elements_.size()) - 1; i > under; --i) {
    const UiElement& e = elements_[static_cast<size_t>(i)];
    if (e.parent < 0 || !IsControl(*e.object) || !TouchRect(i).Contains(p)) continue;
    // Zero while the pointer is within the span; for a span of 100 to 140, a pointer at 90 gives
    // 10.
    float dx = std::max({e.rect.x - p.x, 0.0f, p.x - (e.rect.x + e.rect.w)});
    float dy = std::max({e.rect.y - p.y, 0.0f, p.y - (e.rect.y + e.rect.h)});
    float distance = dx * dx + dy * dy;
    // On a tie the element met first, the topmost, stays.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  if (best >= 0) {
    hit = {};
    reach(best);
  }
  return hit;
}

Rect UiLayout::TouchRect(int element) const {
  if (element < 0 || static_cast<size_t>(element) >= elements_.size()) return {};
  const UiElement& e = elements_[static_cast<size_t>(element)];
  if (e.parent < 0 || !IsControl(*e.object)) return e.rect;
  Rect r = e.rect;
  // Grows evenly about the middle: x 100, width 20 and a minimum of 48 become x 86, width 48.
  if (r.w < minTouch_) {
    r.x -= (minTouch_ - r.w) * 0.5f;
    r.w = minTouch_;
  }
  if (r.h < minTouch_) {
    r.y -= (minTouch_ - r.h) * 0.5f;
    r.h = minTouch_;
  }
  return r;
}

int UiLayout::Find(const SceneObject* object) const {
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].object == object) return static_cast<int>(i);
  return -1;
}

}  // namespace ts
