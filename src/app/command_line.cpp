/*
 * Turns the program's arguments into an AppOptions or an exit code. CLI11 does the splitting and
 * writes into the options and a few local strings; numbers and sizes arrive as text and are
 * converted afterwards by Whole and ParseSize, so a bad one gets a line in the program's own
 * words. The checks after parsing run in order and stop at the first fault: empty words first,
 * then values and combinations. Help and version end with code 0, bad input with code 2, and in
 * both cases the options stay empty.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <utility>

#include "app/app_info.h"

namespace ts {
namespace {

// "1280x720": two sides from 16 to 16384 pixels.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  // Splits at the first lowercase x, so "1280X720" is refused, and in "1280x720x2" the second side
  // is "720x2", which fails below.
  size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const char* b, const char* e) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // The end test refuses a side with anything after its digits, such as "720px". An empty side,
    // a leading space or a number too big for int fails through the error code.
    if (ec != std::errc() || end != e || v < 16 || v > 16384) return std::nullopt;
    return v;
  };
  auto w = side(text.data(), text.data() + x);
  // x is a position inside the text, so x + 1 is at most its length. For "1280x" this gives an
  // empty range, which the lambda refuses.
  auto h = side(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

// A whole number from `least` to the type's largest, the whole word.
template <class T>
std::optional<T> Whole(const std::string& text, T least) {
  T v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number past the type's range sets the error code instead of wrapping: 2147483648 is refused
  // for an int. "12abc" stops before the end and is refused too, and for an unsigned type
  // from_chars takes no minus sign, so "-1" fails.
  if (ec != std::errc() || end != text.data() + text.size() || v < least) return std::nullopt;
  return v;
}

// What each option wants, for the line about an empty word.
const std::map<std::string, std::string> kWants = {
    {"--scene", "a scene name"},
    {"--frames", "a whole number of frames from 0 to 2147483647"},
    {"--data-dir", "a folder"},
    {"--assets", "a folder"},
    {"--play", "a file"},
    {"--replay", "a file"},
    {"--screenshot", "a file"},
    {"--write-icon", "a file"},
    {"--report", "a file"},
    {"--level-map", "LIST INDEX FILE"},
    {"--check-level", "a level file"},
    {"--level-code", "a level file"},
    {"--level-from-code", "CODE OUT"},
    {"--open-level", "a level code"},
    {"--resolution", "WIDTHxHEIGHT, for example 1280x720"},
    {"--seed", "a whole number from 0 to 18446744073709551615"},
    {"--icon-size", "a whole number of pixels from 16 to 1024"},
};

}  // namespace

// Nothing is thrown for bad input: each failure writes one line to err and returns. Options are
// handed back only when every check has passed, so a caller never sees a half-checked set.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  // CLI11 keeps references to these fields and to the local strings below and fills them during
  // parse, so they must stay alive until then. An option that is not given leaves its field at the
  // default from the struct.
  AppOptions o;
  CLI::App app{std::string(AppName()) + ": park a car, bus, truck or jeep in a tight spot.",
               "tightspot"};
  app.set_version_flag("--version", std::string("tightspot ") + AppVersion());
  app.add_flag("--headless", o.headless, "Run without a window, sound or GPU");
  app.add_option("--scene", o.scene, "Start in the scene NAME instead of the first one")
      ->type_name("NAME");
  // Kept as text so that Whole decides what is a number; both are converted after the empty-word
  // check.
  std::string frames, seed;
  app.add_option("--frames", frames, "Run N frames, then exit")->type_name("N");
  app.add_option("--data-dir", o.dataDir,
                 "Keep saved progress in DIR instead of the default folder")
      ->type_name("DIR");
  app.add_option("--play", o.playScript, "Headless: run the playtest script FILE")
      ->type_name("FILE");
  app.add_option("--replay", o.replayFile,
                 "Watch the replay FILE (with --headless: play it, print its result and exit 0 "
                 "when it is the recorded one)")
      ->type_name("FILE");
  app.add_flag("--dump", o.dump, "Headless: print the scene's object tree and exit");
  app.add_flag("--log", o.log,
               "Echo the game's whole log to standard error (without it: only what the player "
               "must know)");
  app.add_flag("--check-content", o.checkContent,
               "Load every content file and scene, list problems");
  app.add_option("--report", o.report,
                 "With --check-content: drive every level with the bot and write the table of "
                 "levels (markdown) to FILE")
      ->type_name("FILE");
  // Collected as three words here and moved to mapList, mapLevel and mapFile only once the index
  // has been read as a number.
  std::vector<std::string> levelMap;
  app.add_option("--level-map", levelMap,
                 "Draw a top view of a level (place, obstacles, gates, start, the bot's route) "
                 "as a PNG: --level-map LIST INDEX FILE, LIST one of car, bus, truck, jeep, "
                 "pack2, course, truck_course")
      ->expected(3)
      ->type_name("WORD");
  app.add_option("--check-level", o.checkLevel,
                 "Check a player's level FILE as the editor does (the content's rules, then the "
                 "bot drives it); print its rating and the bot's time; exit 0 when it is "
                 "winnable, 1 when not, 2 when the file is bad")
      ->type_name("FILE");
  app.add_option("--level-code", o.levelCode, "Print the share code of the level FILE")
      ->type_name("FILE");
  std::vector<std::string> fromCode;
  app.add_option("--level-from-code", fromCode,
                 "Write the level a share code holds to the file OUT, whole or not at all")
      ->expected(2)
      ->type_name("WORD");
  app.add_option("--open-level", o.openLevel,
                 "Open the editor with the level a share code holds; the bot proves it before "
                 "it can be played (the web page's #level=CODE)")
      ->type_name("CODE");
  app.add_option("--screenshot", o.screenshot, "Render the scene, save a PNG to FILE and exit")
      ->type_name("FILE");
  bool windowed = false;
  auto* full = app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  // The flag sets no field, since fullscreen is false by default. Giving it together with
  // --fullscreen is a parse error and ends with code 2.
  app.add_flag("--windowed", windowed, "Open a normal window (the default)")->excludes(full);
  std::string resolution;
  app.add_option("--resolution", resolution, "Window size WxH, for example 1280x720")
      ->type_name("WxH");
  app.add_option("--seed", seed, "Seed for the random level choice (0: a fresh one each run)")
      ->type_name("N");
  app.add_option("--assets", o.assetsDir,
                 "Read the game's content from DIR instead of the folder found by itself")
      ->type_name("DIR");
  app.add_option("--write-icon", o.writeIcon,
                 "Write the game's icon, a 256-pixel PNG, to FILE and exit (for packaging)")
      ->type_name("FILE");
  // Text rather than a number, so an icon size that was given can be told from the default of 256
  // when --write-icon is missing.
  std::string iconSize;
  app.add_option("--icon-size", iconSize,
                 "With --write-icon: the icon's side in pixels, 16 to 1024 (the web page's "
                 "home-screen icons)")
      ->type_name("N");
  app.add_flag("--maskable", o.maskableIcon,
               "With --write-icon: the icon filling its whole square, its picture inside the "
               "middle circle a phone may cut it to");
  app.add_flag("--list-scenes", o.listScenes, "Print every scene name, one a line, in build order");

  // CLI11's vector form of parse takes the words from the back, so they are handed over in
  // reverse. The program name, first in args, is then last and is dropped; an empty args leaves
  // nothing to drop.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  // The help and version exceptions derive from ParseError, so their handlers must come before it,
  // or asking for help would print an error and return 2.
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
  // Shared by all the checks below: one prefixed line to err, no options, exit code 2.
  auto bad = [&err](const std::string& line) {
    err << "tightspot: " << line << "\n";
    return ParseResult{std::nullopt, 2};
  };
  // A word given empty would silently mean the default, or for a number run
  // for ever: every option that takes words refuses an empty one.
  for (const CLI::Option* option : app.get_options()) {
    // Flags have a type size of 0 and take no word, and options that were not given have no
    // results to look at.
    if (option->get_type_size() <= 0 || option->count() == 0) continue;
    const auto& given = option->results();
    // One empty word among several is enough to refuse the option, so --level-map car "" out.png
    // stops here.
    if (std::none_of(given.begin(), given.end(), [](const std::string& w) { return w.empty(); }))
      continue;
    const std::string name = option->get_name();
    // The keys must match the option names as registered above. A name missing from the table
    // still gets a line, with the plain "a value". For --data-dir "" the line reads "--data-dir
    // wants a folder, not an empty word".
    auto it = kWants.find(name);
    return bad(name + " wants " + (it == kWants.end() ? "a value" : it->second) +
               ", not an empty word");
  }
  // Asks whether the option was given, because the default of -1 has a meaning of its own: run
  // until quit. Whole starts at 0, so -1 cannot be typed.
  if (app.count("--frames") > 0) {
    auto n = Whole<int>(frames, 0);
    if (!n)
      return bad("--frames wants a whole number of frames from 0 to 2147483647, not '" + frames +
                 "'");
    o.frames = *n;
  }
  if (app.count("--seed") > 0) {
    auto n = Whole<unsigned long long>(seed, 0);
    if (!n)
      return bad("--seed wants a whole number from 0 to 18446744073709551615, not '" + seed + "'");
    o.seed = *n;
  }
  // With the error code passed in, a path that is missing or cannot be looked up counts as no
  // regular file instead of throwing.
  if (std::error_code ec;
      !o.playScript.empty() && !std::filesystem::is_regular_file(o.playScript, ec))
    return bad("--play wants a script file, and '" + o.playScript + "' is none");
  // --dump and --play are tested by name because they switch headless on only at the end of this
  // function.
  if (!o.screenshot.empty() &&
      (o.headless || o.dump || !o.playScript.empty() || o.checkContent || o.listScenes))
    return bad(
        "--screenshot draws in a window: it cannot go with --headless, --dump, --play, "
        "--check-content or --list-scenes");
  // levelMap is tested rather than mapList, which is not filled until further down.
  if (!o.replayFile.empty() && (o.dump || !o.playScript.empty() || o.checkContent || o.listScenes ||
                                !o.scene.empty() || !levelMap.empty()))
    return bad(
        "--replay plays the replay's own level: it cannot go with --scene, --dump, --play, "
        "--check-content, --level-map or --list-scenes");
  if (!o.report.empty() && !o.checkContent)
    return bad("--report writes the table of levels of --check-content: give both");
  if (!levelMap.empty()) {
    // Only the shape of the index is checked: "car 3 car_03.png" gives list car, level 3. The
    // list's name and the upper limit of the index are not tested here.
    auto index = Whole<int>(levelMap[1], 0);
    if (levelMap[0].empty() || levelMap[2].empty() || !index)
      return bad("--level-map wants LIST INDEX FILE, for example --level-map car 3 car_03.png");
    o.mapList = levelMap[0];
    o.mapLevel = *index;
    o.mapFile = levelMap[2];
  }
  if ((!iconSize.empty() || o.maskableIcon) && o.writeIcon.empty())
    return bad("--icon-size and --maskable shape the icon of --write-icon: give it too");
  if (!iconSize.empty()) {
    auto n = Whole<int>(iconSize, 16);
    // Whole has only a lower limit, so the upper one is tested here: 16 and 1024 pass, 15 and 1025
    // do not.
    if (!n || *n > 1024)
      return bad("--icon-size wants a whole number of pixels from 16 to 1024, not '" + iconSize +
                 "'");
    o.iconSize = *n;
  }
  // The option takes exactly two words, so when it is not empty both indices exist.
  if (!fromCode.empty()) {
    o.levelFromCode = fromCode[0];
    o.levelFromCodeOut = fromCode[1];
  }
  // Without the option, width and height stay 0, which stands for the remembered or default size.
  if (app.count("--resolution") > 0) {
    auto size = ParseSize(resolution);
    if (!size)
      return bad("--resolution wants WIDTHxHEIGHT, for example 1280x720, not '" + resolution + "'");
    o.width = size->first;
    o.height = size->second;
  }
  // Both modes run without a window, so --dump or --play alone is enough and later code can test
  // headless by itself.
  if ((o.dump || !o.playScript.empty()) && !o.headless) o.headless = true;
  return {o, 0};
}

}  // namespace ts
