#pragma once
// The parked cue, for a player who cannot tell the place's green from its
// white: while all six sensor flags of the level say the vehicle is inside,
// the place's lines take on a second pattern, an "IN" badge shows on screen,
// and a chime says so once each time the vehicle comes fully in.

#include "level/parking_m.h"
#include "level/parking_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class ParkedCue : public Component {
 public:
  TS_COMPONENT(ParkedCue)

  // Whose six flags it reads: a level's ParkingManager, or the jeep place.
  Handle<ParkingManager> manager;
  Handle<ParkingM> place;
  // The level is one of the first of its list (the aid's setting says when).
  bool firstLevel = false;
  Handle<SceneObject> pattern;  // laid over the place's marking
  Handle<SceneObject> badge;    // on screen
  Handle<AudioSource> chime;

  bool Shown() const { return shown_; }

  void OnFrame() override;
  void OnDisable() override;

 private:
  bool Inside() const;
  void Show(bool shown);

  bool shown_ = false;
};

}  // namespace ts
