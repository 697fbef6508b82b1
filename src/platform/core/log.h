#pragma once
// The platform log: single lines, no levels. Lines are echoed to standard error
// (unless silenced) and kept in memory so tests and playtests can read them.

#include <deque>
#include <string>
#include <string_view>

namespace ts {

class Log {
 public:
  static void Write(std::string_view line);
  static const std::deque<std::string>& Lines();
  static bool Contains(std::string_view line);
  static size_t Count(std::string_view line);
  static void Clear();
  static void SetEcho(bool echo);

 private:
  static constexpr size_t kKeep = 100000;
};

}  // namespace ts
