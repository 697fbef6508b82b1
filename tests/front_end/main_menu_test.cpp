// The small menu component with a loading panel: a silent load behind it, and quit.

#include "front_end/main_menu.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/device/device_services.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

// Drives a MainMenu through two loads of one scene. LoadLevel shows the panel at once, while the
// scene itself changes on the next frame, so the panel can still be looked up in between.
TEST(MainMenu, LoadsBehindItsLoadingPanelAndQuits) {
  Engine engine;
  Handle<MainMenu> menu;
  engine.Scenes().Add("Screen", [&](Scene& s) {
    SceneObject& loading = s.CreateObject("Loading");
    loading.SetActive(false);
    menu = s.CreateObject("MainMenu").AddComponent<MainMenu>();
    menu->Loading = loading;
  });
  engine.Scenes().Add("Next", [](Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Screen"));
  engine.Frame();

  menu->LoadLevel("Next");
  EXPECT_TRUE(engine.ActiveScene().FindPath("/Loading")->ActiveSelf());
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "Next");
  EXPECT_TRUE(engine.Audio().History().empty());

  // The change to Next ended the first menu's scene. Loading Screen again runs its builder, which
  // points the handle at a new component before Exit is called.
  ASSERT_TRUE(engine.LoadSceneNow("Screen"));
  menu->Exit();
  EXPECT_TRUE(engine.Device().QuitRequested());
}

}  // namespace
}  // namespace ts
