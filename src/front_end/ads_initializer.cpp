/*
 * Hands `settings` to the ads service, so they must be filled before the wake.
 */
#include "front_end/ads_initializer.h"

#include "platform/core/services.h"

namespace ts {

void AdsInitializer::OnWake() { GetServices().ads.Initialize(settings); }

}  // namespace ts
