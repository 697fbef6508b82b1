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
  Scene& ActiveScene() { return *scene_; }

  // Requests a load; it happens at the end of the current frame. An unknown
  // name or index is logged and ignored.
  void LoadScene(std::string_view name) override;
  void LoadScene(int buildIndex) override;
  // Loads at once (start-up, tests). False when no such scene exists.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);
  bool LoadPending() const { return pendingLoad_ >= 0; }

  void Frame(float realSeconds = kFrameSeconds);
  void RunFrames(int frames, float realSeconds = kFrameSeconds);
  // Frames of `realSeconds` until `seconds` of real time have passed.
  void RunSeconds(double seconds, float realSeconds = kFrameSeconds);

  // Called once per frame in the drawing phase (the window's renderer).
  void SetDrawHook(std::function<void(Scene&)> draw) { draw_ = std::move(draw); }
  // Called after every scene load, with the new scene (renderer, tools).
  void SetSceneLoadedHook(std::function<void(Scene&)> hook) { loaded_ = std::move(hook); }

 private:
  void DoLoad(int buildIndex);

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
  std::function<void(Scene&)> draw_;
  std::function<void(Scene&)> loaded_;
};

}  // namespace ts
