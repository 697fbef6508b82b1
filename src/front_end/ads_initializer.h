#pragma once
// Sits in the first scene and starts the ads service when it wakes, with the
// game's own house adverts for when no network serves one.

#include "platform/ads/ads_service.h"
#include "platform/core/component.h"

namespace ts {

class AdsInitializer : public Component {
 public:
  TS_COMPONENT(AdsInitializer)

  AdsSettings settings;  // filled by the scene from the catalogue

  void OnWake() override;
};

}  // namespace ts
