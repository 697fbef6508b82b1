// How long each level scene takes to load with the full content: headless
// (silent clips, no window) and in the window, where the clips are made from
// their recipes and the meshes go to the GPU. Each scene is loaded at the last
// level of its list, the first time in the run and then once more; the load
// (the scene built: content, objects, physics, clips) and the first frame
// after it (in the window: drawn, which on the first sight of a look also
// compiles its shaders) are timed apart:
//   build-rel/bench/first_load --headless
//   xvfb-run -a -s "-screen 0 1600x1000x24" build-rel/bench/first_load

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/window/window_app.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"
#include "vehicle/level_manager.h"

using namespace ts;

namespace {

// Each level scene with the stored values that show its list's last level.
struct LevelScene {
  std::string_view scene;
  const char* key;
  int level;
};

const LevelScene kScenes[] = {
    {scene_names::kCarDay, "CarLevelID", 54},     {scene_names::kCarNight, "CarLevelID", 54},
    {scene_names::kBusDay, "BusLevelID", 14},     {scene_names::kBusNight, "BusLevelID", 14},
    {scene_names::kTruckDay, "TruckLevelID", 14}, {scene_names::kTruckNight, "TruckLevelID", 14},
    {scene_names::kGamePlay, "1Level", 14},       {scene_names::kDayCar, "2Level", 19},
    {scene_names::kCourse, "CarLevelID", 54},     {scene_names::kTruckCourse, "CarLevelID", 54},
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  Log::SetEcho(false);
  Engine engine;
  RegisterAllScenes(engine, SourceContent());
  engine.Prefs().SetInt("Mode", 2);
  WindowApp app(engine);
  if (!headless) {
    // As the game does before its first scene: clips from their recipes.
    ClipLibrary::Shared().SetSynthesize(true);
    engine.LoadSceneNow(scene_names::kMenu);
    WindowOptions o;
    o.vsync = false;
    o.pace = false;
    o.fixedDelta = Engine::kFrameSeconds;
    std::string error;
    if (!app.Open(o, &error)) {
      std::fprintf(stderr, "first_load: %s\n", error.c_str());
      return 2;
    }
    for (int i = 0; i < 10; ++i) app.RunFrame();
  }
  std::printf("%-12s %12s %12s %12s %12s\n", "scene", "first load", "first frame", "again load",
              "again frame");
  for (const LevelScene& s : kScenes) {
    double times[4] = {0, 0, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {
      engine.Prefs().SetInt(s.key, s.level);
      LevelManager::lvl = s.level;  // the jeeps' level, set by their level list
      const auto start = std::chrono::steady_clock::now();
      if (!engine.LoadSceneNow(s.scene)) {
        std::fprintf(stderr, "first_load: %s did not load\n", std::string(s.scene).c_str());
        return 1;
      }
      const auto loaded = std::chrono::steady_clock::now();
      if (headless)
        engine.Frame();
      else
        app.RunFrame();
      times[pass * 2] = Milliseconds(loaded - start);
      times[pass * 2 + 1] = Milliseconds(std::chrono::steady_clock::now() - loaded);
    }
    std::printf("%-12s %12.1f %12.1f %12.1f %12.1f\n", std::string(s.scene).c_str(), times[0],
                times[1], times[2], times[3]);
  }
  return 0;
}
