#include "vehicle/parallax.h"

#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace ts {

void Parallax::OnFrame() {
  // The application-wide clock: the scroll carries on across scene loads.
  offset.x = start + static_cast<float>(Time().Now()) * speed;
  if (Image* image = Object().GetComponent<Image>()) image->textureOffset = offset;
}

}  // namespace ts
