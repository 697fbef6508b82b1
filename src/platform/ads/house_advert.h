#pragma once
// A full-screen house advert on screen: an interstitial whose close button
// shows after a while, or a rewarded video that runs for a number of seconds
// with a progress bar and can be closed early. It counts unscaled time, since
// game time stands still while it is up, and answers once: when the player
// closes it, or when the video reaches its end.

#include <functional>

#include "platform/ads/ads_service.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts {

class HouseAdvert : public Component {
 public:
  TS_COMPONENT(HouseAdvert)

  AdKind kind = AdKind::Interstitial;
  float closeAfter = 2;  // seconds until the close button shows
  float runSeconds = 0;  // a video's length; 0: it never ends by itself
  Handle<SceneObject> closeButton;
  Handle<Label> countdown;     // "Close in 2", or the video's seconds left
  Handle<Image> progressFill;  // a video's progress, filled left to right
  // Called once with whether the video ran to its end (false for an
  // interstitial), after the panel has been hidden.
  std::function<void(bool completed)> onAnswered;
  // Called instead when the panel goes unanswered (with its scene, or
  // abandoned).
  std::function<void()> onGone;

  // The close button's handler; ignored while the button is not up.
  void Close();
  float Elapsed() const { return elapsed_; }
  bool CloseShown() const;
  bool Answered() const { return answered_; }
  // Runs the advert on to where a player watching it would be now: a video
  // to its end (it answers), an interstitial until its close button shows.
  void RunToEnd();
  // Takes the advert off the screen without an answer, as a network that
  // never reports would leave it.
  void Abandon();

  void OnWake() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Advance(float seconds);
  void Answer(bool completed);
  void Refresh();

  float elapsed_ = 0;
  bool answered_ = false;
};

}  // namespace ts
