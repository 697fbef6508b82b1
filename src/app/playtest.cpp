#include "app/playtest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/decimal_text.h"
#include "platform/core/log.h"
#include "platform/core/printable_text.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace ts {

std::optional<double> Playtest::Number(const std::string& s) {
  std::optional<double> v = ParseDecimal(s);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<float> Playtest::Real(const std::string& s) {
  auto v = Number(s);
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<int> Playtest::Seconds(const std::string& s) {
  auto v = Number(s);
  if (!v || *v < 0 || *v > kMostSeconds) return std::nullopt;
  return static_cast<int>(std::llround(*v * 60));
}

namespace {

std::optional<int> Integer(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> Flag(const std::string& s) {
  if (s == "true" || s == "on" || s == "yes") return true;
  if (s == "false" || s == "off" || s == "no") return false;
  return std::nullopt;
}

// A script's words and what the game shows reach the report escaped and cut,
// so a control character or a line of megabytes cannot wreck it.
std::string Shown(const std::string& s) { return PrintableText(s, 1000); }

std::string Text(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

Playtest::Playtest(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  AddVerbs();
  AddDrivingVerbs();
  AddAdVerbs();
}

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
    if (args.size() < it->second.minArgs || args.size() > it->second.maxArgs) {
      out_ << where << "\n  '" << verb << "' takes " << it->second.minArgs;
      if (it->second.maxArgs != it->second.minArgs) out_ << " to " << it->second.maxArgs;
      out_ << " words after it\n";
      return kBadScript;
    }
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
  verbs_[std::move(name)] = {minArgs, maxArgs, std::move(verb)};
}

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
    if (beforeFrame_) beforeFrame_();
    engine_.Frame(Engine::kFrameSeconds);
  }
}

}  // namespace ts

namespace ts {

void Playtest::AddVerbs() {
  auto fail = [](std::string expected, std::string found) {
    Outcome r;
    r.ok = false;
    r.expected = std::move(expected);
    r.found = std::move(found);
    return r;
  };
  auto error = [](std::string message) {
    Outcome r;
    r.scriptError = true;
    r.message = std::move(message);
    return r;
  };

  Add("scene", 1, 1, [this, error](const auto& a) {
    if (!engine_.LoadSceneNow(a[0])) return error("no scene named " + Quote(a[0]));
    return Outcome{};
  });
  Add("frames", 1, 1, [this, error](const auto& a) {
    auto n = Integer(a[0]);
    if (!n || *n < 0) return error("frames wants a whole number of frames, not " + Quote(a[0]));
    Step(*n);
    return Outcome{};
  });
  // Game seconds at 60 frames a second (at a time scale of 1).
  Add("wait", 1, 1, [this, error](const auto& a) {
    auto s = Seconds(a[0]);
    if (!s)
      return error("wait wants seconds from 0 to " + Text(kMostSeconds) + ", not " + Quote(a[0]));
    Step(*s);
    return Outcome{};
  });
  Add("set-int", 2, 2, [this, error](const auto& a) {
    auto v = Integer(a[1]);
    if (!v) return error("set-int wants a 32-bit whole number, not " + Quote(a[1]));
    engine_.Prefs().SetInt(a[0], *v);
    return Outcome{};
  });
  Add("set-float", 2, 2, [this, error](const auto& a) {
    auto v = Real(a[1]);
    if (!v) return error("set-float wants a number a float can hold, not " + Quote(a[1]));
    engine_.Prefs().SetFloat(a[0], *v);
    return Outcome{};
  });
  Add("expect-int", 2, 2, [this, fail, error](const auto& a) {
    auto v = Integer(a[1]);
    if (!v) return error("expect-int wants a whole number, not " + Quote(a[1]));
    int found = engine_.Prefs().GetInt(a[0]);
    std::string has = engine_.Prefs().HasKey(a[0]) ? "" : " (missing)";
    if (found != *v) return fail(a[0] + " = " + a[1], a[0] + " = " + std::to_string(found) + has);
    return Outcome{};
  });
  Add("expect-float", 2, 3, [this, fail, error](const auto& a) {
    auto v = Number(a[1]);
    auto tol = a.size() > 2 ? Number(a[2]) : std::optional<double>(1e-4);
    if (!v || !tol) return error("expect-float wants a number and an optional tolerance");
    float found = engine_.Prefs().GetFloat(a[0]);
    if (std::fabs(found - *v) > *tol) return fail(a[0] + " = " + a[1], a[0] + " = " + Text(found));
    return Outcome{};
  });
  Add("expect-missing", 1, 1, [this, fail](const auto& a) {
    if (engine_.Prefs().HasKey(a[0])) return fail(a[0] + " missing", a[0] + " is stored");
    return Outcome{};
  });

  // Buttons and toggles, by object path.
  auto button = [this](const std::string& path, Outcome& r) -> Button* {
    SceneObject* o = Object(path, r);
    if (!o) return nullptr;
    Button* b = o->GetComponent<Button>();
    if (!b) {
      r.scriptError = true;
      r.message = path + " is not a button";
    }
    return b;
  };
  // A script does only what a player could: a control that is not shown, or
  // shown greyed out, cannot be pressed, and saying so fails the script.
  auto unusable = [fail](const std::string& path, const Component& c, bool interactable,
                         const char* verb) -> std::optional<Outcome> {
    const char* why = !c.Object().ActiveInHierarchy() ? " is not shown (hidden)"
                      : !c.Enabled()                  ? " is shown, but its control is switched off"
                      : !interactable ? " is shown, but greyed out (not interactable)"
                                      : nullptr;
    if (!why) return std::nullopt;
    return fail(path + " shown, so a player can " + verb + " it", path + why);
  };
  Add("press", 1, 1, [this, button, unusable](const auto& a) {
    Outcome r;
    Button* b = button(a[0], r);
    if (!b) return r;
    if (auto no = unusable(a[0], *b, b->interactable, "press")) return *no;
    b->Press();
    // Buttons of scenes gone read as empty handles.
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [b](const Handle<Button>& h) { return !h || h.Get() == b; }),
                held_.end());
    held_.emplace_back(b);
    return r;
  });
  // Lifting a finger always works, even off a button hidden while held.
  Add("release", 1, 1, [this, button, unusable](const auto& a) {
    Outcome r;
    Button* b = button(a[0], r);
    if (!b) return r;
    auto held = std::find_if(held_.begin(), held_.end(),
                             [b](const Handle<Button>& h) { return h.Get() == b; });
    if (held == held_.end()) {
      if (auto no = unusable(a[0], *b, b->interactable, "release")) return *no;
    } else {
      held_.erase(held);
    }
    b->Release(true);
    return r;
  });
  Add("click", 1, 1, [this, unusable](const auto& a) {
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    if (Button* b = o->GetComponent<Button>()) {
      if (auto no = unusable(a[0], *b, b->interactable, "click")) return *no;
      b->Click();
    } else if (Toggle* t = o->GetComponent<Toggle>()) {
      if (auto no = unusable(a[0], *t, t->interactable, "click")) return *no;
      t->Click();
    } else {
      return Outcome{true, true, "", "", a[0] + " is neither a button nor a toggle"};
    }
    return r;
  });
  Add("key-down", 1, 1, [this, error](const auto& a) {
    Key k = KeyFromName(a[0]);
    if (k == Key::Unknown) return error("no key named " + Quote(a[0]));
    keys_.Hold(k, KeyRouter::Keyboard(k), engine_.ActiveScene());
    return Outcome{};
  });
  Add("key-up", 1, 1, [this, error](const auto& a) {
    Key k = KeyFromName(a[0]);
    if (k == Key::Unknown) return error("no key named " + Quote(a[0]));
    keys_.Let(k, KeyRouter::Keyboard(k), engine_.ActiveScene());
    return Outcome{};
  });

  Add("expect-active", 2, 2, [this, fail, error](const auto& a) {
    auto want = Flag(a[1]);
    if (!want) return error("expect-active wants true or false, not " + Quote(a[1]));
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    bool found = o->ActiveInHierarchy();
    if (found != *want)
      return fail(a[0] + (*want ? " shown" : " hidden"), a[0] + (found ? " shown" : " hidden"));
    return r;
  });
  // A component of the object, by its type's name as --dump lists it.
  Add("expect-enabled", 3, 3, [this, fail, error](const auto& a) {
    auto want = Flag(a[2]);
    if (!want) return error("expect-enabled wants true or false, not " + Quote(a[2]));
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    const Component* found = nullptr;
    for (const auto& c : o->Components())
      if (c->TypeName() == a[1]) found = c.get();
    if (!found) return Outcome{true, true, "", "", a[0] + " has no " + a[1]};
    const bool on = found->IsActiveAndEnabled();
    if (on != *want)
      return fail(a[1] + (*want ? " enabled" : " disabled"),
                  a[1] + (on ? " enabled" : " disabled"));
    return r;
  });
  Add("expect-text", 2, 2, [this, fail](const auto& a) {
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    Label* l = o->GetComponent<Label>();
    if (!l) return Outcome{true, true, "", "", a[0] + " has no label"};
    if (l->text != a[1]) return fail(Quote(a[1]), Quote(l->text));
    return r;
  });
  Add("expect-fill", 2, 3, [this, fail, error](const auto& a) {
    auto v = Number(a[1]);
    auto tol = a.size() > 2 ? Number(a[2]) : std::optional<double>(0.01);
    if (!v || !tol) return error("expect-fill wants a number and an optional tolerance");
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    Image* img = o->GetComponent<Image>();
    if (!img) return Outcome{true, true, "", "", a[0] + " has no image"};
    if (std::fabs(img->fillAmount - *v) > *tol)
      return fail("fill " + a[1], "fill " + Text(img->fillAmount));
    return r;
  });
  Add("expect-scene", 1, 1, [this, fail](const auto& a) {
    const std::string& name = engine_.ActiveScene().Name();
    if (name != a[0]) return fail("scene " + Quote(a[0]), "scene " + Quote(name));
    return Outcome{};
  });
  // expect-orientation NAME: the screen orientation the game asked for
  // (landscape-left, landscape-right, portrait, portrait-upside-down, auto).
  Add("expect-orientation", 1, 1, [this, fail, error](const auto& a) {
    bool known = false;
    for (ScreenOrientation o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                                ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                ScreenOrientation::AutoRotation})
      known = known || OrientationName(o) == a[0];
    if (!known)
      return error("expect-orientation wants an orientation such as portrait, not " + a[0]);
    const std::string found(OrientationName(engine_.Device().Orientation()));
    if (found != a[0]) return fail("orientation " + a[0], "orientation " + found);
    return Outcome{};
  });
  Add("expect-timescale", 1, 1, [this, fail, error](const auto& a) {
    auto v = Number(a[0]);
    if (!v) return error("expect-timescale wants a number");
    float found = engine_.Time().Scale();
    if (std::fabs(found - *v) > 1e-6)
      return fail("time scale " + a[0], "time scale " + Text(found));
    return Outcome{};
  });
  Add("expect-log", 1, 1, [fail](const auto& a) {
    if (!Log::Contains(a[0])) {
      const auto& lines = Log::Lines();
      return fail("a log line " + Quote(a[0]),
                  lines.empty() ? "no log lines" : "last line " + Quote(lines.back()));
    }
    return Outcome{};
  });
  Add("expect-no-log", 1, 1, [fail](const auto& a) {
    if (Log::Contains(a[0])) return fail("no log line " + Quote(a[0]), "it was logged");
    return Outcome{};
  });
  Add("set-timescale", 1, 1, [this, error](const auto& a) {
    auto v = Number(a[0]);
    if (!v || *v < 0 || *v > kMostTimeScale)
      return error("set-timescale wants a number from 0 to " + Text(kMostTimeScale) + ", not " +
                   Quote(a[0]));
    engine_.Time().SetScale(static_cast<float>(*v));
    return Outcome{};
  });
}

}  // namespace ts
