// Leaving a family level for its level list headless: from the tap on Exit in
// the pause panel (or Levels in the finish window) to the end of the list's
// first frame, which takes the level down, builds the level list with its
// showroom and starts it. Loading the level itself is not part of the switch.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace {

void LevelToList(benchmark::State& state, std::string_view level, std::string_view list,
                 const char* button) {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  engine.Prefs().SetInt("CarLevelID", 4);
  engine.Prefs().SetInt("CarLevelNum", 30);
  engine.Prefs().SetInt("BusLevelNum", 10);
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneNow(level);
    engine.RunFrames(30);  // the vehicle is found and the level runs
    ts::SceneObject* exit = engine.ActiveScene().FindPath(button);
    exit->Parent()->SetActive(true);  // the panel the button is on is open
    ts::Button& press = *exit->GetComponent<ts::Button>();
    state.ResumeTiming();
    press.Click();
    engine.Frame();  // the load happens at the end of this frame
    engine.Frame();  // the list's first frame
    benchmark::DoNotOptimize(engine.ActiveScene().FindComponent<ts::Button>());
  }
  if (engine.ActiveScene().Name() != list) state.SkipWithError("the level list did not load");
}

void BM_CarDayExitToCarSelect(benchmark::State& state) {
  LevelToList(state, ts::scene_names::kCarDay, ts::scene_names::kCarSelect,
              "/Canvas/PauseMenu/Buttons/Exit");
}
void BM_CarNightLevelsToCarSelect(benchmark::State& state) {
  LevelToList(state, ts::scene_names::kCarNight, ts::scene_names::kCarSelect,
              "/Canvas/FinishMenu/Buttons/Levels");
}
void BM_BusDayExitToBusSelect(benchmark::State& state) {
  LevelToList(state, ts::scene_names::kBusDay, ts::scene_names::kBusSelect,
              "/Canvas/PauseMenu/Buttons/Exit");
}

BENCHMARK(BM_CarDayExitToCarSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarNightLevelsToCarSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusDayExitToBusSelect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
