// Pictures of a level as the player sees it in the window, for the docs and
// for checking the drawing by eye. Run under a display (Xvfb will do):
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/screenshot CarDay day.png
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/screenshot CarDay parked.png --parked
// With --parked the vehicle is put, stopped, on the level's parking place and
// the game runs on for a second, so the picture shows the place won: the
// marking's colour, the countdown and the progress bar.
// --wait SECONDS runs the scene that long first (past the menu's splash);
// --click PATH (again for more) then taps those on-screen buttons in turn, a
// few frames apart, before the picture:
//   xvfb-run -a build/bench/screenshot Menu settings.png --wait 2.2 --click /Canvas/Settings
// With --play SCRIPT a playtest script runs first, headless, on the loaded
// scene (stored values, clicks into a screen), and the picture shows where it
// left the game:
//   build/bench/screenshot CarSelect showroom.png --play docs/screenshots/showroom.play
// A window opens within the screen, so an upright picture at --resolution
// 720x1280 wants a screen at least that tall ("-screen 0 1600x1400x24").
// --notice TEXT shows a notice over the scene as the window shows the
// player's (no sound device...), where it hides nothing.
// --quality N draws the world at that quality (0, the best, by default; 3 is
// what a slow machine's automatic choice comes to).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/playtest.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/window/window_app.h"
#include "support/source_assets.h"

using namespace ts;

namespace {

constexpr int kSettleFrames = 20;  // the vehicle is spawned and has landed
constexpr int kParkedFrames = 60;  // a second on the place

bool PutOnPlace(Engine& engine) {
  Scene& scene = engine.ActiveScene();
  SceneObject* place = scene.Find("Place");
  SceneObject* vehicle = scene.FindWithTag("Player");
  RigidBody* body = vehicle ? vehicle->GetComponent<RigidBody>() : nullptr;
  if (!place || !body) return false;
  Vec3 at = place->WorldPosition();
  at.y = vehicle->WorldPosition().y;  // keep the wheels on the ground
  body->Teleport(at, place->WorldRotation());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: screenshot SCENE OUT.png [--parked] [--resolution WxH] [--wait SECONDS] "
                 "[--click PATH]... [--play SCRIPT] [--notice TEXT] [--quality 0..4]\n");
    return 2;
  }
  std::string scene = argv[1], out = argv[2];
  bool parked = false;
  int width = 1280, height = 720;
  double wait = 0;
  int quality = 0;
  std::vector<std::string> clicks;
  std::string script, notice;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--parked") == 0) {
      parked = true;
    } else if (std::strcmp(argv[i], "--notice") == 0 && i + 1 < argc) {
      notice = argv[++i];
    } else if (std::strcmp(argv[i], "--play") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else if (std::strcmp(argv[i], "--resolution") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
        std::fprintf(stderr, "screenshot: --resolution wants WxH\n");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc) {
      wait = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
      quality = std::atoi(argv[++i]);
      if (quality < 0 || quality >= kRenderQualityLevels) {
        std::fprintf(stderr, "screenshot: --quality wants 0 (the best) to %d\n",
                     kRenderQualityLevels - 1);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--click") == 0 && i + 1 < argc) {
      clicks.push_back(argv[++i]);
    }
  }

  Engine engine;
  RegisterAllScenes(engine, SourceContent());
  engine.Device().SetDesktop(true);  // as the desktop window has it, before the scene starts
  if (!engine.Scenes().Find(scene) || !engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "screenshot: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  if (!script.empty()) {
    Playtest playtest(engine, std::cerr);
    if (int code = playtest.RunFile(script); code != Playtest::kPassed) return code;
  }
  if (auto* look = engine.ActiveScene().FindComponent<RenderSettings>()) look->quality = quality;
  if (!notice.empty()) Log::Notice(notice);
  WindowApp app(engine);
  WindowOptions o;
  o.adaptQuality = false;  // a picture at the best quality
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.pace = false;
  o.fixedDelta = Engine::kFrameSeconds;
  bool placed = false;
  o.onFrame = [&](WindowApp&, int frame) {
    if (parked && frame == kSettleFrames) placed = PutOnPlace(engine);
    return true;
  };
  std::string error;
  if (!app.Open(o, &error)) {
    std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    return 2;
  }
  int frames = kSettleFrames + (parked ? kParkedFrames : 10) + static_cast<int>(wait * 60);
  for (int i = 0; i < frames; ++i)
    if (!app.RunFrame()) break;
  for (const std::string& path : clicks) {
    SceneObject* target = engine.ActiveScene().FindPath(path);
    Button* button = target ? target->GetComponent<Button>() : nullptr;
    if (!button) {
      std::fprintf(stderr, "screenshot: no button at %s\n", path.c_str());
      return 2;
    }
    button->Click();
    for (int i = 0; i < 30; ++i) app.RunFrame();
  }
  if (parked && !placed) {
    std::fprintf(stderr, "screenshot: scene '%s' has no parking place or no vehicle body\n",
                 scene.c_str());
    return 1;
  }
  if (!app.Screenshot(out)) {
    std::fprintf(stderr, "screenshot: could not write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
