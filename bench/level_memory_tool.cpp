// Peak memory of a headless level run: the car day scene loaded and its car
// driven down the lane with the on-screen accelerator, then the level
// reloaded and driven again as a player retrying would, 20 seconds of game
// time in all. Prints how far the car went and the peak resident size in MB;
// exits 1 when the car did not really drive.

#include <sys/resource.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

int main() {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  engine.Prefs().SetInt("CarLevelID", 0);
  float shortest = 1e9f;
  for (int run = 0; run < 5; ++run) {
    if (!engine.LoadSceneNow(ts::scene_names::kCarDay)) return 1;
    engine.RunSeconds(0.5);
    ts::Scene& scene = engine.ActiveScene();
    ts::SceneObject* car = scene.FindWithTag("Player");
    ts::SceneObject* pedal = scene.FindPath("/Canvas/Controls/Accelerator");
    if (!car || !pedal) return 1;
    const ts::Vec3 from = car->WorldPosition();
    pedal->GetComponent<ts::Button>()->Press();
    engine.RunSeconds(2.5);
    pedal->GetComponent<ts::Button>()->Release();
    engine.RunSeconds(1);
    const float driven = ts::Distance(from, car->WorldPosition());
    if (driven < shortest) shortest = driven;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("shortest drive of 5: %.1f m\n", static_cast<double>(shortest));
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return shortest > 5 ? 0 : 1;
}
