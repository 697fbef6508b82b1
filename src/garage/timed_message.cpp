/*
 * Shows a message panel and schedules its own hiding.
 */
#include "garage/timed_message.h"

namespace ts {

void TimedMessage::Show(const std::string& message) {
  if (text) text->text = message;
  if (panel) panel->SetActive(true);
  // Otherwise the first message's pending Hide would cut a second one short.
  CancelInvokes();
  Invoke(&TimedMessage::Hide, seconds);
}

void TimedMessage::Hide() {
  if (panel) panel->SetActive(false);
}

std::string CoinsShortText(int32_t cash, int32_t price) {
  // Widened first, because a price minus a negative balance can exceed 32 bits.
  const long long missing = static_cast<long long>(price) - cash;
  return "Not enough coins: " + std::to_string(missing) + " more needed";
}

}  // namespace ts
