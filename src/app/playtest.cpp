/*
 * Runs a text script of commands against the engine, line by line, and stops at the first that
 * fails. The constructor fills verbs_ with named handlers; Run splits a line into words, looks up
 * the first, checks the number of arguments and calls the handler. The handler answers with an
 * Outcome: a pass, a failed expectation from Fail, or a script error from Error. Run turns that
 * into text on out_ and a return code. The frames and wait verbs move the game on through Step.
 */
#include "app/playtest.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/decimal_text.h"
#include "platform/core/log.h"
#include "platform/core/printable_text.h"
#include "platform/device/device_services.h"
#include "platform/runtime/engine.h"

namespace ts {

// Infinities and NaN are refused here because a NaN would slip through range tests such as *v < 0
// || *v > most, both false for it.
std::optional<double> Playtest::Number(const std::string& s) {
  std::optional<double> v = ParseDecimal(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// The range is tested before the cast, as converting a double too large for a float is undefined.
std::optional<float> Playtest::Real(const std::string& s) {
  auto v = Number(s);
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

// Returns frames at 60 a second, not seconds: 1.5 gives 90, and 0.01 gives 0.6, rounded to 1.
std::optional<int> Playtest::Seconds(const std::string& s) {
  auto v = Number(s);
  if (!v || *v < 0 || *v > kMostSeconds) return std::nullopt;
  return static_cast<int>(std::llround(*v * 60));
}

namespace {

// A script's words and what the game shows reach the report escaped and cut,
// so a control character or a line of megabytes cannot wreck it.
std::string Shown(const std::string& s) { return PrintableText(s, 1000); }

}  // namespace

std::optional<int> Playtest::Integer(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up, so 12x and an empty word fail, and so does a number too large
  // for int.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> Playtest::Flag(const std::string& s) {
  if (s == "true" || s == "on" || s == "yes") return true;
  if (s == "false" || s == "off" || s == "no") return false;
  return std::nullopt;
}

std::string Playtest::Text(double v) {
  std::ostringstream o;
  // The default stream format has six significant digits: 0.1 stays 0.1, but 1234567 becomes
  // 1.23457e+06.
  o << v;
  return o.str();
}

std::string Playtest::Quote(const std::string& s) { return "\"" + s + "\""; }

Playtest::Outcome Playtest::Fail(std::string expected, std::string found) {
  Outcome r;
  r.ok = false;
  r.expected = std::move(expected);
  r.found = std::move(found);
  return r;
}

// Leaves `ok` at its default, so Run has to look at scriptError first.
Playtest::Outcome Playtest::Error(std::string message) {
  Outcome r;
  r.scriptError = true;
  r.message = std::move(message);
  return r;
}

Playtest::Playtest(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  AddVerbs();
  AddStoreVerbs();
  AddInputVerbs();
  AddScreenVerbs();
  AddDrivingVerbs();
  AddAdVerbs();
  AddEditorVerbs();
}

// Words part at white space, and # starts a comment only where a word would begin, so a#b is one
// word. The line: say "a b" # x gives the two words say and a b. An empty result means a blank
// line, nullopt a quote left open.
std::optional<std::vector<std::string>> Playtest::Split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // Inside quotes a backslash takes the next character as it is, so \" adds a quote and \n
        // the letter n. As the last character of the line it stands for itself.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

int Playtest::RunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    out_ << path << ": cannot be read\n";
    return kBadScript;
  }
  return Run(in, path);
}

int Playtest::Run(std::istream& script, const std::string& name) {
  std::string line;
  int number = 0;
  int expectations = 0;
  while (std::getline(script, line)) {
    // Blank and comment lines count too, so the reported number matches the line in the script.
    ++number;
    auto words = Split(line);
    std::string where = name + ":" + std::to_string(number) + ": " + PrintableText(line);
    if (!words) {
      out_ << where << "\n  a quoted word is not closed\n";
      return kBadScript;
    }
    if (words->empty()) continue;
    std::string verb = words->front();
    std::vector<std::string> args(words->begin() + 1, words->end());
    auto it = verbs_.find(verb);
    if (it == verbs_.end()) {
      out_ << where << "\n  unknown command '" << PrintableText(verb, 40) << "'\n";
      return kBadScript;
    }
    // Handlers index their arguments without looking at the count, so it has to be settled here.
    if (args.size() < it->second.minArgs || args.size() > it->second.maxArgs) {
      out_ << where << "\n  '" << verb << "' takes " << it->second.minArgs;
      if (it->second.maxArgs != it->second.minArgs) out_ << " to " << it->second.maxArgs;
      out_ << " words after it\n";
      return kBadScript;
    }
    // Counts verbs whose name starts with expect. Run leaves at the first failure, so when the
    // script's end is reached each one counted has passed.
    if (verb.rfind("expect", 0) == 0) ++expectations;
    Outcome r = it->second.run(args);
    if (r.scriptError) {
      out_ << where << "\n  " << Shown(r.message) << "\n";
      return kBadScript;
    }
    if (!r.ok) {
      out_ << where << "\n  expected " << Shown(r.expected) << "\n  found    " << Shown(r.found)
           << "\n";
      return kFailed;
    }
  }
  out_ << name << ": " << expectations << " passed, 0 failed\n";
  return kPassed;
}

void Playtest::Add(std::string name, size_t minArgs, size_t maxArgs, Verb verb) {
  // A name added twice keeps the later handler.
  verbs_[std::move(name)] = {minArgs, maxArgs, std::move(verb)};
}

// A missing object gives null and turns `outcome` into a script error; when the object is found,
// `outcome` is left alone.
SceneObject* Playtest::Object(const std::string& path, Outcome& outcome) {
  SceneObject* o = engine_.ActiveScene().FindPath(path);
  if (!o) {
    outcome.scriptError = true;
    outcome.message = "no object at " + path + " in scene " + Quote(engine_.ActiveScene().Name());
  }
  return o;
}

void Playtest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The hook is optional and runs ahead of each single frame, not once per call of Step.
    if (beforeFrame_) beforeFrame_();
    engine_.Frame(Engine::kFrameSeconds);
  }
}

}  // namespace ts

