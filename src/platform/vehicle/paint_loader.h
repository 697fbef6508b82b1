#pragma once
// The paint of a vehicle template: when the vehicle starts it repaints its body
// material with `chosenColour`, the palette entry its builder filled in.

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace ts {

class PaintLoader : public Component {
 public:
  TS_COMPONENT(PaintLoader)

  // Choices 0..7 are restored; a longer palette's extra colours are not.
  static constexpr int kRestorableColours = 8;

  MaterialRef paintMaterial;   // shared by the body's renderers
  std::vector<Color> palette;  // same colours, same order as the showroom's
  int chosenColour = 0;        // outside 0..7 (or the palette) keeps the paint

  // Repaints with palette entry `colour`; one outside the list changes nothing.
  void Apply(int colour);

  void OnStart() override;
};

}  // namespace ts
