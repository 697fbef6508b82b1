/*
 * Writes a palette colour into the body's material once both limits, 8 and the palette's size,
 * allow it.
 */
#include "platform/vehicle/paint_loader.h"

namespace ts {

void PaintLoader::Apply(int colour) {
  if (!paintMaterial || colour < 0 || colour >= kRestorableColours ||
      static_cast<size_t>(colour) >= palette.size())
    return;
  paintMaterial->color = palette[colour];
}

void PaintLoader::OnStart() { Apply(chosenColour); }

}  // namespace ts
