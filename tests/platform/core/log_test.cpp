// The log: every line kept, the game's lines on the terminal only when asked,
// notices always, and each notice waiting once for the screen.

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include "support/stderr_capture.h"

namespace ts {
namespace {

// The log is reached through static calls, so its lines and echo setting outlive a test. Resetting
// both before and after each test keeps one test's lines out of the next one's counts.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(false);
    Log::Clear();
  }
};

TEST_F(LogTest, GameLinesReachTheTerminalOnlyWithTheEchoNoticesAlways) {
  struct Case {
    bool echo;
    bool gameLineShown;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    // Without this, the second pass would find the first pass's lines too and the size check of 3
    // would fail.
    Log::Clear();
    Log::SetEcho(c.echo);
    std::string text;
    {
      // The text is taken while the capture is still alive, and the checks run after the scope has
      // ended.
      test::StderrCapture err;
      Log::Write("park correctly");
      Log::Notice("no audio device, playing silently");
      Log::Write("Parked");
      text = err.Text();
    }
    EXPECT_EQ(text.find("park correctly") != std::string::npos, c.gameLineShown) << text;
    EXPECT_EQ(text.find("Parked") != std::string::npos, c.gameLineShown) << text;
    // The first full line and the last occurrence of its beginning share a position when the
    // notice was printed once. Both searches would also agree if nothing was found, so the next
    // check rules that out.
    EXPECT_EQ(text.find("no audio device, playing silently\n"), text.rfind("no audio device"))
        << "a notice is printed once: " << text;
    EXPECT_NE(text.find("no audio device, playing silently\n"), std::string::npos) << text;
    // Memory keeps every line, in order, whatever reached the terminal.
    ASSERT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::Lines()[1], "no audio device, playing silently");
    EXPECT_TRUE(Log::Contains("park correctly"));
  }
}

TEST_F(LogTest, ARunOfTheSameLineIsPrintedOnceWithItsCount) {
  Log::SetEcho(true);
  std::string text;
  {
    test::StderrCapture err;
    // The first of the 120 lines is printed at once and the other 119 are counted. The different
    // line that follows ends the run, so the count comes out before it. Memory does not fold the
    // run: Count still gives 120.
    for (int i = 0; i < 120; ++i) Log::Write("park correctly");
    Log::Write("Parked");
    text = err.Text();
  }
  EXPECT_EQ(text, "park correctly\n  (repeated 119 more times)\nParked\n");
  EXPECT_EQ(Log::Count("park correctly"), 120u);
}

TEST_F(LogTest, NoticesWaitForTheScreenOnceAndTheWaitIsBounded) {
  test::StderrCapture err;  // keeps the notices off the test's terminal
  Log::Notice("first");
  Log::Write("not a notice");
  Log::Notice("second");
  EXPECT_EQ(Log::TakeNotices(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(Log::TakeNotices().empty()) << "taken notices are gone";
  // The exact bound is left open: fewer than 100 notices must remain, and the newest, n99, must be
  // the last of them.
  for (int i = 0; i < 100; ++i) Log::Notice("n" + std::to_string(i));
  std::vector<std::string> kept = Log::TakeNotices();
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 100u) << "a headless run that never shows them does not pile them up";
  EXPECT_EQ(kept.back(), "n99");
}

}  // namespace
}  // namespace ts
