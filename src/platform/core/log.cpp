#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace ts {
namespace {
std::deque<std::string>& Buffer() {
  static std::deque<std::string> lines;
  return lines;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}

// Some game lines come every frame while a state lasts ("park correctly"):
// the echo prints such a run once and then how often it repeated.
struct EchoRun {
  std::string line;
  size_t repeats = 0;
  ~EchoRun() { Flush(); }
  void Flush() {
    if (repeats > 0) std::fprintf(stderr, "  (repeated %zu more times)\n", repeats);
    repeats = 0;
  }
};
EchoRun& Run() {
  static EchoRun run;
  return run;
}
}  // namespace

void Log::Write(std::string_view line) {
  auto& lines = Buffer();
  if (lines.size() >= kKeep) lines.pop_front();
  lines.emplace_back(line);
  if (!Echo()) return;
  EchoRun& run = Run();
  if (line == run.line) {
    ++run.repeats;
    return;
  }
  run.Flush();
  run.line = line;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

const std::deque<std::string>& Log::Lines() { return Buffer(); }

bool Log::Contains(std::string_view line) { return Count(line) > 0; }

size_t Log::Count(std::string_view line) {
  const auto& lines = Buffer();
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

void Log::Clear() { Buffer().clear(); }

void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace ts
