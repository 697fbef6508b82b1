#pragma once
// A direct start of a jeep level: sets the jeep scene's level and loads it,
// or goes back to the main menu.

#include "platform/core/component.h"

namespace ts {

class levelSelection : public Component {
 public:
  TS_COMPONENT(levelSelection)

  void setLevel(int level);
  void menu();
};

}  // namespace ts
