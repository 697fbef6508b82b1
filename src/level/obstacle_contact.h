#pragma once
// An obstacle or parked vehicle of a parking level: counts the vehicle's hits
// into the level's ParkingManager, at most one per 3 s for this obstacle, and
// loses the level at the fourth.

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ts {

class ObstacleContact : public Component {
 public:
  TS_COMPONENT(ObstacleContact)

  // Hits of one obstacle closer together than this count once.
  static constexpr double kQuietSeconds = 3;
  static constexpr int kLosingHit = 4;

  ParkingManager* Manager() const { return manager_.Get(); }

  void OnStart() override;
  void OnContact(const Contact& contact) override;

 protected:
  // The level is lost: what this kind of obstacle does besides the failure window.
  virtual void OnLosingHit(ParkingManager& manager);

 private:
  Handle<ParkingManager> manager_;
  double lastCounted_ = 0;
  bool counted_ = false;
};

}  // namespace ts
