// Loading a level scene headless: content read, objects built, physics world
// filled and the first frame run.

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace {

// The engine and scene registration are set up once, outside the timed loop, so only loads are
// measured; from the second iteration on, the previous iteration's scene is still active when the
// load begins.
void LoadLevelScene(benchmark::State& state, std::string_view scene) {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  // Picks the level for the car scenes only; the bus and GamePlay scenes go by other keys, which
  // are not set here.
  engine.Prefs().SetInt("CarLevelID", 4);
  for (auto _ : state) {
    engine.LoadSceneNow(scene);
    // One frame is enough because LoadSceneNow has already switched scenes, whereas a load asked
    // for by a button waits for a frame's end.
    engine.Frame();
    benchmark::DoNotOptimize(engine.ActiveScene().FindWithTag("Player"));
  }
}

void BM_LoadCarDay(benchmark::State& state) { LoadLevelScene(state, ts::scene_names::kCarDay); }
void BM_LoadCarNight(benchmark::State& state) { LoadLevelScene(state, ts::scene_names::kCarNight); }
void BM_LoadBusDay(benchmark::State& state) { LoadLevelScene(state, ts::scene_names::kBusDay); }
void BM_LoadGamePlay(benchmark::State& state) { LoadLevelScene(state, ts::scene_names::kGamePlay); }

// The unit changes only how times are printed; the library still picks the iteration count.
BENCHMARK(BM_LoadCarDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCarNight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBusDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
