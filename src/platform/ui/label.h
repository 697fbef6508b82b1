#pragma once
// A text on screen.

#include <string>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

enum class TextAlign { Left, Centre, Right };

class Label : public Component {
 public:
  TS_COMPONENT(Label)

  std::string text;
  Color color = Color::White();
  float fontSize = 32;  // reference pixels
  TextAlign align = TextAlign::Centre;
};

}  // namespace ts
