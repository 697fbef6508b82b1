#pragma once
// What the components of a scene reach beyond the scene itself: the game's
// services and the way to ask for another scene. The runtime owns all of them
// (platform/runtime/engine.h); the scene layer only knows their names.

#include <string_view>

namespace ts {

class AdsService;
class AudioSystem;
class Clock;
class DeviceServices;
class InputState;
class PrefStore;

// Asks for a scene load; the runtime does it at the end of the frame.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void LoadScene(std::string_view name) = 0;
  virtual void LoadScene(int buildIndex) = 0;
};

struct Services {
  Clock& clock;
  PrefStore& prefs;
  AudioSystem& audio;
  DeviceServices& device;
  InputState& input;
  SceneLoader& loader;
  AdsService& ads;
};

}  // namespace ts
