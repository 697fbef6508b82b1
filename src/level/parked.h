#pragma once
// A bar that fills by itself from the moment the level starts.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace ts {

class Parked : public Component {
 public:
  TS_COMPONENT(Parked)

  Handle<Image> loadingImage;
  float targetAmount = 100;
  float speed = 20;

  float Amount() const { return currentAmount; }

  void OnStart() override;
  void OnFrame() override;

 private:
  float currentAmount = 0;
};

}  // namespace ts
