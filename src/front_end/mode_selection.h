#pragma once
// The day-or-night screen of a vehicle family: two choices with their
// highlights, Play for the family's day or night level scene, and Back.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class ModeSelection : public Component {
 public:
  TS_COMPONENT(ModeSelection)

  Handle<SceneObject> DayHoverImage;
  Handle<SceneObject> nightHoverImager;
  std::string LevelNameDay;
  std::string LevelNameNight;
  std::string MainSceneName;
  Handle<SceneObject> Loading;

  void SetNightMode();
  void SetDayMode();
  void Play();
  void Back();

  void OnStart() override;

 private:
  void Highlight(bool night);
};

}  // namespace ts
