// The day-or-night screens of the three families as built: where Play and
// Back lead.

#include "scenes/mode_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Takes each family's screen through four presses and compares the scene that follows with a
// table. A family gets one engine for all four, and the screen is loaded afresh before each press,
// so stored choices can carry over from one press to the next.
TEST(ModeScene, PlayLeadsToTheFamilysDayOrNightLevelsAndBackToItsList) {
  using namespace scene_names;
  const struct {
    std::string_view mode, day, night, list;
  } cases[] = {{kCarMode, kCarDay, kCarNight, kCarSelect},
               {kBusMode, kBusDay, kBusNight, kBusSelect},
               {kTruckMode, kTruckDay, kTruckNight, kTruckSelect}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode));
    // Play without a choice comes first, while this engine has seen no press of Day or Night; it
    // must lead to the night levels.
    const struct {
      const char* button;  // nullptr: Play at once
      std::string_view leads;
    } presses[] = {{nullptr, c.night},
                   {"/Canvas/Day", c.day},
                   {"/Canvas/Night", c.night},
                   {"/Canvas/Back", c.list}};
    Engine engine;
    RegisterGameScenes(engine.Scenes(), SourceContent());
    for (const auto& p : presses) {
      ASSERT_TRUE(engine.LoadSceneNow(c.mode));
      ASSERT_NE(engine.ActiveScene().FindComponent<Camera>(), nullptr);
      engine.Frame();
      auto click = [&](const char* path) {
        engine.ActiveScene().FindPath(path)->GetComponent<Button>()->Click();
      };
      if (p.button) click(p.button);
      // Day and Night only choose, and Play then leaves the screen. Back leaves by itself, so Play
      // is not pressed after it.
      if (!p.button || std::string(p.button) != "/Canvas/Back") click("/Canvas/Play");
      EXPECT_TRUE(engine.ActiveScene().FindPath("/Canvas/Loading")->ActiveSelf());
      engine.Frame();
      EXPECT_EQ(engine.ActiveScene().Name(), p.leads);
    }
  }
}

}  // namespace
}  // namespace ts
