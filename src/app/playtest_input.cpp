// Playtest verbs that press, release and click the controls and hold keys, as a player can.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/playtest.h"
#include "platform/core/scene.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace ts {

void Playtest::AddInputVerbs() {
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
  auto unusable = [](const std::string& path, const Component& c, bool interactable,
                     const char* verb) -> std::optional<Outcome> {
    const char* why = !c.Object().ActiveInHierarchy() ? " is not shown (hidden)"
                      : !c.Enabled()                  ? " is shown, but its control is switched off"
                      : !interactable ? " is shown, but greyed out (not interactable)"
                                      : nullptr;
    if (!why) return std::nullopt;
    return Fail(path + " shown, so a player can " + verb + " it", path + why);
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
  Add("key-down", 1, 1, [this](const auto& a) {
    Key k = KeyFromName(a[0]);
    if (k == Key::Unknown) return Error("no key named " + Quote(a[0]));
    keys_.Hold(k, KeyRouter::Keyboard(k), engine_.ActiveScene());
    return Outcome{};
  });
  Add("key-up", 1, 1, [this](const auto& a) {
    Key k = KeyFromName(a[0]);
    if (k == Key::Unknown) return Error("no key named " + Quote(a[0]));
    keys_.Let(k, KeyRouter::Keyboard(k), engine_.ActiveScene());
    return Outcome{};
  });
}

}  // namespace ts
