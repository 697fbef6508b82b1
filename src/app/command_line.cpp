#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <utility>

#include "app/app_info.h"

namespace ts {
namespace {

// "1280x720": two sides from 16 to 16384 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const char* b, const char* e) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || end != e || v < 16 || v > 16384) return std::nullopt;
    return v;
  };
  auto w = side(text.data(), text.data() + x);
  auto h = side(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  AppOptions o;
  CLI::App app{std::string(AppName()) + ": park a car, bus, truck or jeep in a tight spot.",
               "tightspot"};
  app.set_version_flag("--version", std::string("tightspot ") + AppVersion());
  app.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
  app.add_option("--scene", o.scene, "Start in the scene NAME instead of the first one");
  app.add_option("--frames", o.frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", o.dataDir,
                 "Keep saved progress in DIR instead of the default folder");
  app.add_option("--play", o.playScript, "Headless: run the playtest script FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--dump", o.dump, "Headless: print the scene's object tree and exit");
  app.add_flag("--log", o.log,
               "Echo the game's whole log to standard error (without it: only what the player "
               "must know)");
  app.add_flag("--check-content", o.checkContent,
               "Load every content file and scene, list problems");
  app.add_option("--screenshot", o.screenshot, "Render the scene, save a PNG to FILE and exit");
  bool windowed = false;
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_flag("--windowed", windowed, "Open a normal window (the default)")->excludes(full);
  std::string resolution;
  app.add_option("--resolution", resolution, "Window size WxH, for example 1280x720");
  app.add_option("--seed", o.seed, "Seed for the random level choice (0: a fresh one each run)");

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    out << "tightspot " << AppVersion() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "tightspot: " << e.what() << " (try --help)\n";
    return {std::nullopt, 2};
  }
  if (!resolution.empty()) {
    auto size = ParseSize(resolution);
    if (!size) {
      err << "tightspot: --resolution wants WIDTHxHEIGHT, for example 1280x720, not '" << resolution
          << "'\n";
      return {std::nullopt, 2};
    }
    o.width = size->first;
    o.height = size->second;
  }
  if ((o.dump || !o.playScript.empty()) && !o.headless) o.headless = true;
  return {o, 0};
}

}  // namespace ts
