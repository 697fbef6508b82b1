/*
 * Each frame lays out the whole scene at the current screen size and tests the banner's rectangle
 * against every enabled control outside its own canvas. The result switches the strip, while the
 * object that holds the place stays active and can be measured again next frame.
 */
#include "platform/ads/house_banner.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"

namespace ts {

namespace {

bool IsControl(const SceneObject& o) {
  if (auto* b = o.GetComponent<Button>(); b && b->Enabled()) return true;
  if (auto* t = o.GetComponent<Toggle>(); t && t->Enabled()) return true;
  if (auto* w = o.GetComponent<SteeringWheel>(); w && w->Enabled()) return true;
  return false;
}

bool Overlap(const Rect& a, const Rect& b) {
  // Touching edges do not count: a banner from 0 to 320 leaves a button starting at 320 uncovered.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Below(const SceneObject& o, const SceneObject& root) {
  // The walk starts at the object itself, so the root counts as below itself.
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

bool HouseBanner::CoversControl() const {
  const Vec2 size = screenSize ? screenSize() : Vec2{1280, 720};
  UiLayout layout;
  layout.Build(GetScene(), static_cast<int>(size.x), static_cast<int>(size.y));
  int self = layout.Find(&Object());
  // Without a place in the layout the banner can cover nothing.
  if (self < 0) return false;
  const Rect place = layout.Elements()[static_cast<size_t>(self)].rect;
  // The banner's own canvas holds nothing but adverts.
  const SceneObject* own = &Object();
  while (own->Parent()) own = own->Parent();
  for (const UiElement& e : layout.Elements()) {
    if (e.parent < 0 || Below(*e.object, *own) || !IsControl(*e.object)) continue;
    if (Overlap(place, e.rect)) return true;
  }
  return false;
}

void HouseBanner::Update() {
  heldBack_ = CoversControl();
  // SetActive is called only when the strip's state has to change.
  if (strip && strip->ActiveSelf() == heldBack_) strip->SetActive(!heldBack_);
  if (heldBack_ && !logged_) {
    logged_ = true;
    Log::Write("ads: banner held back: it would cover a control");
  }
}

void HouseBanner::OnStart() { Update(); }

void HouseBanner::OnFrame() { Update(); }

}  // namespace ts
