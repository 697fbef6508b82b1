#pragma once
// The real program run from a test, to its end: its exit code or the signal
// that ended it, and what it wrote to its standard output and error.

#include <filesystem>
#include <string>
#include <vector>

namespace ts::test {

struct ProgramRun {
  int exitCode = -1;  // -1: it did not end by itself
  int signal = 0;     // the signal that ended it, 0 for none
  std::string out, err;
};

// What a run starts from beside its arguments.
struct ProgramSetting {
  std::vector<std::string> env;    // NAME=VALUE words added to its environment
  std::vector<std::string> unset;  // names taken out of its environment
  std::filesystem::path folder;    // where it starts; empty: where the test is
};

// Runs `program` with `args`; what it writes goes through the files
// `files`.out and `files`.err, which stay for a look after a failure.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& files, const ProgramSetting& setting = {});

}  // namespace ts::test
