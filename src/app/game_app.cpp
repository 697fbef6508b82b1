#include "app/game_app.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/app_icon.h"
#include "app/content_check.h"
#include "app/level_map.h"
#include "app/level_tools.h"
#include "app/playtest.h"
#include "app/replay_command.h"
#include "app/sandbox_scene.h"
#include "app/scene_dump.h"
#include "content/game_content.h"
#include "editor/editor_scene.h"
#include "editor/editor_session.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene_registry.h"
#include "platform/device/device_services.h"
#include "platform/prefs/data_dir.h"
#include "platform/render/program_cache.h"
#include "platform/runtime/engine.h"
#include "platform/window/game_window.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"

namespace ts {
namespace {

// Set by the signal handler and read by the headless loop between frames. It is atomic because the
// handler can run at any point in the loop.
std::atomic<bool> interrupted{false};

void OnSignal(int) { interrupted = true; }

// A window needs an X or Wayland display, or an SDL video driver chosen on
// purpose (offscreen, kmsdrm).
bool HasDisplay() {
  // A variable that is set but empty counts as not set, so DISPLAY="" alone does not pass for a
  // display.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(v);
    if (value && *value) return true;
  }
  return false;
}

std::string SceneList(const SceneRegistry& scenes) {
  std::string names;
  for (auto& e : scenes.Entries()) names += (names.empty() ? "" : ", ") + e.name;
  return names;
}

}  // namespace

std::shared_ptr<EditorSession> RegisterAllScenes(SceneRegistry& scenes,
                                                 std::shared_ptr<const GameContent> content,
                                                 const std::filesystem::path& dataDir) {
  RegisterGameScenes(scenes, content);
  // The player's own levels come after the game's scenes, so the game's
  // build indices stay as they are.
  auto session = RegisterEditorScenes(scenes, std::move(content), dataDir);
  RegisterSandboxScene(scenes);
  return session;
}

std::shared_ptr<EditorSession> RegisterAllScenes(Engine& engine,
                                                 std::shared_ptr<const GameContent> content,
                                                 const std::filesystem::path& dataDir) {
  auto session = RegisterAllScenes(engine.Scenes(), std::move(content), dataDir);
  // On a web page the level files go to the browser's lasting storage.
  session->Levels().written = [&engine] { engine.Device().FilesWritten(); };
  return session;
}

int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err) {
  Log::SetEcho(options.log);
  if (!options.writeIcon.empty())
    return AppIcon::Write(options.writeIcon, options.iconSize,
                          options.maskableIcon ? AppIcon::Shape::Maskable : AppIcon::Shape::Rounded)
               ? 0
               : 1;
  // The names alone: no scene is built from this registry, so no content yet.
  SceneRegistry scenes;
  RegisterAllScenes(scenes, std::make_shared<const GameContent>());
  if (options.listScenes) {
    for (auto& e : scenes.Entries()) out << e.name << "\n";
    return 0;
  }
  // A player's level and its code need no content.
  if (!options.levelCode.empty()) return PrintLevelCode(options.levelCode, out, err);
  if (!options.levelFromCode.empty())
    return WriteLevelFromCode(options.levelFromCode, options.levelFromCodeOut, out, err);
  if (!options.scene.empty() && !scenes.Find(options.scene)) {
    err << "tightspot: no scene named '" << options.scene << "' (scenes: " << SceneList(scenes)
        << ")\n";
    return 2;
  }
  const AssetsChoice assets = FindAssetsDir(options.assetsDir);
  if (assets.dir.empty()) {
    err << "tightspot: " << assets.error << "\n";
    return 2;
  }
  Log::Write("content from " + assets.dir.string());
  // Read once; every scene is built from this copy.
  const auto content = std::make_shared<const GameContent>(GameContent::Load(assets.dir));

  if (!options.mapList.empty())
    return WriteLevelMap(content, options.mapList, options.mapLevel, options.mapFile, out, err);
  if (!options.replayFile.empty() && options.headless)
    return PlayReplayHeadless(content, options.replayFile, out, err);
  if (!options.checkLevel.empty()) return CheckLevel(content, options.checkLevel, out, err);
  if (options.checkContent) {
    int problems = CheckContent(assets.dir, content, out, {options.report});
    if (problems > 0)
      err << "tightspot: " << problems << " content problem" << (problems == 1 ? "" : "s") << "\n";
    return problems > 0 ? 1 : 0;
  }
  // A content fault is the player's to know: told once here, on standard
  // error and in the window, and shown by every scene built from it. A
  // vehicle whose model cannot be used is drawn with its built-in shape.
  for (const std::string& problem : content->Problems()) Log::Notice(problem);
  for (const std::string& problem : content->ModelProblems()) Log::Notice(problem);
  std::filesystem::path dataDir =
      options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  EngineOptions engineOptions;
  engineOptions.prefs = OpenGameStore(PrefsFileIn(dataDir));
  engineOptions.seed = options.seed;
  // On the heap: in a browser the page keeps the engine after this returns.
  auto owned = std::make_unique<Engine>(std::move(engineOptions));
  Engine& engine = *owned;
  std::shared_ptr<EditorSession> editor = RegisterAllScenes(engine, content, dataDir);

  std::string first = options.scene.empty() ? engine.Scenes().At(0)->name : options.scene;
  // A level code to open (the web page's #level=): the editor takes it in
  // and proves it before it can be played.
  if (!options.openLevel.empty()) {
    editor->pendingCode = options.openLevel;
    if (options.scene.empty()) first = std::string(scene_names::kEditor);
  }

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

  // The window: real sound, the game's synthesised clips, keys and controllers.
  if (!HasDisplay()) {
    err << "tightspot: no display to open a window on (DISPLAY is not set); use --headless to run "
           "without one\n";
    return 2;
  }
  ClipLibrary::Shared().SetSynthesize(true);
  engine.Device().SetFileSaver(SaveReplaysIn(dataDir));
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.dataDir = dataDir.string();
  window.programCache = ProgramCache::DefaultFolder().string();
  window.screenshotPath = options.screenshot;
  window.showNotices = options.screenshot.empty();           // a screenshot shows the scene alone
  window.frames = options.frames == 0 ? 1 : options.frames;  // the window draws at least once
  // A replay given to the program plays over its first scene; one dropped on
  // the window plays over the scene on screen.
  window.onFrame = [&engine, content, replay = options.replayFile](WindowApp&, int frame) {
    if (frame == 0 && !replay.empty()) WatchReplayFile(engine, *content, replay);
    return true;
  };
  window.onEvent = [&engine, content](const SDL_Event& e, Scene&) {
    if (e.type != SDL_DROPFILE || !e.drop.file) return;
    const std::string file = e.drop.file;
    SDL_free(e.drop.file);
    WatchReplayFile(engine, *content, file);
  };
  std::string error;
  int code = RunGameWindow(std::move(owned), first, window, &error);
  if (code == 2) err << "tightspot: " << error << "\n";
  return code;
}

}  // namespace ts
