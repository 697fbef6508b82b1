#pragma once
// The game's window as this platform has it, and what else the program takes
// from the platform: the sound device, the way links open, and how the
// preference store keeps its file.
//
// On the desktop the window is an SDL2 window whose frame loop runs inside
// RunGameWindow until the player closes it. In a browser the window is the
// page's canvas and the browser calls every frame: RunGameWindow hands the
// engine and the window to the page and returns at once, and both live on
// with the page.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_backend.h"
#include "platform/window/window_options.h"

namespace ts {

class Engine;

// The preference store in this file, kept the way this platform keeps files.
std::unique_ptr<PrefsBackend> OpenGameStore(const std::filesystem::path& file);

// Gives the engine the platform's sound and links, loads the first scene and
// runs the window. 0 when it ran (or, in a browser, is running), 1 when a
// requested screenshot could not be written, 2 when no window can be opened
// (`error` then holds one line for the player).
int RunGameWindow(std::unique_ptr<Engine> engine, std::string_view firstScene,
                  const WindowOptions& options, std::string* error);

}  // namespace ts
