#include "app/game_app.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#include "app/playtest.h"
#include "app/sandbox_scene.h"
#include "app/scene_dump.h"
#include "content/content_check.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "scenes/build_order.h"

namespace ts {
namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

std::string SceneList(Engine& engine) {
  std::string names;
  for (auto& e : engine.Scenes().Entries()) names += (names.empty() ? "" : ", ") + e.name;
  return names;
}

}  // namespace

void RegisterAllScenes(Engine& engine) {
  RegisterGameScenes(engine.Scenes());
  RegisterSandboxScene(engine.Scenes());
}

int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err) {
  if (options.checkContent) {
    int problems = CheckContent(out);
    if (problems > 0) err << "tightspot: " << problems << " content problem" << (problems == 1 ? "" : "s") << "\n";
    return problems > 0 ? 1 : 0;
  }
  std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  EngineOptions engineOptions;
  engineOptions.prefs = SqlitePrefsBackend::Open(PrefsFileIn(dataDir));
  engineOptions.seed = options.seed;
  Engine engine(std::move(engineOptions));
  RegisterAllScenes(engine);

  if (!options.scene.empty() && !engine.Scenes().Find(options.scene)) {
    err << "tightspot: no scene named '" << options.scene << "' (scenes: " << SceneList(engine) << ")\n";
    return 2;
  }
  const std::string first = options.scene.empty() ? engine.Scenes().At(0)->name : options.scene;

  if (!options.playScript.empty()) {
    Playtest playtest(engine, out);
    if (!options.scene.empty()) engine.LoadSceneNow(options.scene);
    return playtest.RunFile(options.playScript);
  }

  if (options.headless) {
    engine.LoadSceneNow(first);
    if (options.dump) {
      engine.Frame();  // let the scene start: loaders show their level then
      DumpScene(engine.ActiveScene(), out);
      return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    for (int i = 0; options.frames < 0 || i < options.frames; ++i) {
      if (interrupted || engine.Device().QuitRequested()) break;
      engine.Frame();
    }
    return 0;
  }

  err << "tightspot: the window is not available in this build; use --headless\n";
  return 1;
}

}  // namespace ts
