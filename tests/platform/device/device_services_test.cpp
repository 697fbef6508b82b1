// Device services: which links are opened, random levels, the vibration
// switch, the canvas the game asks for and text pasted in.

#include "platform/device/device_services.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace ts {
namespace {

// Each case gets a new DeviceServices whose opener records every link and accepts it, so handed
// shows whether the opener was reached, apart from what OpenUrl returns. The scheme may be in
// upper case, but a link needs a host and may hold no space or line break.
TEST(DeviceServices, OnlyWebLinksAreHandedOn) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  for (const Case& c : cases) {
    DeviceServices device(1);
    std::vector<std::string> handed;
    device.SetUrlOpener([&](const std::string& u) {
      handed.push_back(u);
      return true;
    });
    // The log is shared by all cases; clearing it ties the one line expected below to this case's
    // refusal.
    Log::Clear();
    EXPECT_EQ(device.OpenUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(handed.size(), c.opened ? 1u : 0u) << c.url;
    if (!c.opened) {
      EXPECT_EQ(Log::Lines().size(), 1u) << c.url;
    }
  }
}

TEST(DeviceServices, RandomIntCoversTheWholeRangeAndIsSeeded) {
  // Equal seeds give equal sequences only while both are drawn in step, one call each per pass.
  DeviceServices a(42), b(42);
  std::vector<int> seen(29, 0);
  // 2000 draws over 29 values come to about 69 each, so a value never seen points to a range cut
  // short, such as 28 being left out.
  for (int i = 0; i < 2000; ++i) {
    int r = a.RandomInt(0, 28);
    // These two stop the test at once, because r is used as an index into seen.
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 28);
    ++seen[static_cast<size_t>(r)];
    EXPECT_EQ(r, b.RandomInt(0, 28));
  }
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST(DeviceServices, VibrationSwitchedOffNeitherCountsNorRumbles) {
  DeviceServices device;
  int rumbles = 0;
  device.SetRumble([&] { ++rumbles; });
  device.Vibrate();
  device.SetVibrationEnabled(false);
  device.Vibrate();
  device.Vibrate();
  device.SetVibrationEnabled(true);
  device.Vibrate();
  // Of the four calls, only the first and the last come while the switch is on; the two between
  // are dropped, not saved up.
  EXPECT_EQ(device.Vibrations(), 2);
  EXPECT_EQ(rumbles, 2);
}

TEST(DeviceServices, CanvasRequestLeavesTheScreenSizeAlone) {
  DeviceServices device;
  device.SetResolution(1600, 1000);
  device.SetCanvasSize(1280, 720, true);
  device.SetCanvasSize(0, 720, false);  // not a size: ignored
  EXPECT_EQ(device.CanvasWidth(), 1280);
  EXPECT_EQ(device.CanvasHeight(), 720);
  // Still true: the zero width discards the whole request, its false flag included.
  EXPECT_TRUE(device.CanvasFullScreen());
  EXPECT_EQ(device.ScreenWidth(), 1600);
  EXPECT_EQ(device.ScreenHeight(), 1000);
}

TEST(DeviceServices, PastedTextComesFromThePlatformsBoxWhereThereIsOne) {
  DeviceServices device;
  device.CopyText("from the clipboard");
  EXPECT_EQ(device.PasteText("Paste a code"), "from the clipboard");
  std::string asked;
  // The asker captures this by reference, so resetting it later changes the box's answer without
  // setting a new asker.
  std::optional<std::string> answer = "typed in the box";
  device.SetTextAsker([&](const std::string& question, const std::string& current) {
    asked = question + "|" + current;
    return answer;
  });
  EXPECT_EQ(device.PasteText("Paste a code"), "typed in the box");
  // Nothing follows the bar: the clipboard's text is not offered as the box's starting text.
  EXPECT_EQ(asked, "Paste a code|");
  answer.reset();  // the box cancelled: nothing, not the clipboard
  EXPECT_EQ(device.PasteText("Paste a code"), std::nullopt);
}

}  // namespace
}  // namespace ts
