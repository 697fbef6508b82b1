#pragma once
// What the components of a scene reach beyond the scene itself: the game's
// services and the way to ask for another scene. The runtime owns all of them
// (platform/runtime/engine.h); the scene layer only knows their names.

#include <functional>
#include <string>
#include <string_view>

namespace ts {

class AdsService;
class AudioSystem;
class Clock;
class DeviceServices;
class InputState;
class PrefStore;

struct Services;
class Scene;

// A scene played over the active one for a while, which then hands back to it
// as it was: a replay watched from a level's result window. It is built by
// name like any scene, on a clock, a store and an ads service of its own; the
// store starts as a copy of the game's and goes with the scene, so nothing
// it writes is kept, and its adverts are refused. While it plays, the active
// scene stands still (its clock, routines and delayed calls wait; its sounds
// are hushed) and the window draws and hears the aside scene instead. A
// scene load asked for inside it ends it, at the end of that frame.
struct AsidePlay {
  std::string scene;
  // Before it is built: its store and its clock may be set up.
  std::function<void(const Services&)> prepare;
  // Once built, before its first frame.
  std::function<void(Scene&)> built;
  // How many of its frames run in this frame of the game: 0 holds it (it is
  // still drawn), more runs it faster. Empty: one.
  std::function<int()> framesNow;
  // Before each of its frames.
  std::function<void()> beforeFrame;
  // Once it has gone and the scene it was played over is back.
  std::function<void()> ended;
};

// Asks for a scene load; the runtime does it at the end of the frame.
class SceneLoader {
 public:
  virtual ~SceneLoader() = default;
  virtual void LoadScene(std::string_view name) = 0;
  virtual void LoadScene(int buildIndex) = 0;
  // Plays a scene aside (above), from the end of this frame. One at a time:
  // asked for while one plays, it is refused with a log line.
  virtual void PlayAside(AsidePlay play) = 0;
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
