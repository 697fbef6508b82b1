// The main of every test program: Google Test, with each test starting the
// way a test expects the game's log to be, whatever the test before it did:
// empty, and off the terminal (notices still reach it), so a test's own
// output is what shows when it fails.
//
// `--left-out=FILE` leaves out the tests FILE names: one regular expression a
// line (the rest of the line says why; # starts a comment), matched against
// "Suite.Test". The web build runs each program once, whole, under node, and
// leaves out what node cannot do (tests/web/left_out.txt).

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

class QuietLog : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ts::Log::SetEcho(false);
    ts::Log::Clear();
  }
};

// The patterns of FILE; false when it cannot be read.
bool Patterns(const std::string& file, std::vector<std::regex>& out) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string pattern;
    if (!(words >> pattern) || pattern[0] == '#') continue;
    out.emplace_back(pattern);
  }
  return true;
}

// Adds every registered test that a pattern matches to the negative part of
// the filter.
void LeaveOut(const std::vector<std::regex>& patterns) {
  std::string out;
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
      for (const std::regex& p : patterns)
        if (std::regex_search(name, p)) {
          out += (out.empty() ? "" : ":") + name;
          break;
        }
    }
  }
  if (out.empty()) return;
  std::string filter = GTEST_FLAG_GET(filter);
  filter += filter.find('-') == std::string::npos ? "-" + out : ":" + out;
  GTEST_FLAG_SET(filter, filter);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const char* kLeftOut = "--left-out=";
    if (std::strncmp(argv[i], kLeftOut, std::strlen(kLeftOut)) != 0) continue;
    std::vector<std::regex> patterns;
    if (!Patterns(argv[i] + std::strlen(kLeftOut), patterns)) {
      std::fprintf(stderr, "cannot read the tests to leave out: %s\n", argv[i]);
      return 2;
    }
    LeaveOut(patterns);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new QuietLog);
  return RUN_ALL_TESTS();
}
