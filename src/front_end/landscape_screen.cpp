/*
 * Asks for left landscape on wake and does not put the earlier orientation back.
 */
#include "front_end/landscape_screen.h"

#include "platform/device/device_services.h"

namespace ts {

void LandscapeScreen::OnWake() { Device().SetOrientation(ScreenOrientation::LandscapeLeft); }

}  // namespace ts
