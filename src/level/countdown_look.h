#pragma once
// How the finish countdown looks: once shown it stays on screen, reading "3"
// while the vehicle is not fully in its place, so it is drawn dimmed then and
// reads as waiting; at full strength while it counts down to the finish. The
// place's own cue, meanwhile, says where to park.

#include "level/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"

namespace ts {

class CountdownLook : public Component {
 public:
  TS_COMPONENT(CountdownLook)

  Handle<ParkingManager> manager;
  Handle<Label> label;
  float waitingOpacity = 0.35f;  // of the label's own, while it waits

  bool Counting() const { return counting_; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float opacity_ = 1;  // the label's own
  bool counting_ = false;
};

}  // namespace ts
