// The game's window in a browser: the page's canvas. The browser calls every
// frame (requestAnimationFrame), so the engine and the window live on the heap
// with the page, not on main's stack, which is gone once main returns.
//
// The preference store's file lies in a folder the page mounts on IndexedDB
// before the game starts (web/shell.js); the file system has no shared
// memory, so the store keeps a rollback journal, and every write that lands
// asks the page to copy the folder to IndexedDB.

#include "platform/window/game_window.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/render/scene_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer.h"
#include "platform/web/browser_text.h"
#include "platform/web/browser_url_opener.h"
#include "platform/window/window_app.h"

namespace ts {
namespace {

struct PageGame {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<WindowApp> window;
  int shape = -1;  // the shape last handed to the page
};

PageGame* page = nullptr;

// A file the player asked to keep goes to them as a download.
std::string DownloadFile(const std::string& name, const std::string& bytes, std::string* why) {
  const int handed = EM_ASM_INT(
      {
        if (!Module.tightspotDownload) return 0;
        Module.tightspotDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
        return 1;
      },
      name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  if (handed) return "downloaded as " + name;
  if (why) *why = "this page cannot download files";
  return {};
}

// The page's file chooser; the chosen file comes back through
// tightspot_drop_file.
void ChooseFile() {
  EM_ASM({
    if (Module.tightspotChooseFile) Module.tightspotChooseFile();
  });
}

void SyncStore() {
  EM_ASM({
    if (Module.tightspotSync) Module.tightspotSync();
  });
}

// The page lays the canvas out in the shape the game asks for (0 landscape,
// 1 portrait, 2 either): the whole screen when it has that shape, else as
// large as fits it, as a desktop window takes the game's shape.
void HandShape() {
  ScreenOrientation o = page->engine->Device().Orientation();
  int shape = o == ScreenOrientation::AutoRotation ? 2
              : (o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown)
                  ? 1
                  : 0;
  if (shape == page->shape) return;
  page->shape = shape;
  EM_ASM(
      {
        if (Module.tightspotShape) Module.tightspotShape($0);
      },
      shape);
}

void Step(void*) {
  HandShape();
  if (page->window->Frames() == 1)
    EM_ASM({
      if (Module.tightspotFirstFrame) Module.tightspotFirstFrame();
    });
  if (page->window->RunFrame()) return;
  emscripten_cancel_main_loop();
  page->window.reset();
  page->engine->Audio().SetDevice(nullptr);
  page->engine.reset();  // the store writes what it still holds
  SyncStore();
  EM_ASM({
    if (Module.tightspotEnded) Module.tightspotEnded();
  });
}

}  // namespace

std::unique_ptr<PrefsBackend> OpenGameStore(const std::filesystem::path& file) {
  SqlitePrefsBackend::Options options;
  options.rollbackJournal = true;
  options.committed = SyncStore;
  // Every tab has a file system of its own, so a lock file beside the store
  // would always be free; whether this tab owns the store is the browser's
  // lock to say (the page asks for it before the game starts).
  options.lockBeside = false;
  int owner =
      EM_ASM_INT({ return Module.tightspotProgressOwner ? Module.tightspotProgressOwner() : 0; });
  if (owner == 1) options.ownedBy = "another tab of the game";
  if (owner == 2) options.ownedBy = "an earlier page of the game that did not let go of it in time";
  return SqlitePrefsBackend::Open(file, std::move(options));
}

int RunGameWindow(std::unique_ptr<Engine> engine, std::string_view firstScene,
                  const WindowOptions& options, std::string* error) {
  if (page) {
    if (error) *error = "the game already runs in this page";
    return 2;
  }
  // Browsers hold sound back until the player first touches the page; the
  // device opens now and the page resumes it on that first tap.
  engine->Audio().SetDevice(SdlAudioDevice::OpenOrSilent());
  engine->Device().SetUrlOpener(OpenUrlInNewTab);
  engine->Device().SetFileSaver(DownloadFile);
  engine->Device().SetFileChooser(ChooseFile);
  engine->LoadSceneNow(firstScene);
  WindowOptions pageOptions = options;
  pageOptions.pageHosted = true;
  auto game = std::make_unique<PageGame>();
  game->engine = std::move(engine);
  game->window = std::make_unique<WindowApp>(*game->engine);
  if (!game->window->Open(pageOptions, error)) {
    game->window.reset();
    game->engine->Audio().SetDevice(nullptr);
    return 2;
  }
  // The phone's own vibration; the page leaves it out where the browser has none.
  game->engine->Device().SetRumble([] {
    EM_ASM({
      if (Module.tightspotVibrate) Module.tightspotVibrate(300);
    });
  });
  // The level editor's text: the browser's prompt box and clipboard, and
  // the level files copied to IndexedDB as soon as they are written.
  DeviceServices& device = game->engine->Device();
  device.SetTextAsker(AskTextInPage);
  device.SetClipboard(CopyTextInPage, [] { return std::string(); });
  device.SetFilesWrittenHook(SyncStore);
  page = game.release();
  HandShape();
  emscripten_set_main_loop_arg(Step, page, 0, 0);
  return 0;
}

}  // namespace ts

// What the page hands the game: the phone's motion sensor, as the pull of
// gravity in g along the screen's right, up and out of it.
extern "C" EMSCRIPTEN_KEEPALIVE void tightspot_set_acceleration(float x, float y, float z) {
  if (ts::page && ts::page->engine) ts::page->engine->Device().SetAcceleration({x, y, z});
}

// What the page's tests read of the running game (tests/web): the frames
// drawn, the scene, where an object is, where an on-screen element is, a
// stored value. Paths, tags and keys come from the caller; every answer is
// text, empty when there is none.
namespace ts {
namespace {

const char* Answer(const std::string& text) {
  static std::string answer;
  answer = text;
  return answer.c_str();
}

SceneObject* FindObject(const char* pathOrTag) {
  Scene& scene = page->engine->ActiveScene();
  std::string_view name(pathOrTag);
  return name.starts_with('/') ? scene.FindPath(name) : scene.FindWithTag(name);
}

}  // namespace
}  // namespace ts

extern "C" {

// A file the player chose in the page, already written into the page's file
// system at `path`: handed to the window as a file dropped on it.
EMSCRIPTEN_KEEPALIVE void tightspot_drop_file(const char* path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path);
  if (SDL_PushEvent(&e) != 1) SDL_free(e.drop.file);
}

EMSCRIPTEN_KEEPALIVE int tightspot_probe_frames() {
  return ts::page && ts::page->window ? ts::page->window->Frames() : -1;
}

EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_scene() {
  if (!ts::page || !ts::page->engine) return ts::Answer("");
  return ts::Answer(ts::page->engine->ActiveScene().Name());
}

// "x y z": the world position of the object at a path ("/Canvas/...") or of
// the first one with a tag ("Player").
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_position(const char* pathOrTag) {
  if (!ts::page || !ts::page->engine) return ts::Answer("");
  ts::SceneObject* o = ts::FindObject(pathOrTag);
  if (!o || !o->ActiveInHierarchy()) return ts::Answer("");
  ts::Vec3 p = o->WorldPosition();
  return ts::Answer(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
}

// "degrees": the heading of the object at a path or of the first one with a
// tag, as the scene dump gives it.
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_heading(const char* pathOrTag) {
  if (!ts::page || !ts::page->engine) return ts::Answer("");
  ts::SceneObject* o = ts::FindObject(pathOrTag);
  if (!o || !o->ActiveInHierarchy()) return ts::Answer("");
  return ts::Answer(std::to_string(o->WorldRotation().YawDegrees()));
}

// "left top width height" in CSS pixels from the canvas's top-left corner:
// where an on-screen element was drawn in the last frame.
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_rect(const char* path) {
  if (!ts::page || !ts::page->window) return ts::Answer("");
  ts::WindowApp& w = *ts::page->window;
  ts::SceneObject* o = ts::FindObject(path);
  int element = o ? w.Layout().Find(o) : -1;
  if (element < 0 || w.DrawableWidth() <= 0) return ts::Answer("");
  const ts::Rect& r = w.Layout().Elements()[static_cast<size_t>(element)].rect;
  float css = static_cast<float>(w.WindowWidth()) / static_cast<float>(w.DrawableWidth());
  float top = static_cast<float>(w.DrawableHeight()) - (r.y + r.h);
  return ts::Answer(std::to_string(r.x * css) + " " + std::to_string(top * css) + " " +
                    std::to_string(r.w * css) + " " + std::to_string(r.h * css));
}

// The name of the control (a button, a toggle, the steering wheel) a finger
// would reach at "x y", CSS pixels from the canvas's top-left corner; "" when
// a finger there reaches no control.
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_control(const char* xy) {
  if (!ts::page || !ts::page->window) return ts::Answer("");
  ts::WindowApp& w = *ts::page->window;
  if (w.DrawableWidth() <= 0 || w.WindowWidth() <= 0) return ts::Answer("");
  char* end = nullptr;
  float x = std::strtof(xy, &end);
  float y = std::strtof(end, nullptr);
  float pixels = static_cast<float>(w.DrawableWidth()) / static_cast<float>(w.WindowWidth());
  ts::UiHit hit =
      w.Layout().HitTest({x * pixels, static_cast<float>(w.DrawableHeight()) - y * pixels});
  ts::Component* control = hit.button   ? static_cast<ts::Component*>(hit.button)
                           : hit.toggle ? static_cast<ts::Component*>(hit.toggle)
                                        : static_cast<ts::Component*>(hit.wheel);
  return ts::Answer(control ? control->Object().Name() : "");
}

// The notice on screen now, "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_notice() {
  if (!ts::page || !ts::page->window) return ts::Answer("");
  return ts::Answer(ts::page->window->Notices().Text());
}

// The drawing quality the window's governor has chosen, and how often it has
// changed it: "Medium 1".
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_quality() {
  if (!ts::page || !ts::page->window || !ts::page->window->World()) return ts::Answer("");
  const ts::QualityGovernor& g = ts::page->window->World()->Governor();
  return ts::Answer(std::string(g.Quality().name) + " " + std::to_string(g.Changes()));
}

// Every text and every control on screen in the last frame, one a line, CSS
// pixels from the canvas's top-left corner, for the page to keep its own
// button off them and for the tests to measure them:
// "text<TAB>left<TAB>top<TAB>width<TAB>height<TAB>letter size<TAB>path<TAB>the text"
// "target<TAB>left<TAB>top<TAB>width<TAB>height<TAB>0<TAB>path<TAB>", the
// area a finger reaches it in
// "picture<TAB>...": a panel or picture smaller than the screen
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_ui() {
  if (!ts::page || !ts::page->window || !ts::page->window->Interface()) return ts::Answer("");
  ts::WindowApp& w = *ts::page->window;
  if (w.DrawableWidth() <= 0) return ts::Answer("");
  float css = static_cast<float>(w.WindowWidth()) / static_cast<float>(w.DrawableWidth());
  float height = static_cast<float>(w.DrawableHeight());
  std::string out;
  auto line = [&](const char* kind, ts::Rect r, float px, const ts::SceneObject& o,
                  const std::string& text) {
    std::string flat = text;
    for (char& c : flat)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    out += std::string(kind) + "\t" + std::to_string(r.x * css) + "\t" +
           std::to_string((height - (r.y + r.h)) * css) + "\t" + std::to_string(r.w * css) + "\t" +
           std::to_string(r.h * css) + "\t" + std::to_string(px * css) + "\t" + o.Path() + "\t" +
           flat + "\n";
  };
  const std::vector<ts::UiElement>& elements = w.Layout().Elements();
  for (size_t i = 0; i < elements.size(); ++i) {
    const ts::UiElement& e = elements[i];
    if (e.parent < 0) continue;
    const ts::SceneObject& o = *e.object;
    if (const auto* l = o.GetComponent<ts::Label>();
        l && l->Enabled() && !l->text.empty() && l->color.a > 0) {
      ts::UiRenderer::TextPlace at = w.Interface()->PlaceLabel(e, *l);
      line("text", at.box, at.px, o, l->text);
    }
    if (o.GetComponent<ts::Button>() || o.GetComponent<ts::Toggle>() ||
        o.GetComponent<ts::SteeringWheel>())
      line("target", w.Layout().TouchRect(static_cast<int>(i)), 0, o, "");
    else if (const auto* img = o.GetComponent<ts::Image>();
             img && img->Enabled() && img->color.a > 0 &&
             (e.rect.w < 0.95f * static_cast<float>(w.DrawableWidth()) ||
              e.rect.h < 0.95f * height))
      line("picture", e.rect, 0, o, "");
  }
  return ts::Answer(out);
}

// A stored int, "" when the key holds none.
EMSCRIPTEN_KEEPALIVE const char* tightspot_probe_int(const char* key) {
  if (!ts::page || !ts::page->engine) return ts::Answer("");
  ts::PrefStore& prefs = ts::page->engine->Prefs();
  if (!prefs.HasKey(key)) return ts::Answer("");
  return ts::Answer(std::to_string(prefs.GetInt(key)));
}

}  // extern "C"
