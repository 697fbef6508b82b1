/*
 * Each frame matches the glass's emission to whether its light is shining.
 */
#include "platform/render/lamp_glow.h"

namespace ts {

bool LampGlow::Lit() const {
  const Light* l = light.Get();
  return l && l->IsActiveAndEnabled() && l->intensity > 0;
}

void LampGlow::OnFrame() {
  if (glass) glass->emission = Lit() ? glow : Color::Black();
}

}  // namespace ts
