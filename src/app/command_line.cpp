#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <regex>

#include "app/app_info.h"

namespace ts {

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AppOptions o;
  CLI::App app{std::string(AppName()) + ": park a car, bus, truck or jeep in a tight spot.", "tightspot"};
  app.set_version_flag("--version", std::string("tightspot ") + AppVersion());
  app.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
  app.add_option("--scene", o.scene, "Start in the scene NAME instead of the first one");
  app.add_option("--frames", o.frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", o.dataDir, "Keep saved progress in DIR instead of the default folder");
  app.add_option("--play", o.playScript, "Headless: run the playtest script FILE")->check(CLI::ExistingFile);
  app.add_flag("--dump", o.dump, "Headless: print the scene's object tree and exit");
  app.add_flag("--check-content", o.checkContent, "Load every content file and scene, list problems");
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
    std::smatch m;
    static const std::regex shape(R"(^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$)");
    if (!std::regex_match(resolution, m, shape) || std::stoi(m[1]) > 16384 || std::stoi(m[2]) > 16384) {
      err << "tightspot: --resolution wants WIDTHxHEIGHT, for example 1280x720, not '" << resolution
          << "'\n";
      return {std::nullopt, 2};
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  if ((o.dump || !o.playScript.empty()) && !o.headless) o.headless = true;
  return {o, 0};
}

}  // namespace ts
