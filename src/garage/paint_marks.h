#pragma once
// Marks the paint the vehicle on show wears: of the paint chooser's rings,
// the chosen colour's is drawn gold and larger, the others plain.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "state/vehicle_type.h"

namespace ts {

class PaintMarks : public Component {
 public:
  TS_COMPONENT(PaintMarks)

  VehicleType vehicleType = VehicleType::Car;
  std::vector<Handle<Image>> rings;  // one per colour, in the palette's order
  Color plain = Color::White();      // times the ring's own
  Color chosen{1, 0.78f, 0.15f, 1};

  int Chosen() const;
  void OnFrame() override;
};

}  // namespace ts
