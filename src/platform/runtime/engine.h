#pragma once
// The running game: the services every component reaches (clock, preference
// store, audio, device, input), the active scene and the frame loop. What one
// Frame() does, in order: docs/frame_order.md.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ads_service.h"
#include "platform/audio/audio_device.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/core/services.h"
#include "platform/prefs/prefs_backend.h"

namespace ts {

class PrefStore;
class AudioSystem;
class DeviceServices;
class InputState;

struct EngineOptions {
  std::unique_ptr<PrefsBackend> prefs;  // default: in memory
  std::unique_ptr<AudioDevice> audio;   // default: silent
  unsigned long long seed = 0;          // 0: seeded from the system
  std::unique_ptr<AdsService> ads;      // default: the local house adverts
};

class Engine final : public SceneLoader {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit Engine(EngineOptions options = {});
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& Time() { return clock_; }
  PrefStore& Prefs() { return *prefs_; }
  AudioSystem& Audio() { return *audio_; }
  DeviceServices& Device() { return *device_; }
  InputState& Input() { return *input_; }
  AdsService& Ads() { return *ads_; }
  SceneRegistry& Scenes() { return registry_; }
  // The scene on screen: the one played aside while there is one.
  Scene& ActiveScene();
  // The scene loaded last, under whatever is played aside of it.
  Scene& LoadedScene() { return *scene_; }

  // Requests a load; it happens at the end of the current frame. An unknown
  // name or index is logged and ignored.
  void LoadScene(std::string_view name) override;
  void LoadScene(int buildIndex) override;
  // Loads at once (start-up, tests). False when no such scene exists.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);
  bool LoadPending() const { return pendingLoad_ >= 0; }
  // A scene played over the loaded one for a while (services.h).
  void PlayAside(AsidePlay play) override;
  bool AsidePlaying() const { return aside_ != nullptr; }
  // Ends the scene played aside now, if there is one.
  void EndAside();

  void Frame(float realSeconds = kFrameSeconds);
  void RunFrames(int frames, float realSeconds = kFrameSeconds);
  // Frames of `realSeconds` until `seconds` of real time have passed.
  void RunSeconds(double seconds, float realSeconds = kFrameSeconds);

  // Called once per frame in the drawing phase (the window's renderer).
  void SetDrawHook(std::function<void(Scene&)> draw) { draw_ = std::move(draw); }
  // Called after every scene load, with the new scene (renderer, tools).
  void SetSceneLoadedHook(std::function<void(Scene&)> hook) { loaded_ = std::move(hook); }

 private:
  struct Aside;
  void DoLoad(int buildIndex);
  void OpenAside();
  void FrameAside(float realSeconds);
  // One frame of `scene` on `clock`: the phases of docs/frame_order.md. A
  // frame that is shown (`soundSeconds` >= 0) advances the sound by that and
  // draws.
  void StepScene(Scene& scene, Clock& clock, float realSeconds, float soundSeconds);

  Clock clock_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<DeviceServices> device_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<Services> services_;
  SceneRegistry registry_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  std::unique_ptr<AsidePlay> pendingAside_;
  std::unique_ptr<Aside> aside_;
  std::function<void(Scene&)> draw_;
  std::function<void(Scene&)> loaded_;
};

}  // namespace ts
