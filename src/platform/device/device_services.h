#pragma once
// What the game asks of the phone or desktop: random numbers, quitting, opening
// a link, vibration, the accelerometer, screen orientation and resolution. The
// window applies orientation and resolution; headless runs only keep them.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector_math.h"

namespace ts {

enum class ScreenOrientation {
  LandscapeLeft,
  LandscapeRight,
  Portrait,
  PortraitUpsideDown,
  AutoRotation
};

std::string_view OrientationName(ScreenOrientation o);

class DeviceServices {
 public:
  // Opens an already checked http(s) address without a shell.
  using UrlOpener = std::function<bool(const std::string& url)>;

  explicit DeviceServices(unsigned long long seed = 0);

  // Uniform over lo..hi, both included.
  int RandomInt(int lo, int hi);
  void Seed(unsigned long long seed) { rng_.seed(seed); }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Hands the player a file they asked for (a replay to share), under a name
  // of the game's own making: the desktop writes it into its data folder, the
  // page downloads it. Says where it went; empty when it could not be saved,
  // with one line in `why`.
  using FileSaver = std::function<std::string(const std::string& name, const std::string& bytes,
                                              std::string* why)>;
  void SetFileSaver(FileSaver saver) { saver_ = std::move(saver); }
  std::string SaveFile(const std::string& name, const std::string& bytes, std::string* why) {
    if (saver_) return saver_(name, bytes, why);
    if (why) *why = "files cannot be saved here";
    return {};
  }

  // Asks the player for a file of theirs (a replay to open), where the
  // platform has a way to choose one (the page's file chooser): what they
  // choose comes to the window as a file dropped on it.
  void SetFileChooser(std::function<void()> chooser) { chooser_ = std::move(chooser); }
  bool CanChooseFiles() const { return static_cast<bool>(chooser_); }
  void ChooseFile() {
    if (chooser_) chooser_();
  }

  // Only http and https addresses are opened; anything else is refused with a
  // log line. Returns whether the address was handed on.
  bool OpenUrl(std::string_view url);
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  // The last links handed on, oldest first (at most kOpenedKept).
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  static constexpr size_t kOpenedKept = 64;

  // Does nothing while the player has switched vibration off.
  void Vibrate() {
    if (!vibrationEnabled_) return;
    ++vibrations_;
    if (rumble_) rumble_();
  }
  int Vibrations() const { return vibrations_; }
  void SetVibrationEnabled(bool enabled) { vibrationEnabled_ = enabled; }
  bool VibrationEnabled() const { return vibrationEnabled_; }
  void SetRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

  // Accelerometer reading in units of g; the window feeds it from a stick or keys.
  Vec3 Acceleration() const { return acceleration_; }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }

  // The game plays in a desktop window, keyboard at hand (not on a phone's
  // page, nor headless).
  bool Desktop() const { return desktop_; }
  void SetDesktop(bool desktop) { desktop_ = desktop; }

  ScreenOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  // The size of the screen (the window's drawable area on the desktop).
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  void SetResolution(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // The logical canvas the game asks for: the size its screens are laid out
  // in and whether it wants the whole screen. A phone switches its screen to
  // it; the desktop window keeps the size and mode the player chose (flags or
  // the remembered size) and the canvas scales into it. Sides below 1 are
  // ignored.
  void SetCanvasSize(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return;
    canvasWidth_ = width;
    canvasHeight_ = height;
    canvasFullScreen_ = fullScreen;
  }
  int CanvasWidth() const { return canvasWidth_; }
  int CanvasHeight() const { return canvasHeight_; }
  bool CanvasFullScreen() const { return canvasFullScreen_; }

  // Text copied for the player to paste elsewhere, and text pasted in. The
  // window hands over the system's clipboard; without one (headless runs,
  // tests) the text is kept here.
  void SetClipboard(std::function<bool(const std::string&)> copy,
                    std::function<std::string()> paste) {
    copy_ = std::move(copy);
    paste_ = std::move(paste);
  }
  bool CopyText(const std::string& text);
  std::string PastedText() const;

  // A line the player types into a box of the platform's own (a browser's
  // text prompt, which brings up a phone's keyboard). Without one the game
  // takes typed keys itself. No answer: the player cancelled.
  using TextAsker = std::function<std::optional<std::string>(const std::string& question,
                                                             const std::string& current)>;
  void SetTextAsker(TextAsker asker) { asker_ = std::move(asker); }
  bool CanAskText() const { return static_cast<bool>(asker_); }
  std::optional<std::string> AskText(const std::string& question, const std::string& current) {
    return asker_ ? asker_(question, current) : std::nullopt;
  }
  // Text the player pastes in: into the platform's own box where there is
  // one (asked with `question`), else what the clipboard holds. No answer:
  // the player cancelled the box.
  std::optional<std::string> PasteText(const std::string& question) {
    if (CanAskText()) return AskText(question, "");
    return PastedText();
  }

  // Files the game wrote in its data folder: a web page copies the folder
  // to the browser's lasting storage.
  void SetFilesWrittenHook(std::function<void()> hook) { filesWritten_ = std::move(hook); }
  void FilesWritten() {
    if (filesWritten_) filesWritten_();
  }

 private:
  std::mt19937_64 rng_;
  bool quitRequested_ = false;
  UrlOpener opener_;
  FileSaver saver_;
  std::function<void()> chooser_;
  std::vector<std::string> opened_;
  int vibrations_ = 0;
  bool vibrationEnabled_ = true;
  std::function<void()> rumble_;
  Vec3 acceleration_{0, 0, -1};
  bool desktop_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int width_ = 1280;
  int height_ = 720;
  int canvasWidth_ = 1280;
  int canvasHeight_ = 720;
  bool canvasFullScreen_ = false;
  std::function<bool(const std::string&)> copy_;
  std::function<std::string()> paste_;
  std::string clipboard_;
  TextAsker asker_;
  std::function<void()> filesWritten_;
};

// True for a well-formed http:// or https:// address without spaces or control
// characters.
bool IsWebUrl(std::string_view url);

}  // namespace ts
