/*
 * Frame time adds up in `elapsed_`, from which Refresh works out the close button, the bar and the
 * countdown. `answered_` is a one-way latch checked by Answer, Abandon and OnDestroy, so at most
 * one of onAnswered and onGone is called.
 */
#include "platform/ads/house_advert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/scene.h"

namespace ts {

bool HouseAdvert::CloseShown() const { return closeButton && closeButton->ActiveSelf(); }

void HouseAdvert::OnWake() { Refresh(); }

void HouseAdvert::OnFrame() { Advance(Time().UnscaledDelta()); }

void HouseAdvert::Advance(float seconds) {
  if (answered_) return;
  elapsed_ += seconds;
  if (runSeconds > 0 && elapsed_ >= runSeconds) {
    elapsed_ = runSeconds;
    Refresh();
    Answer(true);
    return;
  }
  Refresh();
}

void HouseAdvert::RunToEnd() {
  // Going through Advance keeps the usual ending: a 15 s video at 4 s is given the other 11 s and
  // answers true.
  if (runSeconds > 0)
    Advance(runSeconds - elapsed_);
  else if (elapsed_ < closeAfter)
    Advance(closeAfter - elapsed_);
}

void HouseAdvert::Refresh() {
  const bool closable = elapsed_ >= closeAfter;
  if (closeButton && closeButton->ActiveSelf() != closable) closeButton->SetActive(closable);
  if (progressFill && runSeconds > 0) progressFill->fillAmount = elapsed_ / runSeconds;
  if (!countdown) return;
  if (runSeconds > 0) {
    // Rounding up makes 0.4 s left read as 1; 0 appears only at the end.
    int left = static_cast<int>(std::ceil(std::max(0.0f, runSeconds - elapsed_)));
    countdown->text = "Reward in " + std::to_string(left) + " s";
  } else if (!closable) {
    int left = static_cast<int>(std::ceil(closeAfter - elapsed_));
    countdown->text = "Close in " + std::to_string(std::max(left, 1));
  } else {
    countdown->text = "";
  }
}

void HouseAdvert::Close() {
  if (answered_ || !CloseShown()) return;
  Answer(runSeconds > 0 && elapsed_ >= runSeconds);
}

void HouseAdvert::Answer(bool completed) {
  if (answered_) return;
  // Set before the object is destroyed, so that OnDestroy does not report an answered advert as
  // gone.
  answered_ = true;
  // Off the screen before anyone hears of it: the reply may open the next
  // advert or load another scene.
  Object().SetActive(false);
  GetScene().Destroy(Object());
  if (onAnswered) onAnswered(completed);
}

void HouseAdvert::Abandon() {
  if (answered_) return;
  answered_ = true;
  Object().SetActive(false);
  GetScene().Destroy(Object());
  if (onGone) onGone();
}

void HouseAdvert::OnDestroy() {
  if (!answered_ && onGone) onGone();
}

}  // namespace ts
