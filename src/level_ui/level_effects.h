#pragma once
// What makes a result felt: a win throws confetti and sounds; a counted hit
// shakes the picture (and sounds, where the level's own rules stay silent);
// a loss stops the vehicle's engine with a stall and shows a stop sign.
// It watches what the level's rules show and count; it changes none of it.

#include <vector>

#include "level_ui/confetti.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class LevelEffects : public Component {
 public:
  TS_COMPONENT(LevelEffects)

  // Where the level keeps its count of hits.
  enum class Hits {
    None,
    Manager,  // the shown level's ParkingManager ("Manager"), its CollisionCount
    Jeep,     // the HitCounter on the vehicle
    Course,   // the health lost from UIManager's collisionvalue
  };
  Hits hits = Hits::None;
  // Any of these shown: the level is won, or lost.
  std::vector<Handle<SceneObject>> winWindows;
  std::vector<Handle<SceneObject>> lossWindows;
  Handle<Confetti> confetti;
  Handle<SceneObject> stopSign;  // shown with a loss
  Handle<AudioSource> sounds;
  ClipRef winClip, hitClip, lossClip;  // empty: none
  float shakeMetres = 0.22f;
  float shakeSeconds = 0.4f;

  int HitsSeen() const { return hitsSeen_; }
  bool Won() const { return won_; }
  bool Lost() const { return lost_; }

  void OnFrame() override;

 private:
  int HitsNow();
  static bool AnyShown(const std::vector<Handle<SceneObject>>& windows);
  void Hit();
  void Win();
  void Lose();

  int hitsSeen_ = 0;
  bool won_ = false, lost_ = false;
};

}  // namespace ts
