// Peak memory of a headless level run: the car day scene loaded and driven for
// 20 seconds of game time, then reloaded a few times as a player retrying would.
// Prints the peak resident size in MB.

#include <sys/resource.h>

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"

int main() {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes());
  engine.Prefs().SetInt("CarLevelID", 4);
  for (int run = 0; run < 5; ++run) {
    if (!engine.LoadSceneNow(ts::scene_names::kCarDay)) return 1;
    engine.RunSeconds(0.5);
    if (ts::SceneObject* pedal = engine.ActiveScene().FindPath("/Canvas/Controls/Accelerator"))
      pedal->GetComponent<ts::Button>()->Press();
    engine.RunSeconds(4);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
