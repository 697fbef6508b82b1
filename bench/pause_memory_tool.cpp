// Memory over a long session of clicking, through the real scenes and frame
// loop. A pointer goes down and up on the button's place on screen, the way
// the window hands clicks to the game.
//
//   pause_memory [CLICKS]        the car day level; its "Pause" button, then
//                                "Resume", CLICKS times (200000 by default)
//   pause_memory --random FRAMES [SCENE]
//                                from SCENE (the car day level by default) on,
//                                a pointer held down on any shown button or
//                                toggle of whatever scene is open, for up to
//                                two seconds at a time, seeded; 36000 frames
//                                (ten minutes at 60 a second) by default
//   pause_memory --window FRAMES [SCENE]
//                                the same in the real window (drawing, sound
//                                device): run it under a display or xvfb-run
//
// Prints the resident and peak resident memory (VmRSS, VmHWM) at checkpoints;
// flat figures after the first checkpoint mean nothing grows without end.
// Exits 1 when a click did not do what a player would see it do.

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer_router.h"
#include "platform/window/window_app.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// "VmRSS" or "VmHWM" of this process, in MB.
double StatusMb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(key);
  while (std::getline(status, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
      return std::atof(line.c_str() + n + 1) / 1024.0;
  return 0;
}

// Also what the program holds from malloc, to tell its own allocations from
// the rest of the resident size (libraries, the GL driver).
void Report(const char* what, long count) {
  std::printf("%-10s %9ld   rss %7.1f MB   peak %7.1f MB   heap in use %7.1f MB\n", what, count,
              StatusMb("VmRSS"), StatusMb("VmHWM"),
              static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1024.0 * 1024.0));
  std::fflush(stdout);
}

template <class T>
void Shown(ts::SceneObject& o, std::vector<ts::SceneObject*>& out) {
  std::vector<T*> all;
  o.GetComponentsInChildren(all);
  for (T* t : all)
    if (t->IsActiveAndEnabled()) out.push_back(&t->Object());
}

// Frames and a mouse, headless through the pointer router or in the real
// window (drawing, sound device, window events), as SDL would deliver them.
class Driver {
 public:
  explicit Driver(ts::Engine& engine) : engine_(engine) {}
  bool OpenWindow() {
    window_ = std::make_unique<ts::WindowApp>(engine_);
    ts::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.pace = false;
    o.fixedDelta = ts::Engine::kFrameSeconds;
    std::string error;
    if (window_->Open(o, &error)) return true;
    std::fprintf(stderr, "pause_memory: %s\n", error.c_str());
    return false;
  }
  void Frame() {
    if (window_) {
      window_->RunFrame();
    } else {
      engine_.Frame();
      layout_.Build(engine_.ActiveScene(), kWidth, kHeight);
    }
  }
  const ts::UiLayout& Layout() const { return window_ ? window_->Layout() : layout_; }
  void Mouse(bool down, ts::Vec2 at) {
    if (!window_) {
      if (down)
        pointers_.Down(ts::UiPointerRouter::kMouse, at, layout_);
      else
        pointers_.Up(ts::UiPointerRouter::kMouse, at, layout_);
      return;
    }
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x * window_->WindowWidth() / window_->DrawableWidth());
    e.button.y = static_cast<int>((window_->DrawableHeight() - at.y) * window_->WindowHeight() /
                                  window_->DrawableHeight());
    window_->HandleEvent(e);
  }
  // The middle of an object's place on screen this frame; false: not shown.
  bool Centre(const ts::SceneObject* object, ts::Vec2& at) const {
    const int element = Layout().Find(object);
    if (element < 0) return false;
    const ts::Rect r = Layout().Elements()[static_cast<size_t>(element)].rect;
    at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    return true;
  }
  bool Tap(const ts::SceneObject* object) {
    ts::Vec2 at;
    if (!Centre(object, at)) return false;
    Mouse(true, at);
    Mouse(false, at);
    return true;
  }

 private:
  ts::Engine& engine_;
  std::unique_ptr<ts::WindowApp> window_;
  ts::UiLayout layout_;
  ts::UiPointerRouter pointers_;
};

