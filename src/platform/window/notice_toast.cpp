/*
 * Turns logged notices into one on-screen message at a time. Each update takes new texts into a
 * short queue, ages the current message and, once it expires, moves on to the next.
 */
#include "platform/window/notice_toast.h"

#include <algorithm>

#include "platform/core/log.h"

namespace ts {

void NoticeToast::Queue(const std::string& text) {
  // A text is marked seen even if it is then dropped, so repeats don't raise the dropped count.
  if (!seen_.insert(text).second) return;
  if (queue_.size() >= kMostQueued) {
    ++dropped_;
    return;
  }
  queue_.push_back(text);
}

void NoticeToast::Update(float seconds) {
  for (const std::string& text : Log::TakeNotices()) Queue(text);
  if (!current_.empty()) {
    age_ += std::max(seconds, 0.0f);
    if (age_ < kShowSeconds) return;
    current_.clear();
  }
  // Five new texts at once queue three and drop two; "2 more messages" follows once those three
  // have shown.
  if (queue_.empty() && dropped_ > 0) {
    queue_.push_back(std::to_string(dropped_) +
                     (dropped_ == 1 ? " more message" : " more messages") +
                     " on the terminal (standard error)");
    dropped_ = 0;
  }
  if (queue_.empty()) return;
  current_ = queue_.front();
  queue_.pop_front();
  age_ = 0;
}

float NoticeToast::Opacity() const {
  if (current_.empty()) return 0;
  float in = age_ / kFadeSeconds, out = (kShowSeconds - age_) / kFadeSeconds;
  return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

}  // namespace ts
