/*
 * Steps the active scene frame by frame, replaces it on request and can play a second scene over
 * it. A load or an aside asked for during a frame is only noted; Frame carries it out after
 * stepping, so such a request does not destroy the scene whose component made it. An aside has its
 * own clock, preferences, adverts and loader but shares audio, device and input with the game, so
 * OpenAside saves the orientation and listener pause and EndAside puts them back.
 */
#include "platform/runtime/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/local_ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/pref_store.h"

namespace ts {

// The world of a scene played aside: everything a scene reaches that must not
// be the game's own while it plays, and what it changed of what is shared.
struct Engine::Aside {
  // Any load asked for inside the aside scene ends it.
  class Loader final : public SceneLoader {
   public:
    // Only a flag, as the caller may be a component of the scene to be destroyed; Frame ends the
    // aside once FrameAside has returned.
    bool ending = false;
    void LoadScene(std::string_view) override { ending = true; }
    void LoadScene(int) override { ending = true; }
    void PlayAside(AsidePlay) override { Log::Write("a scene played aside plays nothing aside"); }
  };

  AsidePlay play;
  // Members are destroyed in reverse order, so the scene goes before the services and the services
  // before what they were built from.
  Clock clock;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<AdsService> ads;
  Loader loader;
  std::unique_ptr<Services> services;
  std::unique_ptr<Scene> scene;
  // What the aside scene may change of the shared device and sound.
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool listenerPaused = false;
};

Engine::Engine(EngineOptions options) {
  if (!options.prefs) options.prefs = std::make_unique<MemoryPrefsBackend>();
  prefs_ = std::make_unique<PrefStore>(std::move(options.prefs));
  audio_ = std::make_unique<AudioSystem>(std::move(options.audio));
  device_ = std::make_unique<DeviceServices>(options.seed);
  input_ = std::make_unique<InputState>();
  // The raw pointer stays good because ads_ is declared after device_ and so is destroyed first.
  // The size is read at each call, not fixed here.
  DeviceServices* device = device_.get();
  ads_ = options.ads ? std::move(options.ads) : std::make_unique<LocalAdsService>(clock_, [device] {
    return Vec2{static_cast<float>(device->ScreenWidth()),
                static_cast<float>(device->ScreenHeight())};
  });
  services_.reset(new Services{clock_, *prefs_, *audio_, *device_, *input_, *this, *ads_});
  // An empty scene with no build index, so that scene_ can be dereferenced before the first load.
  scene_ = std::make_unique<Scene>(*services_, "", -1);
  ads_->SetScene(scene_.get());
}

Engine::~Engine() {
  // First, while scene_ still exists: EndAside hands it to the loaded hook.
  EndAside();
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

// Destroys the loaded scene during the call, so a component of that scene must use LoadScene
// instead.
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

Scene& Engine::ActiveScene() { return aside_ ? *aside_->scene : *scene_; }

void Engine::PlayAside(AsidePlay play) {
  if (aside_ || pendingAside_) {
    Log::Write("a scene already plays aside: " + play.scene + " is not played");
    return;
  }
  if (registry_.IndexOf(play.scene) < 0) {
    Log::Write("no scene named " + play.scene);
    return;
  }
  pendingAside_ = std::make_unique<AsidePlay>(std::move(play));
}

void Engine::OpenAside() {
  auto aside = std::make_unique<Aside>();
  aside->play = std::move(*pendingAside_);
  pendingAside_.reset();
  Aside& a = *aside;
  auto copy = std::make_unique<MemoryPrefsBackend>();
  // The aside starts from the game's preferences, but what it writes goes to this copy.
  copy->PutAll(prefs_->Entries());
  a.prefs = std::make_unique<PrefStore>(std::move(copy));
  DeviceServices* device = device_.get();
  a.ads = std::make_unique<LocalAdsService>(a.clock, [device] {
    return Vec2{static_cast<float>(device->ScreenWidth()),
                static_cast<float>(device->ScreenHeight())};
  });
  a.services.reset(new Services{a.clock, *a.prefs, *audio_, *device_, *input_, a.loader, *a.ads});
  // Saved before prepare runs, so that changes made there are undone too.
  a.orientation = device_->Orientation();
  a.listenerPaused = audio_->ListenerPaused();
  // The loaded scene's sounds wait silent; the aside's are heard.
  audio_->HushAll(true);
  audio_->SetListenerPaused(false);
  if (a.play.prepare) a.play.prepare(*a.services);
  const int index = registry_.IndexOf(a.play.scene);
  a.scene = std::make_unique<Scene>(*a.services, a.play.scene, index);
  a.ads->SetScene(a.scene.get());
  a.scene->BeginBuild();
  registry_.At(index)->build(*a.scene);
  a.scene->EndBuild();
  // Set only once the scene is built; until then ActiveScene still gives the loaded one.
  aside_ = std::move(aside);
  if (aside_->play.built) aside_->play.built(*aside_->scene);
  if (loaded_) loaded_(*aside_->scene);
}

void Engine::EndAside() {
  pendingAside_.reset();
  if (!aside_) return;
  // Taken out of aside_ first, so the hooks below see no aside playing and a nested EndAside
  // returns at once.
  std::unique_ptr<Aside> aside = std::move(aside_);
  aside->ads->SetScene(nullptr);
  aside->scene.reset();  // its components go while its services still stand
  device_->SetOrientation(aside->orientation);
  audio_->SetListenerPaused(aside->listenerPaused);
  audio_->HushAll(false);
  // Moved out because the reset destroys play, and called last, when the game's state is back.
  std::function<void()> ended = std::move(aside->play.ended);
  aside.reset();
  if (loaded_) loaded_(*scene_);
  if (ended) ended();
}

void Engine::FrameAside(float realSeconds) {
  Aside& a = *aside_;
  // With framesNow giving 3, a real frame of 1/60 s becomes three steps of 1/180 s, and only the
  // last sounds and draws. Negative counts are taken as 0, which steps nothing.
  const int frames = a.play.framesNow ? std::max(a.play.framesNow(), 0) : 1;
  // Kept at 0 or above, since StepScene takes a negative value to mean a frame that is not shown.
  const float sound = std::max(realSeconds, 0.0f);
  for (int i = 0; i < frames && !a.loader.ending; ++i) {
    if (a.play.beforeFrame) a.play.beforeFrame();
    StepScene(*a.scene, a.clock, realSeconds / static_cast<float>(frames),
              i + 1 == frames ? sound : -1.0f);
  }
  if (frames == 0) {  // held: the same picture again
    audio_->Advance(sound);
    if (draw_) draw_(*a.scene);
  }
}

void Engine::DoLoad(int buildIndex) {
  // Before scene_ is replaced, as it still uses the old one. It also drops an aside that was
  // waiting to open.
  EndAside();
  // Cleared before the build, so a load requested while building stays pending for the next Frame.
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

void Engine::StepScene(Scene& scene, Clock& clock, float realSeconds, float soundSeconds) {
  const int steps = clock.BeginFrame(realSeconds);
  scene.RunStarts();
  for (int i = 0; i < steps; ++i) {
    clock.SetInFixedStep(true);
    scene.RunFixedStep(clock.FixedDelta());
    clock.SetInFixedStep(false);
    // Run again after each fixed step, so starts that a step leaves waiting are done before the
    // next step or the frame phase.
    scene.RunStarts();
  }
  scene.RunFrame();
  scene.GetScheduler().RunDue();
  scene.RunAfterFrame();
  // Only the frame of the game that is shown sounds and draws.
  if (soundSeconds >= 0) {
    audio_->Advance(soundSeconds);
    if (draw_) draw_(scene);
  }
  scene.GetScheduler().RunEndOfFrame();
  scene.ApplyDestroys();
}

void Engine::Frame(float realSeconds) {
  if (aside_) {
    FrameAside(realSeconds);
    if (aside_->loader.ending) EndAside();
  } else {
    StepScene(*scene_, clock_, realSeconds, std::max(realSeconds, 0.0f));
  }
  // A load wins over a waiting aside. While an aside plays, the loaded scene and its clock stand
  // still.
  if (pendingLoad_ >= 0)
    DoLoad(pendingLoad_);
  else if (pendingAside_)
    OpenAside();
}

void Engine::RunFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Frame(realSeconds);
}

void Engine::RunSeconds(double seconds, float realSeconds) {
  // Rounded, not cut off: 1 s divided by the float 1/60 comes out just under 60, which would lose
  // a frame.
  int frames = static_cast<int>(std::llround(seconds / realSeconds));
  RunFrames(frames, realSeconds);
}

}  // namespace ts