namespace ts {

// The verbs that run the script's time and scenes and look at the log.
void Playtest::AddVerbs() {
  Add("scene", 1, 1, [this](const auto& a) {
    if (!engine_.LoadSceneNow(a[0])) return Error("no scene named " + Quote(a[0]));
    return Outcome{};
  });
  Add("frames", 1, 1, [this](const auto& a) {
    auto n = Integer(a[0]);
    if (!n || *n < 0) return Error("frames wants a whole number of frames, not " + Quote(a[0]));
    Step(*n);
    return Outcome{};
  });
  // Game seconds at 60 frames a second (at a time scale of 1).
  Add("wait", 1, 1, [this](const auto& a) {
    auto s = Seconds(a[0]);
    if (!s)
      return Error("wait wants seconds from 0 to " + Text(kMostSeconds) + ", not " + Quote(a[0]));
    // Already a number of frames, since Seconds converted it.
    Step(*s);
    return Outcome{};
  });
  Add("expect-scene", 1, 1, [this](const auto& a) {
    const std::string& name = engine_.ActiveScene().Name();
    if (name != a[0]) return Fail("scene " + Quote(a[0]), "scene " + Quote(name));
    return Outcome{};
  });
  // expect-orientation NAME: the screen orientation the game asked for
  // (landscape-left, landscape-right, portrait, portrait-upside-down, auto).
  Add("expect-orientation", 1, 1, [this](const auto& a) {
    // A misspelt name is an error in the script; without this test it would look like a failed
    // expectation.
    bool known = false;
    for (ScreenOrientation o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                                ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                ScreenOrientation::AutoRotation})
      known = known || OrientationName(o) == a[0];
    if (!known)
      return Error("expect-orientation wants an orientation such as portrait, not " + a[0]);
    const std::string found(OrientationName(engine_.Device().Orientation()));
    if (found != a[0]) return Fail("orientation " + a[0], "orientation " + found);
    return Outcome{};
  });
  Add("expect-timescale", 1, 1, [this](const auto& a) {
    auto v = Number(a[0]);
    if (!v) return Error("expect-timescale wants a number");
    float found = engine_.Time().Scale();
    // The engine's scale is a float and the script's number a double: for 0.1 they differ by about
    // 1.5e-9, so an exact comparison would fail.
    if (std::fabs(found - *v) > 1e-6)
      return Fail("time scale " + a[0], "time scale " + Text(found));
    return Outcome{};
  });
  Add("expect-log", 1, 1, [](const auto& a) {
    if (!Log::Contains(a[0])) {
      // With no lines there is no last one to quote, and back() on an empty list is undefined.
      const auto& lines = Log::Lines();
      return Fail("a log line " + Quote(a[0]),
                  lines.empty() ? "no log lines" : "last line " + Quote(lines.back()));
    }
    return Outcome{};
  });
  Add("expect-no-log", 1, 1, [](const auto& a) {
    if (Log::Contains(a[0])) return Fail("no log line " + Quote(a[0]), "it was logged");
    return Outcome{};
  });
  Add("set-timescale", 1, 1, [this](const auto& a) {
    auto v = Number(a[0]);
    if (!v || *v < 0 || *v > kMostTimeScale)
      return Error("set-timescale wants a number from 0 to " + Text(kMostTimeScale) + ", not " +
                   Quote(a[0]));
    engine_.Time().SetScale(static_cast<float>(*v));
    return Outcome{};
  });
}

}  // namespace ts
