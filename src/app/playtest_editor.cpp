// Playtest verbs for what the level editor takes besides buttons: text typed,
// the clipboard, and pointers on the world (a drag, a pinch, the wheel), in
// window pixels as the window hands them over.
#include <vector>

#include "app/playtest.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"
#include "platform/ui/world_pointers.h"

namespace ts {

void Playtest::AddEditorVerbs() {
  // type TEXT: as if typed on a keyboard (a title).
  Add("type", 1, 1, [this](const std::vector<std::string>& a) {
    engine_.Input().Type(a[0]);
    return Outcome{};
  });
  // set-clipboard TEXT: what the player copied elsewhere, to paste in.
  Add("set-clipboard", 1, 1, [this](const std::vector<std::string>& a) {
    engine_.Device().CopyText(a[0]);
    return Outcome{};
  });
  Add("expect-clipboard", 1, 1, [this](const std::vector<std::string>& a) {
    Outcome r;
    const std::string held = engine_.Device().PastedText();
    if (held != a[0]) {
      r.ok = false;
      r.expected = "the clipboard holding " + a[0].substr(0, 80);
      r.found = held.substr(0, 80);
    }
    return r;
  });
  // pointer down|move|up ID X Y, wheel X Y NOTCHES: on the world, outside
  // every on-screen control, as the window hands them on.
  Add("pointer", 4, 4, [this](const std::vector<std::string>& a) {
    Outcome r;
    const auto id = Number(a[1]);
    const auto x = Real(a[2]), y = Real(a[3]);
    const WorldPointer::Phase phase = a[0] == "down"   ? WorldPointer::Phase::Down
                                      : a[0] == "move" ? WorldPointer::Phase::Move
                                                       : WorldPointer::Phase::Up;
    if (!id || !x || !y || (a[0] != "down" && a[0] != "move" && a[0] != "up")) {
      r.scriptError = true;
      r.message = "pointer wants down|move|up ID X Y, pixels from the window's bottom left";
      return r;
    }
    Hand({phase, static_cast<long long>(*id), {*x, *y}});
    return r;
  });
  Add("wheel", 3, 3, [this](const std::vector<std::string>& a) {
    Outcome r;
    const auto x = Real(a[0]), y = Real(a[1]), notches = Real(a[2]);
    if (!x || !y || !notches) {
      r.scriptError = true;
      r.message = "wheel wants X Y NOTCHES";
      return r;
    }
    Hand({WorldPointer::Phase::Wheel, -1, {*x, *y}, *notches});
    return r;
  });
}

void Playtest::Hand(const WorldPointer& pointer) {
  std::vector<WorldPointers*> all;
  for (auto& root : engine_.ActiveScene().Roots())
    root->GetComponentsInChildren<WorldPointers>(all);
  for (WorldPointers* w : all) w->Hand(pointer);
}

}  // namespace ts
