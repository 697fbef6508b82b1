#pragma once
// The parking sensor: feels ahead of the front bumper (behind the rear one
// while the reverse gear is in) for the nearest solid thing, beeps faster as
// it comes closer and sounds without a break at the last few centimetres, and
// shows the distance on a small bar with its figure in metres.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts {

class ProximityBeeper : public Component {
 public:
  TS_COMPONENT(ProximityBeeper)

  // Closer than this the beeps run together into one sound.
  static constexpr float kSolidMetres = 0.3f;
  static constexpr float kQuickest = 0.1f, kSlowest = 0.8f;  // seconds between beeps
  static constexpr float kSilent = -1;

  Handle<SceneObject> vehicle;  // empty: the object tagged "Player"
  // The level is one of the first of its list (the aid's setting says when).
  bool firstLevel = false;
  // How far it feels, in metres; 0: 1.2 m and a seventh of the vehicle's length.
  float range = 0;
  Handle<AudioSource> beep;  // its clip is one beep
  Handle<AudioSource> tone;  // its clip loops: the unbroken sound
  Handle<SceneObject> bar;   // shown while something is in range
  Handle<Image> barFill;     // fuller the closer it is
  Handle<Label> distanceText;

  // Seconds from one beep to the next for something `metres` away: 0 within
  // kSolidMetres (the unbroken tone instead), kSilent at `range` and beyond, and
  // from kQuickest to kSlowest in between, in proportion.
  static float BeepInterval(float metres, float range);

  // The last distance felt (a large number when nothing is in range) and on
  // which side.
  float Nearest() const { return nearest_; }
  bool Behind() const { return behind_; }
  float Range() const { return range_; }

  void OnFrame() override;
  void OnDisable() override;

 private:
  void Quiet();
  void Tone(bool on);

  float nearest_ = 1e9f;
  bool behind_ = false;
  float range_ = 0;
  float sinceBeep_ = 1e9f;
};

}  // namespace ts
