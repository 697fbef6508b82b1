/*
 * Runs the game in a desktop window: gives the engine its sound device and desktop services, loads
 * the first scene, then hands control to RunWindowed and returns its code.
 */
#include "platform/window/game_window.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/device/desktop_url_opener.h"
#include "platform/device/device_services.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/runtime/engine.h"
#include "platform/window/window_app.h"

namespace ts {

std::unique_ptr<PrefsBackend> OpenGameStore(const std::filesystem::path& file) {
  return SqlitePrefsBackend::Open(file);
}

int RunGameWindow(std::unique_ptr<Engine> engine, std::string_view firstScene,
                  const WindowOptions& options, std::string* error) {
  engine->Audio().SetDevice(SdlAudioDevice::OpenOrSilent());
  engine->Device().SetUrlOpener(OpenUrlOnDesktop);
  engine->Device().SetDesktop(true);  // before the first scene starts
  engine->LoadSceneNow(firstScene);
  // The engine is only lent here; this function owns it until it returns, so it is still there to
  // let go of the sound device.
  int code = RunWindowed(*engine, options, error);
  engine->Audio().SetDevice(nullptr);  // close the sound device before SDL goes
  return code;
}

}  // namespace ts
