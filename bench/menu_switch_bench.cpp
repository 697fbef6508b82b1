// Leaving the main menu for a level headless: from the tap on a load button
// (MainUtility::LoadLevel) to the end of the level's first frame, which takes
// the menu down, builds the level scene and starts it. Loading the menu
// itself is measured beside it, and is not part of the switch.

#include <benchmark/benchmark.h>

#include <string>

#include "front_end/main_utility.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace {

void MenuToLevel(benchmark::State& state, std::string_view level) {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  engine.Prefs().SetInt("CarLevelID", 4);
  const std::string name(level);
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneNow(ts::scene_names::kMenu);
    engine.Frame();
    ts::MainUtility& menu = *engine.ActiveScene().FindComponent<ts::MainUtility>();
    state.ResumeTiming();
    menu.LoadLevel(name);
    engine.Frame();  // the load happens at the end of this frame
    engine.Frame();  // the level's first frame
    benchmark::DoNotOptimize(engine.ActiveScene().FindWithTag("Player"));
  }
  if (engine.ActiveScene().Name() != name) state.SkipWithError("the level did not load");
}

void BM_MenuToCarDay(benchmark::State& state) { MenuToLevel(state, ts::scene_names::kCarDay); }
void BM_MenuToBusNight(benchmark::State& state) { MenuToLevel(state, ts::scene_names::kBusNight); }
void BM_MenuToGamePlay(benchmark::State& state) { MenuToLevel(state, ts::scene_names::kGamePlay); }

void BM_LoadMenu(benchmark::State& state) {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  for (auto _ : state) {
    engine.LoadSceneNow(ts::scene_names::kMenu);
    engine.Frame();
  }
}

BENCHMARK(BM_MenuToCarDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuToBusNight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuToGamePlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
