// Playtest verbs that check what the screen shows.
#include <cmath>
#include <optional>
#include <string>

#include "app/playtest.h"
#include "platform/core/scene.h"
#include "platform/runtime/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts {

// Each verb reads its value words before it looks up the object, so a mistyped value is reported
// first even when the path is wrong too. Fail means the screen differs from what the script
// expects. Error, or an Outcome with scriptError set, means the line itself cannot be run.
void Playtest::AddScreenVerbs() {
  Add("expect-active", 2, 2, [this](const auto& a) {
    auto want = Flag(a[1]);
    if (!want) return Error("expect-active wants true or false, not " + Quote(a[1]));
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    bool found = o->ActiveInHierarchy();
    if (found != *want)
      return Fail(a[0] + (*want ? " shown" : " hidden"), a[0] + (found ? " shown" : " hidden"));
    return r;
  });
  // A component of the object, by its type's name as --dump lists it.
  Add("expect-enabled", 3, 3, [this](const auto& a) {
    auto want = Flag(a[2]);
    if (!want) return Error("expect-enabled wants true or false, not " + Quote(a[2]));
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    const Component* found = nullptr;
    // The loop does not stop at the first match, so with two components of the same type the last
    // one is checked.
    for (const auto& c : o->Components())
      if (c->TypeName() == a[1]) found = c.get();
    // The fields are ok, scriptError, expected, found and message, so this is a script error, not
    // a failed expectation.
    if (!found) return Outcome{true, true, "", "", a[0] + " has no " + a[1]};
    const bool on = found->IsActiveAndEnabled();
    if (on != *want)
      return Fail(a[1] + (*want ? " enabled" : " disabled"),
                  a[1] + (on ? " enabled" : " disabled"));
    return r;
  });
  Add("expect-text", 2, 2, [this](const auto& a) {
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    Label* l = o->GetComponent<Label>();
    if (!l) return Outcome{true, true, "", "", a[0] + " has no label"};
    if (l->text != a[1]) return Fail(Quote(a[1]), Quote(l->text));
    return r;
  });
  Add("expect-fill", 2, 3, [this](const auto& a) {
    auto v = Number(a[1]);
    // The default of 0.01 applies only when the third word is absent; one that is not a number is
    // an error. With it, a wanted 0.5 accepts a fill of 0.505 and refuses 0.52.
    auto tol = a.size() > 2 ? Number(a[2]) : std::optional<double>(0.01);
    if (!v || !tol) return Error("expect-fill wants a number and an optional tolerance");
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    Image* img = o->GetComponent<Image>();
    if (!img) return Outcome{true, true, "", "", a[0] + " has no image"};
    if (std::fabs(img->fillAmount - *v) > *tol)
      return Fail("fill " + a[1], "fill " + Text(img->fillAmount));
    return r;
  });
}

}  // namespace ts
