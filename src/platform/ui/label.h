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
  // Kept on one line within the label's width: a text too long for it is
  // drawn smaller instead of wrapping onto lines above and below.
  bool oneLine = false;
};

}  // namespace ts
