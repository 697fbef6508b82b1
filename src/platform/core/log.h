#pragma once
// The platform log: single lines, no levels. Every line is kept in memory so
// tests and playtests can read it. The game's own lines reach standard error
// only while the echo is on (the program's --log); a notice, a line the player
// must know (no sound device, a store that cannot be kept, a content fault),
// always does, and waits for the window to show it on screen.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class Log {
 public:
  static void Write(std::string_view line);
  static void Notice(std::string_view line);
  // Notices not yet shown, oldest first; taking them empties the list.
  static std::vector<std::string> TakeNotices();
  static const std::deque<std::string>& Lines();
  static bool Contains(std::string_view line);
  static size_t Count(std::string_view line);
  static void Clear();
  // Echo every line to standard error (off by default; notices always are).
  static void SetEcho(bool echo);

 private:
  static constexpr size_t kKeep = 100000;
  static constexpr size_t kPendingNotices = 16;
};

}  // namespace ts
