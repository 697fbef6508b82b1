#include "platform/window/window_app.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "platform/input/input_router.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/program_cache.h"
#include "platform/render/render_queue.h"
#include "platform/render/scene_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/world_pointers.h"
#include "platform/window/window_fit.h"

namespace ts {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a stall (a dragged window) is not a leap in game time

bool Portrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

Button* PauseButton(Scene& scene) {
  for (SceneObject* o : {scene.Find("Pause"), scene.FindWithTag("PauseButton")}) {
    if (!o) continue;
    if (Button* b = o->GetComponent<Button>(); b && b->interactable && b->IsActiveAndEnabled())
      return b;
  }
  return nullptr;
}

}  // namespace

WindowApp::WindowApp(Engine& engine) : engine_(engine) {}

WindowApp::~WindowApp() {
  engine_.SetDrawHook({});
  engine_.Device().SetClipboard({}, {});
  if (window_) RememberSize();
  DropKeys();
  ui_.reset();
  scene_.reset();
  ProgramCache::Close();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowApp::Open(const WindowOptions& options, std::string* error) {
  options_ = options;
  auto fail = [&](const std::string& why) {
    // A page cannot be run with other options: the page says what it can.
    if (error)
      *error = options.pageHosted ? why : why + "; run with --headless to play without a window";
    return false;
  };
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = driver && std::string(driver) == "offscreen";
  if (!options.pageHosted && !offscreen && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY"))
    return fail("no display to open a window on");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("cannot open a window: ") + SDL_GetError());
  videoInit_ = true;
  // When the display does not answer, SDL goes on with a window drawn
  // nowhere: the game would run and the player see nothing.
  const std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.pageHosted && (chosen == "offscreen" || chosen == "dummy") &&
      chosen != (driver ? driver : "")) {
    const char* display = std::getenv("DISPLAY");
    if (!display) display = std::getenv("WAYLAND_DISPLAY");
    return fail(std::string("cannot open a window: the display ") + (display ? display : "") +
                " could not be opened");
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // controllers are optional
  keys_ = std::make_unique<InputRouter>();

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The world is drawn into a picture with its own depth buffer and copied
  // onto the screen, which then needs none: without one, a software renderer
  // puts the copy and the interface's flat rectangles on its fast path for
  // them. The browser's renderer has no such path, so in the page the screen
  // keeps its depth buffer and the best quality draws straight onto it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.pageHosted ? 24 : 0);

  WindowSize size{options.width, options.height};
  if (size.width <= 0 || size.height <= 0) {
    auto remembered = WindowSettings::Load(WindowSettings::PathIn(options.dataDir));
    size = remembered ? *remembered : WindowSize{1280, 720};
    // A first start in an upright scene opens upright; after that the
    // window keeps the player's size and letterboxes.
    if (!remembered && Portrait(engine_.Device().Orientation())) std::swap(size.width, size.height);
  }
  // Wholly on the screen, whatever size it was asked for or remembered at,
  // in the middle of the room the screen leaves for windows.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  if (!options.pageHosted && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0) {
    WindowFit::WithinScreen(size.width, size.height, usable.w, usable.h);
    x = usable.x + std::max(0, (usable.w - size.width) / 2);
    y = usable.y + std::max(0, (usable.h - size.height) / 2);
  }
  openedSize_ = size;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, size.width, size.height, flags);
  if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  if (options.pageHosted) {
    // The browser calls each frame when it draws.
  } else if (options.vsync) {
    // Adaptive sync where offered, else plain.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    refreshSeconds_ = 1.0 / mode.refresh_rate;

  ProgramCache::Open(options.programCache, TIGHTSPOT_VERSION);
  std::string why;
  scene_ = std::make_unique<SceneRenderer>();
  if (!scene_->Init(&why)) return fail("cannot draw: " + why);
  scene_->Governor().SetBudget(QualityGovernor::BudgetFor(refreshSeconds_));
  adaptQuality_ = options.adaptQuality && options.screenshotPath.empty();
  ui_ = std::make_unique<UiRenderer>();
  if (!ui_->Init(&why)) return fail("cannot draw: " + why);
  appliedOrientation_ = static_cast<int>(engine_.Device().Orientation());
  engine_.Device().SetDesktop(!options.pageHosted);
  UpdateDrawableSize();
  engine_.SetDrawHook([this](Scene& s) { Draw(s); });
  // The system's clipboard, for level codes copied and pasted.
  engine_.Device().SetClipboard(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
      [] {
        char* text = SDL_GetClipboardText();
        std::string pasted = text ? text : "";
        SDL_free(text);
        return pasted;
      });
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

int WindowApp::WindowWidth() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int WindowApp::WindowHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return h;
}

