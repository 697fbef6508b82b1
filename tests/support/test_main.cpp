// The main of every test program: Google Test, with each test starting the
// way a test expects the game's log to be, whatever the test before it did:
// empty, and off the terminal (notices still reach it), so a test's own
// output is what shows when it fails.

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

class QuietLog : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ts::Log::SetEcho(false);
    ts::Log::Clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new QuietLog);
  return RUN_ALL_TESTS();
}
