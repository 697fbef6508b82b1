// "Menu" as the game builds it: first in the build order, seen through its
// camera from the first frame, a button for each mode that has a scene, the
// vehicles on show, the exit dialog, and stored values it must survive.

#include "scenes/menu_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "front_end/main_utility.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_registry.h"
#include "platform/device/device_services.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/render/light.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// Each test runs the built menu in an engine of its own, made anew with the fixture. A test first
// stores its preferences or registers scenes, then calls Load, which builds the menu from them, so
// the order matters. After that it finds objects by path, presses buttons and runs frames, because
// a press only asks for a new scene and the next frame brings it in. The engine is held by pointer
// so that the exit test can put one with a store on disk in its place and destroy it before the
// test ends.
class MenuScene : public ::testing::Test {
 protected:
  // The splash flag and the log belong to the process, not to the engine, so they would carry over
  // from one test to the next. With the flag cleared the menu shows its splash, as on a fresh
  // start; TearDown clears it again for whatever test runs afterwards.
  void SetUp() override {
    Log::Clear();
    MainUtility::isSplashShowed = false;
    RegisterGameScenes(engine->Scenes(), SourceContent());
    engine->Time().SetScale(1);
  }
  void TearDown() override { MainUtility::isSplashShowed = false; }

  void Load() {
    ASSERT_TRUE(engine->LoadSceneNow(scene_names::kMenu));
    engine->RunFrames(2);
  }
  SceneObject* At(const std::string& path) { return engine->ActiveScene().FindPath(path); }
  // Calls the button's handler directly, with no layout or hit test, so it would work even on a
  // covered button. Whether a finger could reach one is checked through UiLayout in the exit
  // dialog test.
  void Click(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->Click();
  }
  // The names come in child order, and children without a Button, such as the "Soon" notice, are
  // left out. That is why the list can be empty while "Soon" is there.
  std::vector<std::string> ModeButtons() {
    std::vector<std::string> names;
    for (auto& child : At("/Canvas/Modes")->Children())
      if (child->GetComponent<Button>()) names.push_back(child->Name());
    return names;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(MenuScene, IsTheFirstSceneAndHasACameraFromTheStart) {
  ASSERT_EQ(engine->Scenes().At(0)->name, "Menu");
  ASSERT_TRUE(engine->LoadSceneNow(0));
  Camera* camera = RenderQueue::ChooseCamera(engine->ActiveScene());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->aspect, 1.7777778f);
  // No frame has run yet, so the value must have been written during the load itself.
  EXPECT_EQ(engine->Prefs().GetInt("FirstRun"), 3);  // woken with the scene
  EXPECT_TRUE(At("/SplashCanvas/Splash")->ActiveSelf());
  engine->RunSeconds(2.1);
  EXPECT_FALSE(At("/SplashCanvas/Splash")->ActiveSelf());
}

TEST_F(MenuScene, ShowsAButtonOnlyForModesWithAScene) {
  // Whatever the game has now, every button leads to a scene it has.
  Load();
  for (const std::string& name : ModeButtons())
    EXPECT_NE(engine->Scenes().Find(name), nullptr) << name;

  // A game whose modes arrive one by one: each gets its button, in the menu's order.
  SceneRegistry modes;
  // Registering the menu again under its own name makes Load build it from `modes`, which starts
  // empty. The builder holds a reference, so a scene added to `modes` later counts at the next
  // Load.
  engine->Scenes().Add(std::string(scene_names::kMenu),
                       [&modes](Scene& s) { BuildMenuScene(s, *SourceContent(), modes); });
  Load();
  EXPECT_TRUE(ModeButtons().empty());
  EXPECT_NE(At("/Canvas/Modes/Soon"), nullptr);
  // The scenes arrive in another order than the menu lists them: "CarSelect" comes second but must
  // stand before "Garage", and "LevelBoard" comes last but lands between the two. Buttons merely
  // appended on arrival would fail here.
  const struct {
    std::string_view scene;
    std::vector<std::string> expected;
  } steps[] = {{scene_names::kGarage, {"Garage"}},
               {scene_names::kCarSelect, {"CarSelect", "Garage"}},
               {scene_names::kLevelBoard, {"CarSelect", "LevelBoard", "Garage"}}};
  std::vector<std::string> have;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.scene));
    auto arrived = [](Scene& s) { s.CreateObject("Arrived"); };
    // `modes` decides whether the button appears, while the engine's registry supplies the scene
    // that a press loads, so both need the entry.
    modes.Add(std::string(step.scene), arrived);
    engine->Scenes().Add(std::string(step.scene), arrived);
    Load();
    have = ModeButtons();
    EXPECT_EQ(have, step.expected);
    EXPECT_EQ(At("/Canvas/Modes/Soon"), nullptr);
  }
  // Stacked top to bottom in the menu's order, each loading its scene.
  float lastY = 1e9f;
  for (const std::string& name : have) {
    // A larger offset is higher up, so each value must be below the one before. The start of 1e9
    // lets the first button pass, and the strict comparison rejects two buttons on the same
    // height.
    float y = At("/Canvas/Modes/" + name)->GetComponent<UiRect>()->offsetMin.y;
    EXPECT_LT(y, lastY) << name;
    lastY = y;
  }
  Click("/Canvas/Modes/Garage");
  EXPECT_TRUE(At("/Canvas/Loading")->ActiveSelf());
  engine->Frame();
  EXPECT_EQ(engine->ActiveScene().Name(), "Garage");
  EXPECT_NE(At("/Arrived"), nullptr);
}

