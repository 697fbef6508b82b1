#pragma once
// The game on the desktop: an SDL2 window with an OpenGL ES 3.0 context that
// runs the engine's frame loop at the display's pace, draws the world and the
// interface, and hands mouse and finger input to the on-screen controls (or to
// the follow camera when dragged outside them).
//
// The window's size is the player's: it opens at the size asked for or last
// chosen (made to fit the screen), the game never resizes it, and only a size
// the player gave it is remembered. An upright scene is letterboxed in it
// (WindowFit); the game sees its picture's size as the screen's.
//
// Losing focus silences sound and presses the scene's pause button: an active,
// usable Button on an active object named "Pause", else on one tagged
// "PauseButton". Regaining focus brings sound back as it was.
//
// Notices of the log (Log::Notice) are shown over the game, one at a time, for
// a few seconds each (NoticeToast).
//
// The world is drawn at the quality the renderer's governor chooses from the
// GPU times of the frames, seen by their fences (SceneRenderer), unless the
// scene fixes one.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer_router.h"
#include "platform/window/notice_toast.h"
#include "platform/window/window_fit.h"
#include "platform/window/window_options.h"
#include "platform/window/window_settings.h"

struct SDL_Window;
union SDL_Event;

namespace ts {

class Engine;
class SceneRenderer;
class UiRenderer;
class InputRouter;
struct WorldPointer;
enum class ScreenOrientation;

class WindowApp {
 public:
  explicit WindowApp(Engine& engine);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // False with one line in `error` (no display, no GLES 3.0 context).
  bool Open(const WindowOptions& options, std::string* error);
  // One frame: events, the engine's frame (drawing in it), the hook. The
  // frame drawn is shown just before the next one is drawn, once the next
  // game step has run: meanwhile the GPU, or a software renderer's threads,
  // finish drawing it. False when the game should end.
  bool RunFrame();
  // Frames until quit or the frame count; 0, or 1 when the screenshot failed.
  int Run();

  // The game's picture of the frame just drawn, top row first, RGBA.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;
  // The whole window's, bars and all.
  std::vector<uint8_t> ReadWindowPixels(int& width, int& height) const;
  bool Screenshot(const std::string& path) const;
  void HandleEvent(const SDL_Event& event);

  Engine& GetEngine() { return engine_; }
  const UiLayout& Layout() const { return layout_; }
  const NoticeToast& Notices() const { return toast_; }
  // The game's picture in the window's pixels: all of it, or an upright
  // scene's strip in the middle.
  int DrawableWidth() const { return drawW_; }
  int DrawableHeight() const { return drawH_; }
  PixelRect GameArea() const { return area_; }
  int WindowWidth() const;
  int WindowHeight() const;
  int Frames() const { return frame_; }
  SDL_Window* NativeWindow() const { return window_; }
  // The world's renderer, once the window is open.
  SceneRenderer* World() { return scene_.get(); }
  // The interface's renderer, once the window is open.
  UiRenderer* Interface() { return ui_.get(); }

 private:
  void Draw(Scene& scene);
  static double Seconds();  // a steady clock
  void PollGpu();
  // Shows the frame drawn last, if it is still to be shown.
  void ShowPendingFrame();
  void ApplyOrientation();
  void UpdateDrawableSize();
  void FocusLost();
  void FocusGained();
  void DragWorld(float dx, float dy);
  // A pointer on the world, for the scene's WorldPointers.
  void HandWorld(const WorldPointer& pointer);
  // The pointer that dragged the world let go: the cameras swing back.
  void EndWorldDrag();
  Vec2 MousePixel(int x, int y) const;
  // A point of the drawable (from its top-left) in the game picture's pixels
  // (from its bottom-left).
  Vec2 GamePixel(float x, float yFromTop) const;
  void ClearBars();
  std::vector<uint8_t> ReadRect(PixelRect rect, int& width, int& height) const;
  void RememberSize();
  void DropKeys();

  Engine& engine_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<InputRouter> keys_;  // keyboard and controllers, when built in
  UiLayout layout_;
  UiPointerRouter pointers_;
  NoticeToast toast_;
  int drawW_ = 0, drawH_ = 0;  // the game's picture
  int fullW_ = 0, fullH_ = 0;  // the window's drawable
  PixelRect area_;
  WindowSize openedSize_;
  int frame_ = 0;
  bool quit_ = false;
  bool focusPaused_ = false;
  bool listenerWasPaused_ = false;
  int appliedOrientation_ = -1;
  unsigned long long lastCounter_ = 0;
  double refreshSeconds_ = 1.0 / 60.0;
  bool videoInit_ = false;
  bool adaptQuality_ = true;
  bool framePending_ = false;  // drawn, handed to the GL, not yet shown
};

// Opens the window and runs the game in it. 0 when it ran, 1 when a requested
// screenshot could not be written, 2 when no window can be opened (`error`
// then holds one line for the player).
int RunWindowed(Engine& engine, const WindowOptions& options, std::string* error);

}  // namespace ts
