#pragma once
// What the player must know (Log::Notice), shown on screen: one short message
// at a time, where it hides nothing of the screen (NoticePlacement), each for
// a few seconds, so a player who never looks at a terminal still learns that
// the sound is off or the saved progress could not be kept. A text is shown once a run, however
// often it is noticed; when many come at once the last message says how many more there are.

#include <deque>
#include <set>
#include <string>

namespace ts {

class NoticeToast {
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr size_t kMostQueued = 3;

  // Takes new notices from the log, then moves on by `seconds` of real time.
  void Update(float seconds);
  // The message on screen; empty when none is.
  const std::string& Text() const { return current_; }
  // 0..1: fades in at the start and out at the end of each message.
  float Opacity() const;

 private:
  void Queue(const std::string& text);

  std::deque<std::string> queue_;
  std::set<std::string> seen_;
  size_t dropped_ = 0;
  std::string current_;
  float age_ = 0;
};

}  // namespace ts