TEST_F(MenuScene, VehiclesStandStillAndSilentOnShow) {
  Load();
  SceneObject* vehicles = At("/Backdrop/Vehicles");
  ASSERT_NE(vehicles, nullptr);
  ASSERT_EQ(vehicles->Children().size(), 3u);
  // The vehicles on show must not carry the tag by which level scenes find the vehicle being
  // driven.
  EXPECT_EQ(engine->ActiveScene().FindWithTag("Player"), nullptr);
  std::vector<Vec3> before;
  for (auto& v : vehicles->Children()) {
    // A kinematic body is not moved by gravity or contacts, so the positions can be compared
    // exactly after three seconds, with no tolerance.
    ASSERT_TRUE(v->GetComponent<RigidBody>()->IsKinematic());
    before.push_back(v->WorldPosition());
  }
  engine->RunSeconds(3);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(vehicles->Children()[i]->WorldPosition(), before[i]);
  EXPECT_FALSE(engine->Audio().IsClipPlaying("engine"));
}

// The menu is a sunny pier: a player who last drove at night does not find
// the vehicles on show lighting a pool in the daylight.
TEST_F(MenuScene, VehiclesOnShowKeepTheirNightLightsOffAfterANightLevel) {
  engine->Prefs().SetInt("NightMode", 3);
  Load();
  engine->RunSeconds(1);
  int beams = 0;
  for (auto& v : At("/Backdrop/Vehicles")->Children())
    for (const char* name : {"HeadLight L", "HeadLight R"}) {
      SceneObject* head = v->FindChild(name);
      ASSERT_NE(head, nullptr) << v->Name() << " " << name;
      ASSERT_NE(head->GetComponent<Light>(), nullptr);
      EXPECT_FALSE(head->GetComponent<Light>()->IsActiveAndEnabled()) << v->Name() << " " << name;
      ++beams;
    }
  // Three vehicles with two headlights each. The count proves that the loop really looked at them,
  // as an empty list would pass every check inside it.
  EXPECT_EQ(beams, 6);
}

