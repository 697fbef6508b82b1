/*
 * Keeps log lines in memory, echoes them to standard error and queues notices until they are
 * taken. Write echoes only while the switch is on; Notice echoes regardless and also queues the
 * line. The shared state sits in function-local statics, built on first use, so logging already
 * works while other statics are being constructed.
 */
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
  static bool echo = false;
  return echo;
}
std::deque<std::string>& Pending() {
  static std::deque<std::string> notices;
  return notices;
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

void EchoLine(std::string_view line) {
  EchoRun& run = Run();
  // Three equal lines in a row print once, then "(repeated 2 more times)" when a different line
  // arrives or the program exits normally.
  if (line == run.line) {
    ++run.repeats;
    return;
  }
  run.Flush();
  run.line = line;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void Keep(std::string_view line, size_t most) {
  auto& lines = Buffer();
  if (lines.size() >= most) lines.pop_front();
  lines.emplace_back(line);
}

}  // namespace

void Log::Write(std::string_view line) {
  Keep(line, kKeep);
  if (Echo()) EchoLine(line);
}

void Log::Notice(std::string_view line) {
  Keep(line, kKeep);
  EchoLine(line);
  auto& pending = Pending();
  // A seventeenth waiting notice pushes out the oldest; that one still stands in Lines().
  if (pending.size() >= kPendingNotices) pending.pop_front();
  pending.emplace_back(line);
}

std::vector<std::string> Log::TakeNotices() {
  auto& pending = Pending();
  std::vector<std::string> taken(pending.begin(), pending.end());
  pending.clear();
  return taken;
}

const std::deque<std::string>& Log::Lines() { return Buffer(); }

bool Log::Contains(std::string_view line) { return Count(line) > 0; }

// Matches whole lines exactly, among those still kept.
size_t Log::Count(std::string_view line) {
  const auto& lines = Buffer();
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// The echo switch and the current run of repeats are left alone.
void Log::Clear() {
  Buffer().clear();
  Pending().clear();
}

void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace ts
