// One frame of the engine over 1,000 objects with a trivial frame step, beside
// a plain loop of virtual calls over the very same components.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

constexpr int kObjects = 1000;

class Spinner : public Component {
 public:
  TS_COMPONENT(Spinner)
  void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

struct World {
  Engine engine;
  std::vector<Component*> components;
  World() {
    Log::SetEcho(false);
    engine.Scenes().Add("Bench", [this](Scene& s) {
      for (int i = 0; i < kObjects; ++i)
        components.push_back(&s.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>());
    });
    engine.LoadSceneNow("Bench");
    engine.Frame();
  }
};

void EngineFrame(benchmark::State& state) {
  World w;
  for (auto _ : state) w.engine.Frame(0);  // no time passes: no fixed steps
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(EngineFrame);

void PlainVirtualLoop(benchmark::State& state) {
  World w;
  for (auto _ : state)
    for (Component* c : w.components) c->OnFrame();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PlainVirtualLoop);

}  // namespace
}  // namespace ts

BENCHMARK_MAIN();
