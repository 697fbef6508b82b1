#pragma once
// A zone of the pack-2 levels that fills a bar while the vehicle stands in it
// and hides the bar when it is full or the vehicle leaves.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace ts {

class LoadingBFor2 : public Component {
 public:
  TS_COMPONENT(LoadingBFor2)

  Handle<Image> loadingImage;
  float targetAmount = 100;
  float speed = 20;

 private:
  float currentAmount = 0;

 public:
  Handle<SceneObject> Bar;

  void bar1();
  float Amount() const { return currentAmount; }

  void OnStart() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
};

}  // namespace ts
