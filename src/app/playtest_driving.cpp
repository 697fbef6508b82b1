// Playtest verbs that drive and place the vehicle.
#include "app/playtest.h"

namespace ts {

void Playtest::AddDrivingVerbs() {}

}  // namespace ts
