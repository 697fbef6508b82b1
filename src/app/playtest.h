#pragma once
// Playtest scripts: the game's own automation for QA and level designers. A
// plain-text script, one command a line, runs against the real frame loop and
// the real preference store. The verbs are listed in README.md.

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/input/input_state.h"
#include "platform/input/key_router.h"
#include "platform/ui/button.h"

namespace ts {

struct WorldPointer;

class Engine;
class SceneObject;

class Playtest {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;     // an expectation did not hold
  static constexpr int kBadScript = 2;  // the script cannot be run as written

  Playtest(Engine& engine, std::ostream& out);

  int RunFile(const std::string& path);
  int Run(std::istream& script, const std::string& name);

  // Splits a line into words; "double quoted" words may hold spaces and \" .
  static std::optional<std::vector<std::string>> Split(const std::string& line);
  // The longest stretch `wait` and `drive` run in one line: a day of game time.
  static constexpr double kMostSeconds = 24 * 3600;
  static constexpr double kMostTimeScale = 100;
  // Scripts place objects within this many metres of the origin.
  static constexpr double kMostMetres = 100000;

  // A finite decimal number, the whole word.
  static std::optional<double> Number(const std::string& word);
  // A number that a float holds without becoming infinite.
  static std::optional<float> Real(const std::string& word);
  // Seconds from 0 to kMostSeconds, as frames at 60 a second.
  static std::optional<int> Seconds(const std::string& word);

 private:
  struct Outcome {
    bool ok = true;
    bool scriptError = false;
    std::string expected, found;  // for a failed expectation
    std::string message;          // for a script error
  };
  using Verb = std::function<Outcome(const std::vector<std::string>& args)>;

  // The verbs by theme, one file each.
  void AddVerbs();         // time, scenes and the log
  void AddStoreVerbs();    // playtest_store.cpp
  void AddInputVerbs();    // playtest_input.cpp: buttons, toggles and keys
  void AddScreenVerbs();   // playtest_screen.cpp: what is shown
  void AddDrivingVerbs();  // playtest_driving.cpp
  void AddAdVerbs();       // playtest_ads.cpp
  void AddEditorVerbs();   // playtest_editor.cpp: typed text, the clipboard, world pointers
  static Outcome Fail(std::string expected, std::string found);  // an expectation not held
  static Outcome Error(std::string message);                     // a script that cannot run
  // A whole 32-bit number, the whole word; true/on/yes or false/off/no.
  static std::optional<int> Integer(const std::string& word);
  static std::optional<bool> Flag(const std::string& word);
  static std::string Text(double value);
  static std::string Quote(const std::string& word);
  // A pointer on the world, for the scene's WorldPointers, as the window hands it.
  void Hand(const WorldPointer& pointer);
  void Add(std::string name, size_t minArgs, size_t maxArgs, Verb verb);
  SceneObject* Object(const std::string& path, Outcome& outcome);
  void Step(int frames);

  Engine& engine_;
  std::ostream& out_;
  struct Entry {
    size_t minArgs, maxArgs;
    Verb run;
  };
  std::map<std::string, Entry> verbs_;
  // Runs before every frame a script steps (held drive values).
  std::function<void()> beforeFrame_;
  // Buttons the script holds down with `press`.
  std::vector<Handle<Button>> held_;
  // Keys the script holds, working the game as a player's keys do.
  KeyRouter keys_;
};

}  // namespace ts
