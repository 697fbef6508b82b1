#pragma once
// A menu screen laid out wide: when the screen opens it turns the device to
// landscape, so a screen reached from an upright level or menu is not drawn
// in a portrait window.

#include "platform/core/component.h"

namespace ts {

class LandscapeScreen : public Component {
 public:
  TS_COMPONENT(LandscapeScreen)

  void OnWake() override;
};

}  // namespace ts