TEST_F(MenuScene, StoredValuesOutOfRangeOpenTheMenuAnyway) {
  const struct {
    const char* key;
    int value;
  } stored[] = {{"CarID", 99},     {"BusID", -3},   {"TruckID", 1 << 30}, {"NightMode", -1},
                {"Cash", -50},     {"Controll", 7}, {"AmbientSound", 9},  {"Sea", -3},
                {"CarColor0", 42}, {"0RingID", 9}};
  for (const auto& s : stored) engine->Prefs().SetInt(s.key, s.value);
  Load();
  engine->RunSeconds(2.5);
  SceneObject* vehicles = At("/Backdrop/Vehicles");
  ASSERT_EQ(vehicles->Children().size(), 3u);
  // The families' first vehicles stand in for choices not in their lists.
  EXPECT_EQ(vehicles->Children()[0]->Name(), "City bus");
  // "BusID" -3 lies below its list and "TruckID" 1 << 30 far above, so both ends of the range are
  // tried.
  EXPECT_EQ(vehicles->Children()[2]->Name(), "Box truck");
  EXPECT_EQ(engine->Prefs().GetInt("CarID"), 99);  // shown around, never rewritten
}

TEST_F(MenuScene, ExitDialogCoversTheMenuAndYesQuitsWithTheStoreClosed) {
  // The seed and the fixture's address keep this folder apart from those of other runs. Anything
  // left under the same name is removed first, so the store starts out empty.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("tightspot-menu-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.sqlite";
  EngineOptions options;
  options.prefs = SqlitePrefsBackend::Open(file);
  // The scenes registered in SetUp went with the old engine, so the new one needs them again
  // before Load.
  engine = std::make_unique<Engine>(std::move(options));
  RegisterGameScenes(engine->Scenes(), SourceContent());
  engine->Scenes().Add(std::string(scene_names::kGarage), [](Scene&) {});
  Load();
  // Runs past the splash, so that the dialog is what covers the buttons below.
  engine->RunSeconds(2.1);

  Click("/Canvas/Exit");
  ASSERT_TRUE(At("/Canvas/ExitDialoge")->ActiveInHierarchy());
  // Behind the dialog nothing can be pressed.
  UiLayout layout;
  layout.Build(engine->ActiveScene(), 1280, 720);
  for (const char* path : {"/Canvas/Modes/Garage", "/Canvas/Exit", "/Canvas/Spotlight"}) {
    const Rect r = layout.Elements()[static_cast<size_t>(layout.Find(At(path)))].rect;
    UiHit hit = layout.HitTest({r.x + r.w / 2, r.y + r.h / 2});
    // Over the UI but with no button means the dialog swallows the press: it reaches neither the
    // button behind nor the scene.
    EXPECT_TRUE(hit.OverUi()) << path;
    EXPECT_EQ(hit.button, nullptr) << path;
  }
  Click("/Canvas/ExitDialoge/Panel/No");
  EXPECT_FALSE(At("/Canvas/ExitDialoge")->ActiveInHierarchy());
  engine->RunFrames(3);
  EXPECT_FALSE(engine->Device().QuitRequested());

  Click("/Canvas/Exit");
  Click("/Canvas/ExitDialoge/Panel/Yes");
  EXPECT_TRUE(engine->Device().QuitRequested());
  engine.reset();  // the game ends
  // SQLite deletes the "-wal" file when the last connection closes properly, so its absence shows
  // that destroying the engine closed the store. Reading the values back through a new store then
  // shows that they reached the file.
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal"));
  PrefStore reopened(SqlitePrefsBackend::Open(file));
  EXPECT_EQ(reopened.GetInt("FirstRun"), 3);
  EXPECT_EQ(reopened.GetInt("Controll"), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(MenuScene, SpotlightButtonLightsTheCarOnShow) {
  Load();
  SceneObject* light = At("/Backdrop/UpGradeSpotLight");
  ASSERT_FALSE(light->ActiveSelf());
  Click("/Canvas/Spotlight");
  EXPECT_TRUE(light->ActiveSelf());
  Click("/Canvas/Spotlight");
  EXPECT_FALSE(light->ActiveSelf());
}

}  // namespace
}  // namespace ts