void WindowApp::UpdateDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &fullW_, &fullH_);
  // The page is the phone's screen, and turns with the game's wish itself.
  const bool upright = !options_.pageHosted && Portrait(engine_.Device().Orientation());
  area_ = WindowFit::GameArea(fullW_, fullH_, upright);
  drawW_ = area_.width;
  drawH_ = area_.height;
  engine_.Device().SetResolution(drawW_, drawH_);
  if (scene_) scene_->SetScreenOrigin(area_.x, area_.y);
  if (ui_) ui_->SetScreenOrigin(area_.x, area_.y);
}

// The game asks for portrait or landscape: the window keeps the player's size
// and the game's picture takes the shape within it.
void WindowApp::ApplyOrientation() {
  ScreenOrientation o = engine_.Device().Orientation();
  if (static_cast<int>(o) == appliedOrientation_) return;
  appliedOrientation_ = static_cast<int>(o);
  UpdateDrawableSize();
}

void WindowApp::ClearBars() {
  if (area_.width == fullW_ && area_.height == fullH_) return;
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  const int right = area_.x + area_.width;
  for (PixelRect bar :
       {PixelRect{0, 0, area_.x, fullH_}, PixelRect{right, 0, fullW_ - right, fullH_}}) {
    if (bar.width <= 0) continue;
    glScissor(bar.x, bar.y, bar.width, bar.height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

double WindowApp::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// How long the GPU took over earlier frames, for the drawing quality: their
// fences are looked at, never waited on.
void WindowApp::PollGpu() {
  if (adaptQuality_) scene_->PollFrames(Seconds());
}

void WindowApp::ShowPendingFrame() {
  if (!framePending_) return;
  framePending_ = false;
  SDL_GL_SwapWindow(window_);
}

void WindowApp::Draw(Scene& scene) {
  // What the frame draws is worked out while the renderer still draws the
  // frame before; showing that one waits for it.
  scene_->Prepare(scene, drawW_, drawH_);
  layout_.Build(scene, drawW_, drawH_);
  // A finger's width, in the window's own units (CSS pixels on a page).
  constexpr float kSmallestTouch = 40;
  if (WindowWidth() > 0)
    layout_.SetMinTouch(kSmallestTouch * static_cast<float>(drawW_) /
                        static_cast<float>(WindowWidth()));
  PollGpu();
  ShowPendingFrame();
  PollGpu();
  const double start = Seconds();
  scene_->Draw(scene, drawW_, drawH_);
  ui_->Draw(layout_, drawW_, drawH_);
  if (options_.showNotices)
    ui_->DrawNotice(toast_.Text(), toast_.Opacity(), drawW_, drawH_, layout_);
  ClearBars();
  // A fence behind the frame's draws tells when the GPU is done with them.
  if (adaptQuality_) scene_->FrameDrawn(start);
  // Handed over now, it is drawn while the next game step runs.
  glFlush();
  framePending_ = true;
}

Vec2 WindowApp::MousePixel(int x, int y) const {
  int w = std::max(WindowWidth(), 1), h = std::max(WindowHeight(), 1);
  float sx = static_cast<float>(fullW_) / w, sy = static_cast<float>(fullH_) / h;
  return GamePixel(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

Vec2 WindowApp::GamePixel(float x, float yFromTop) const {
  return {x - static_cast<float>(area_.x),
          static_cast<float>(fullH_) - yFromTop - static_cast<float>(area_.y)};
}

void WindowApp::DragWorld(float dx, float dy) {
  Scene& scene = engine_.ActiveScene();
  FollowCamera* follow = nullptr;
  if (Camera* cam = RenderQueue::ChooseCamera(scene))
    follow = cam->Object().GetComponent<FollowCamera>();
  if (!follow || !follow->IsActiveAndEnabled()) {
    std::vector<FollowCamera*> all;
    for (auto& r : scene.Roots()) r->GetComponentsInChildren<FollowCamera>(all);
    follow = nullptr;
    for (FollowCamera* f : all)
      if (f->IsActiveAndEnabled()) {
        follow = f;
        break;
      }
  }
  if (follow) follow->Drag(dx, dy);
}

void WindowApp::HandWorld(const WorldPointer& pointer) {
  std::vector<WorldPointers*> all;
  for (auto& r : engine_.ActiveScene().Roots()) r->GetComponentsInChildren<WorldPointers>(all);
  for (WorldPointers* w : all) w->Hand(pointer);
}

void WindowApp::EndWorldDrag() {
  std::vector<FollowCamera*> all;
  for (auto& r : engine_.ActiveScene().Roots()) r->GetComponentsInChildren<FollowCamera>(all, true);
  for (FollowCamera* f : all) f->EndDrag();
}

void WindowApp::FocusLost() {
  pointers_.CancelAll();
  EndWorldDrag();
  if (keys_) keys_->ReleaseAll(engine_.ActiveScene());
  engine_.Input().ReleaseAll();
  if (focusPaused_) return;
  focusPaused_ = true;
  listenerWasPaused_ = engine_.Audio().ListenerPaused();
  engine_.Audio().SetListenerPaused(true);
  if (Button* pause = PauseButton(engine_.ActiveScene())) pause->Click();
}

void WindowApp::FocusGained() {
  if (!focusPaused_) return;
  focusPaused_ = false;
  engine_.Audio().SetListenerPaused(listenerWasPaused_);
}

void WindowApp::HandleEvent(const SDL_Event& e) {
  Scene& scene = engine_.ActiveScene();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusLost();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusGained();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // Fingers also arrive as mouse events; they are taken from the finger events.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = MousePixel(e.button.x, e.button.y);
      if (!pointers_.Down(UiPointerRouter::kMouse, p, layout_))
        HandWorld({WorldPointer::Phase::Down, UiPointerRouter::kMouse, p});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointers_.Tracking(UiPointerRouter::kMouse))
        break;
      const Vec2 p = MousePixel(e.motion.x, e.motion.y);
      if (!pointers_.Move(UiPointerRouter::kMouse, p, layout_)) {
        DragWorld(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        HandWorld({WorldPointer::Phase::Move, UiPointerRouter::kMouse, p});
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = MousePixel(e.button.x, e.button.y);
      if (pointers_.Up(UiPointerRouter::kMouse, p, layout_)) {
        EndWorldDrag();
        HandWorld({WorldPointer::Phase::Up, UiPointerRouter::kMouse, p});
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      const Vec2 p = MousePixel(x, y);
      if (!layout_.HitTest(p).OverUi())
        HandWorld({WorldPointer::Phase::Wheel, UiPointerRouter::kMouse, p,
                   static_cast<float>(e.wheel.y) *
                       (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger ids start at 0, clear of the mouse's id.
      long long id = static_cast<long long>(e.tfinger.fingerId & 0x7FFFFFFFFFFFFFFFLL);
      Vec2 p = GamePixel(e.tfinger.x * static_cast<float>(fullW_),
                         e.tfinger.y * static_cast<float>(fullH_));
      if (e.type == SDL_FINGERDOWN && !pointers_.Down(id, p, layout_))
        HandWorld({WorldPointer::Phase::Down, id, p});
      if (e.type == SDL_FINGERUP && pointers_.Up(id, p, layout_)) {
        EndWorldDrag();
        HandWorld({WorldPointer::Phase::Up, id, p});
      }
      if (e.type == SDL_FINGERMOTION && pointers_.Tracking(id) && !pointers_.Move(id, p, layout_)) {
        DragWorld(e.tfinger.dx * static_cast<float>(drawW_),
                  e.tfinger.dy * static_cast<float>(drawH_));
        HandWorld({WorldPointer::Phase::Move, id, p});
      }
      break;
    }
    default:
      // Keyboard, controllers and the rest go to the key bindings.
      if (keys_) keys_->HandleEvent(e, scene);
      if (options_.onEvent) options_.onEvent(e, scene);
      break;
  }
}

void WindowApp::DropKeys() { keys_.reset(); }

bool WindowApp::RunFrame() {
  if (!window_) return false;
  unsigned long long start = SDL_GetPerformanceCounter();
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  float dt = static_cast<float>(static_cast<double>(start - lastCounter_) / freq);
  lastCounter_ = start;
  dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);
  if (options_.fixedDelta > 0) dt = options_.fixedDelta;

  PollGpu();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  ApplyOrientation();
  toast_.Update(dt);
  engine_.Frame(dt);
  int shot = options_.frames > 0 ? options_.frames : (options_.screenshotPath.empty() ? -1 : 30);
  bool last = shot > 0 && frame_ + 1 >= shot;
  bool keep = !quit_ && !engine_.Device().QuitRequested() && !last;
  if (options_.onFrame && !options_.onFrame(*this, frame_)) keep = false;
  ++frame_;
  if (last && !options_.screenshotPath.empty()) {
    framePending_ = false;  // the screenshot reads it back instead
  } else if (options_.pageHosted) {
    ShowPendingFrame();  // the page shows it when the frame's call returns
  }

  if (options_.pace && !options_.pageHosted && keep) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
    double left = refreshSeconds_ - spent;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000.0) - 1);
  }
  return keep;
}

int WindowApp::Run() {
  while (RunFrame()) {
  }
  if (!options_.screenshotPath.empty() && !Screenshot(options_.screenshotPath)) return 1;
  return 0;
}

std::vector<uint8_t> WindowApp::ReadPixels(int& w, int& h) const { return ReadRect(area_, w, h); }

std::vector<uint8_t> WindowApp::ReadWindowPixels(int& w, int& h) const {
  return ReadRect({0, 0, fullW_, fullH_}, w, h);
}

std::vector<uint8_t> WindowApp::ReadRect(PixelRect r, int& w, int& h) const {
  w = r.width;
  h = r.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(r.x, r.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads bottom row first; pictures go top row first.
  size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<long>(y * row),
                     pixels.begin() + static_cast<long>((y + 1) * row),
                     pixels.begin() + static_cast<long>((h - 1 - y) * row));
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

bool WindowApp::Screenshot(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<uint8_t> px = ReadPixels(w, h);
  return PngWriter::Write(path, w, h, px, PngWriter::Colours::Full);
}

// Only a size the player gave the window is kept: the game never resizes it,
// so a size other than the one it opened at is the player's.
void WindowApp::RememberSize() {
  if (options_.fullscreen || options_.dataDir.empty()) return;
  int w = WindowWidth(), h = WindowHeight();
  if (w == openedSize_.width && h == openedSize_.height) return;
  if (w >= WindowSettings::kMinSide && h >= WindowSettings::kMinSide)
    WindowSettings::Save(WindowSettings::PathIn(options_.dataDir), {w, h});
}

int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error) {
  WindowApp app(engine);
  if (!app.Open(options, error)) return 2;
  return app.Run();
}

}  // namespace ts
