#pragma once
// A short message of a shop screen ("Not enough coins"): shows its panel with a
// text and hides it again a few seconds of game time later.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class TimedMessage : public Component {
 public:
  TS_COMPONENT(TimedMessage)

  Handle<SceneObject> panel;
  Handle<Label> text;
  float seconds = 2;

  // A second message while one shows replaces it and starts the time again.
  void Show(const std::string& message);
  void Hide();
};

// "Not enough coins: 250 more needed"
std::string CoinsShortText(int32_t cash, int32_t price);

}  // namespace ts
