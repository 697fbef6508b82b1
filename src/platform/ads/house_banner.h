#pragma once
// A banner strip at a place of the screen. It never covers a control: while
// any visible button, toggle or steering wheel of the scene lies under it, the
// strip stays hidden (one log line the first time), and it comes back as soon
// as the place is clear.

#include <functional>

#include "platform/ads/ads_service.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class HouseBanner : public Component {
 public:
  TS_COMPONENT(HouseBanner)

  Handle<SceneObject> strip;  // the drawn banner, a child of this object
  // The screen's size in pixels, where the controls are laid out.
  std::function<Vec2()> screenSize;

  bool Showing() const { return strip && strip->ActiveSelf(); }
  bool HeldBack() const { return heldBack_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  // Whether a control of the scene lies under the banner's place now.
  bool CoversControl() const;
  void Update();

  bool heldBack_ = false;
  bool logged_ = false;
};

}  // namespace ts
