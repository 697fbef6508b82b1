/*
 * Builds the services, owns the one active scene and drives both through every frame. A scene
 * change takes one of two routes: LoadScene only records an index, which Frame acts on as its last
 * step, while LoadSceneNow goes straight to DoLoad. The adverts service is handed a bare scene
 * pointer, so it gets null before a scene is destroyed.
 */
#include "platform/runtime/engine.h"

#include <cmath>

#include "platform/ads/local_ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"

namespace ts {

Engine::Engine(EngineOptions options) {
  if (!options.prefs) options.prefs = std::make_unique<MemoryPrefsBackend>();
  prefs_ = std::make_unique<PrefStore>(std::move(options.prefs));
  audio_ = std::make_unique<AudioSystem>(std::move(options.audio));
  device_ = std::make_unique<DeviceServices>(options.seed);
  input_ = std::make_unique<InputState>();
  DeviceServices* device = device_.get();
  // The raw device pointer stays good because device_ is declared before ads_ and so is destroyed
  // after it.
  ads_ = options.ads ? std::move(options.ads) : std::make_unique<LocalAdsService>(clock_, [device] {
    return Vec2{static_cast<float>(device->ScreenWidth()),
                static_cast<float>(device->ScreenHeight())};
  });
  services_.reset(new Services{clock_, *prefs_, *audio_, *device_, *input_, *this, *ads_});
  // A scene from no registry entry, so Frame and ActiveScene work before the first load.
  scene_ = std::make_unique<Scene>(*services_, "", -1);
  ads_->SetScene(scene_.get());
}

Engine::~Engine() {
  ads_->SetScene(nullptr);
  scene_.reset();  // components may still talk to the services while they go
}

void Engine::LoadScene(std::string_view name) {
  int index = registry_.IndexOf(name);
  if (index < 0) {
    Log::Write("no scene named " + std::string(name));
    return;
  }
  // A later request in the same frame replaces this one.
  pendingLoad_ = index;
}

void Engine::LoadScene(int buildIndex) {
  if (!registry_.At(buildIndex)) {
    Log::Write("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = buildIndex;
}

bool Engine::LoadSceneNow(std::string_view name) {
  int index = registry_.IndexOf(name);
  if (index < 0) return false;
  DoLoad(index);
  return true;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (!registry_.At(buildIndex)) return false;
  DoLoad(buildIndex);
  return true;
}

void Engine::DoLoad(int buildIndex) {
  // Cleared before building, so a LoadScene made by the build or the loaded hook is kept for a
  // later frame. The index must be valid: the entry is dereferenced unchecked.
  pendingLoad_ = -1;
  const SceneRegistry::Entry& entry = *registry_.At(buildIndex);
  ads_->SetScene(nullptr);
  scene_.reset();  // the old scene's components are destroyed before the new ones wake
  scene_ = std::make_unique<Scene>(*services_, entry.name, buildIndex);
  ads_->SetScene(scene_.get());
  scene_->BeginBuild();
  entry.build(*scene_);
  scene_->EndBuild();
  if (loaded_) loaded_(*scene_);
}

void Engine::Frame(float realSeconds) {
  // Bound for the whole frame, so the scene must stay in place until the last line.
  Scene& scene = *scene_;
  const int steps = clock_.BeginFrame(realSeconds);
  scene.RunStarts();
  for (int i = 0; i < steps; ++i) {
    clock_.SetInFixedStep(true);
    scene.RunFixedStep(clock_.FixedDelta());
    clock_.SetInFixedStep(false);
    scene.RunStarts();
  }
  scene.RunFrame();
  scene.GetScheduler().RunDue();
  scene.RunAfterFrame();
  audio_->Advance(clock_.UnscaledDelta());
  if (draw_) draw_(scene);
  scene.GetScheduler().RunEndOfFrame();
  scene.ApplyDestroys();
  if (pendingLoad_ >= 0) DoLoad(pendingLoad_);
}

void Engine::RunFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Frame(realSeconds);
}

void Engine::RunSeconds(double seconds, float realSeconds) {
  // Rounded, not cut off: 1 second over the float 1/60 gives about 59.999997, which must count as
  // 60 frames.
  int frames = static_cast<int>(std::llround(seconds / realSeconds));
  RunFrames(frames, realSeconds);
}

}  // namespace ts