int PauseClicks(ts::Engine& engine, long clicks) {
  engine.Prefs().SetInt("CarLevelID", 0);  // a layout without a time limit
  if (!engine.LoadSceneNow(ts::scene_names::kCarDay)) return 1;
  engine.RunSeconds(1);
  ts::Scene& scene = engine.ActiveScene();
  ts::SceneObject* pause = scene.FindPath("/Canvas/Controls/Pause");
  ts::SceneObject* resume = scene.FindPath("/Canvas/PauseMenu/Buttons/Resume");
  if (!pause || !resume) {
    std::fprintf(stderr, "no Pause or Resume button in %s\n", scene.Name().c_str());
    return 1;
  }
  Driver driver(engine);
  driver.Frame();
  Report("clicks", 0);
  for (long i = 1; i <= clicks; ++i) {
    if (!driver.Tap(pause) || engine.Time().Scale() != 0) {
      std::fprintf(stderr, "click %ld on Pause did not pause the game\n", i);
      return 1;
    }
    driver.Frame();
    if (!driver.Tap(resume) || engine.Time().Scale() != 1) {
      std::fprintf(stderr, "click %ld on Resume did not resume the game\n", i);
      return 1;
    }
    driver.Frame();
    if (i == 1000 || i % 20000 == 0) Report("clicks", i);
  }
  return 0;
}

int RandomTaps(ts::Engine& engine, long frames, std::string scene, bool window) {
  if (!engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "no scene named %s\n", scene.c_str());
    return 2;
  }
  Driver driver(engine);
  if (window && !driver.OpenWindow()) return 2;
  std::mt19937 random(7);
  long presses = 0, loads = 0;
  engine.SetSceneLoadedHook([&](ts::Scene&) { ++loads; });
  long releaseAt = -1;
  ts::Vec2 held{};
  Report("frames", 0);
  for (long f = 1; f <= frames; ++f) {
    driver.Frame();
    if (releaseAt >= 0) {
      if (f >= releaseAt) {
        driver.Mouse(false, held);
        releaseAt = -1;
      }
    } else if (f % 5 == 0) {
      // Goes down on any shown control, held for up to two seconds.
      std::vector<ts::SceneObject*> targets;
      for (auto& root : engine.ActiveScene().Roots()) {
        Shown<ts::Button>(*root, targets);
        Shown<ts::Toggle>(*root, targets);
      }
      const ts::UiLayout& layout = driver.Layout();
      const int element =
          targets.empty()
              ? -1
              : layout.Find(
                    targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random)]);
      if (element >= 0) {
        const ts::Rect r = layout.Elements()[static_cast<size_t>(element)].rect;
        held = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        driver.Mouse(true, held);
        releaseAt = f + std::uniform_int_distribution<long>(1, 120)(random);
        ++presses;
      }
    }
    if (f % std::max(frames / 10, 1L) == 0) Report("frames", f);
  }
  std::printf("%ld presses, %ld scene loads, last scene %s\n", presses, loads,
              engine.ActiveScene().Name().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ts::Log::SetEcho(false);
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  if (argc >= 2 && (!std::strcmp(argv[1], "--random") || !std::strcmp(argv[1], "--window")))
    return RandomTaps(engine, argc >= 3 ? std::atol(argv[2]) : 36000,
                      argc >= 4 ? argv[3] : std::string(ts::scene_names::kCarDay),
                      argv[1][2] == 'w');
  const long clicks = argc >= 2 ? std::atol(argv[1]) : 200000;
  if (clicks <= 0) {
    std::fprintf(stderr, "usage: pause_memory [CLICKS] | --random|--window FRAMES [SCENE]\n");
    return 2;
  }
  return PauseClicks(engine, clicks);
}
