/*
 * Turns the argument list into AppOptions, or into an exit code with a message already printed.
 * CLI11 does the splitting and fills most fields directly; numbers and sizes arrive as text and
 * are converted here, so that bad input gets a one-line message in the program's own words. After
 * parsing come the checks CLI11 was not asked to make: empty words, number ranges, a missing
 * script file and options that cannot go together. The first failed check ends the call with code
 * 2, and help and version end it with code 0.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <utility>

#include "app/app_info.h"

namespace ts {
namespace {

// "1280x720": two sides from 16 to 16384 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  // from_chars skips no spaces and stops at the first character that is not part of the number, so
  // comparing `end` with `e` rejects leftovers. "1280x720x2" fails because the second side reads
  // 720 and stops before "x2"; "x720" fails because its first side is empty.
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

// A whole number from `least` to the type's largest, the whole word.
template <class T>
std::optional<T> Whole(const std::string& text, T least) {
  // For an unsigned type from_chars takes no minus sign, so "-1" fails as unreadable instead of
  // wrapping round to a huge number. For int it reads as -1 and then fails against `least`. A
  // number too large for T comes back as an error in `ec`.
  T v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < least) return std::nullopt;
  return v;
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
  // Kept as text so that Whole can check them after parsing; an empty string then means the option
  // was not given.
  std::string frames, seed;
  app.add_option("--frames", frames, "Run N frames, then exit");
  app.add_option("--data-dir", o.dataDir,
                 "Keep saved progress in DIR instead of the default folder");
  app.add_option("--play", o.playScript, "Headless: run the playtest script FILE");
  app.add_flag("--dump", o.dump, "Headless: print the scene's object tree and exit");
  app.add_flag("--log", o.log,
               "Echo the game's whole log to standard error (without it: only what the player "
               "must know)");
  app.add_flag("--check-content", o.checkContent,
               "Load every content file and scene, list problems");
  app.add_option("--report", o.report,
                 "With --check-content: drive every level with the bot and write the table of "
                 "levels (markdown) to FILE");
  // Exactly three words are demanded per use, so a list that is not empty can be indexed up to 2
  // further down.
  std::vector<std::string> levelMap;
  app.add_option("--level-map", levelMap,
                 "Draw a top view of a level (place, obstacles, gates, start, the bot's route) "
                 "as a PNG: --level-map LIST INDEX FILE, LIST one of car, bus, truck, jeep, "
                 "pack2, course")
      ->expected(3);
  app.add_option("--screenshot", o.screenshot, "Render the scene, save a PNG to FILE and exit");
  bool windowed = false;
  // Giving both window flags is a parse error through excludes, so neither quietly wins over the
  // other.
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_flag("--windowed", windowed, "Open a normal window (the default)")->excludes(full);
  std::string resolution;
  app.add_option("--resolution", resolution, "Window size WxH, for example 1280x720");
  app.add_option("--seed", seed, "Seed for the random level choice (0: a fresh one each run)");
  app.add_option("--assets", o.assetsDir,
                 "Read the game's content from DIR instead of the folder found by itself");
  app.add_option("--write-icon", o.writeIcon,
                 "Write the game's icon, a 256-pixel PNG, to FILE and exit (for packaging)");
  app.add_flag("--list-scenes", o.listScenes, "Print every scene name, one a line, in build order");

  // CLI11 takes a vector of arguments in reverse order and consumes it from the back.
  // {"tightspot", "--scene", "Menu"} becomes {"Menu", "--scene", "tightspot"}, which puts the
  // program name last, where pop_back removes it.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    // CLI11 reports help and version by throwing too, with types derived from ParseError. Their
    // handlers must stay ahead of the general one, or both would be printed as errors with code 2.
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
  auto bad = [&err](const std::string& line) {
    err << "tightspot: " << line << "\n";
    return ParseResult{std::nullopt, 2};
  };
  // A word given empty would silently mean the default.
  const struct {
    const char* name;
    const char* wants;
    const std::string* value;
  } words[] = {{"--scene", "a scene name", &o.scene},     {"--data-dir", "a folder", &o.dataDir},
               {"--assets", "a folder", &o.assetsDir},    {"--play", "a file", &o.playScript},
               {"--screenshot", "a file", &o.screenshot}, {"--write-icon", "a file", &o.writeIcon},
               {"--report", "a file", &o.report}};
  // count tells an option given with an empty value from one left out, which the string alone
  // cannot.
  for (const auto& w : words)
    if (app.count(w.name) > 0 && w.value->empty())
      return bad(std::string(w.name) + " wants " + w.wants + ", not an empty word");
  if (!frames.empty()) {
    auto n = Whole<int>(frames, 0);
    if (!n)
      return bad("--frames wants a whole number of frames from 0 to 2147483647, not '" + frames +
                 "'");
    o.frames = *n;
  }
  if (!seed.empty()) {
    auto n = Whole<unsigned long long>(seed, 0);
    if (!n)
      return bad("--seed wants a whole number from 0 to 18446744073709551615, not '" + seed + "'");
    o.seed = *n;
  }
  // The overload with an error code does not throw: a path that cannot be examined counts as no
  // file and gets the same message.
  if (std::error_code ec;
      !o.playScript.empty() && !std::filesystem::is_regular_file(o.playScript, ec))
    return bad("--play wants a script file, and '" + o.playScript + "' is none");
  if (!o.screenshot.empty() &&
      (o.headless || o.dump || !o.playScript.empty() || o.checkContent || o.listScenes))
    return bad(
        "--screenshot draws in a window: it cannot go with --headless, --dump, --play, "
        "--check-content or --list-scenes");
  if (!o.report.empty() && !o.checkContent)
    return bad("--report writes the table of levels of --check-content: give both");
  if (!levelMap.empty()) {
    // Only the form is checked here: LIST may be any word that is not empty, and INDEX any whole
    // number from 0.
    auto index = Whole<int>(levelMap[1], 0);
    if (levelMap[0].empty() || levelMap[2].empty() || !index)
      return bad("--level-map wants LIST INDEX FILE, for example --level-map car 3 car_03.png");
    o.mapList = levelMap[0];
    o.mapLevel = *index;
    o.mapFile = levelMap[2];
  }
  if (!resolution.empty()) {
    auto size = ParseSize(resolution);
    if (!size)
      return bad("--resolution wants WIDTHxHEIGHT, for example 1280x720, not '" + resolution + "'");
    o.width = size->first;
    o.height = size->second;
  }
  // Dumping the tree and playing a script both imply a run without a window, so the caller need
  // only look at `headless`.
  if ((o.dump || !o.playScript.empty()) && !o.headless) o.headless = true;
  return {o, 0};
}

}  // namespace ts
