#pragma once
// The vehicle's side of a course level: every hit of something other than the
// floor costs one of the level's three health points, marks a hit cone,
// parked vehicle or obstacle with a changed material and vibrates the phone;
// the third loses the level. Driving into the finish volume (tagged "finsh")
// stops the vehicle, shows the finish camera and, 2 s later, the
// level-complete panel. It reaches the level's menus through
// UIManager::instance.
//
// A run goes from driving to lost, or to finishing and then complete; once it
// has left driving, hits and the finish no longer change it. One touch of
// another object, as the physics reports it, costs one point, however many of
// the vehicle's colliders it met in that step.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/ui/label.h"

namespace ts {

class CollideEffect : public Component {
 public:
  TS_COMPONENT(CollideEffect)

  enum class Run { Driving, Lost, Finishing, Complete };

  MaterialRef m1;  // a hit cone
  MaterialRef m2, m3, m4;
  MaterialRef m5;  // a hit parked vehicle or obstacle
  // Star count of a won level, read by the win window; 3 at load and start.
  static inline int TotalCollision = 3;
  static inline Handle<CollideEffect> instance;
  Handle<SceneObject> bo;
  Handle<SceneObject> CONFITI;
  Handle<Label> CollisionText;
  float dealy = 0;
  bool onetime = true;
  // The name the interstitial request carries; a setting of the catalogue.
  std::string interstitialAdvertiser = "House";

  static constexpr double kCompleteAfter = 2;

  // 2 s after the finish: the level-complete panel, its sound, the advert and
  // the rate-us offer.
  void LevelComplete();
  Run State() const { return run_; }

  void OnStart() override;
  void OnContact(const Contact& contact) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void RequestInterstitial();
  // Whether this touch was already counted in this physics step.
  bool CountedThisStep(SceneObject& other);

  bool onetimeAds = true;
  std::string activeScene;
  Run run_ = Run::Driving;
  uint64_t step_ = 0;
  std::vector<Handle<SceneObject>> touched_;
};

}  // namespace ts
