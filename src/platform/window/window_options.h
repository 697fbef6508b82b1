#pragma once
// How the desktop window is opened and run (the program's command line fills
// it; tests add hooks).

#include <functional>
#include <string>

union SDL_Event;

namespace ts {

class Scene;
class WindowApp;

struct WindowOptions {
  // 0: the remembered size, else 1280x720 (720x1280 in portrait); made to fit
  // the screen.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  std::string dataDir;  // where the window size is remembered; empty: not remembered
  std::string title = "Tight Spot";
  std::string screenshotPath;  // written after the last frame
  int frames = -1;             // frames to run, -1 until quit (30 with a screenshot)
  bool vsync = true;
  bool pace = true;         // sleep out the rest of a frame when vsync does not
  float fixedDelta = 0;     // above 0: every frame advances this much (tests, screenshots)
  bool showNotices = true;  // draw the log's notices over the game
  // The window is a web page's canvas: the page sizes it to the screen (the
  // game's wish for portrait or landscape does not resize it) and the browser
  // paces the frames (no swap interval, no sleeping out a frame).
  bool pageHosted = false;
  // Lower the drawing quality while frames take too long to draw (the scene
  // can fix one instead). A screenshot run always draws at the best.
  bool adaptQuality = true;
  // Where compiled shader programs are kept between runs (ProgramCache);
  // empty: nowhere, each run compiles its own.
  std::string programCache;
  // After every frame, with its number from 0; false ends the run.
  std::function<bool(WindowApp&, int frame)> onFrame;
  // Keyboard and game-controller events, for the input bindings.
  std::function<void(const SDL_Event&, Scene&)> onEvent;
};

}  // namespace ts
