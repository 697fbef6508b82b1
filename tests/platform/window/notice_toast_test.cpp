// Notices on screen: one at a time, each for its few seconds, a text once a run.

#include "platform/window/notice_toast.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/stderr_capture.h"

namespace ts {
namespace {

class NoticeToastTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so notices of one test would otherwise turn up in the
  // next one's toast.
  void SetUp() override { Log::Clear(); }
  void TearDown() override { Log::Clear(); }
  // Runs `seconds` of frames at 60 a second.
  void Run(NoticeToast& toast, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) toast.Update(1.0f / 60);
  }
  test::StderrCapture err_;
};

TEST_F(NoticeToastTest, ShowsEachNoticeInTurnForItsTimeThenNothing) {
  NoticeToast toast;
  toast.Update(0);
  EXPECT_TRUE(toast.Text().empty());
  EXPECT_EQ(toast.Opacity(), 0);
  Log::Notice("no audio device, playing silently");
  Log::Notice("the store was damaged");
  toast.Update(1.0f / 60);
  EXPECT_EQ(toast.Text(), "no audio device, playing silently");
  Run(toast, 1);
  EXPECT_FLOAT_EQ(toast.Opacity(), 1) << "fully shown between its fades";
  // With the second already run, this ends about 0.1 s past the first notice's time, when the next
  // has just taken its place.
  Run(toast, NoticeToast::kShowSeconds - 1 + 0.1f);
  EXPECT_EQ(toast.Text(), "the store was damaged");
  Run(toast, NoticeToast::kShowSeconds + 0.1f);
  EXPECT_TRUE(toast.Text().empty());
  EXPECT_EQ(toast.Opacity(), 0);
}

TEST_F(NoticeToastTest, AnyTextIsShownOnceARun) {
  NoticeToast toast;
  Log::Notice("cannot write the store");
  // Takes up the notice without letting time pass, so the repeat below arrives while it is
  // showing.
  toast.Update(0);
  Log::Notice("cannot write the store");  // while it shows
  Run(toast, NoticeToast::kShowSeconds + 0.1f);
  EXPECT_TRUE(toast.Text().empty());
  Log::Notice("cannot write the store");  // long after
  Run(toast, 0.5f);
  EXPECT_TRUE(toast.Text().empty());
}

TEST_F(NoticeToastTest, AFloodEndsWithHowManyMoreThereAre) {
  NoticeToast toast;
  for (int i = 0; i < 10; ++i) Log::Notice("content fault " + std::to_string(i));
  std::vector<std::string> shown;
  // A minute of frames, for the whole queue to run out.
  for (int i = 0; i < 60 * 60; ++i) {
    toast.Update(1.0f / 60);
    // Adds a text only when it changes, so the many frames of one notice count once and blank
    // frames are skipped.
    if (!toast.Text().empty() && (shown.empty() || shown.back() != toast.Text()))
      shown.push_back(toast.Text());
  }
  ASSERT_EQ(shown.size(), NoticeToast::kMostQueued + 1) << "the screen is not held for long";
  EXPECT_EQ(shown.front(), "content fault 0");
  // Seven more of ten means three were shown by themselves, so this number depends on kMostQueued
  // and must change with it.
  EXPECT_EQ(shown.back(), "7 more messages on the terminal (standard error)");
}

}  // namespace
}  // namespace ts
