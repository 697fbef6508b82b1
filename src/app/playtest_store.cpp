// Playtest verbs that set and check what the preference store holds.
#include <cmath>
#include <optional>
#include <string>

#include "app/playtest.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"

namespace ts {

// The set verbs write straight to the engine's own preference store, and the expect verbs read it
// back.
void Playtest::AddStoreVerbs() {
  Add("set-int", 2, 2, [this](const auto& a) {
    auto v = Integer(a[1]);
    if (!v) return Error("set-int wants a 32-bit whole number, not " + Quote(a[1]));
    engine_.Prefs().SetInt(a[0], *v);
    return Outcome{};
  });
  Add("set-float", 2, 2, [this](const auto& a) {
    // Real, unlike Number, refuses what would become infinite as a float, such as 1e39.
    auto v = Real(a[1]);
    if (!v) return Error("set-float wants a number a float can hold, not " + Quote(a[1]));
    engine_.Prefs().SetFloat(a[0], *v);
    return Outcome{};
  });
  Add("expect-int", 2, 2, [this](const auto& a) {
    auto v = Integer(a[1]);
    if (!v) return Error("expect-int wants a whole number, not " + Quote(a[1]));
    int found = engine_.Prefs().GetInt(a[0]);
    // Only a mismatch shows this note. If what GetInt gives for an absent key equals the wanted
    // number, the line passes, so absence itself is tested with expect-missing.
    std::string has = engine_.Prefs().HasKey(a[0]) ? "" : " (missing)";
    if (found != *v) return Fail(a[0] + " = " + a[1], a[0] + " = " + std::to_string(found) + has);
    return Outcome{};
  });
  Add("expect-float", 2, 3, [this](const auto& a) {
    auto v = Number(a[1]);
    // The tolerance is absolute. A stored 0.1 is well within the default, but 100000.1 is held as
    // about 100000.1016, which is 0.0016 off and needs a wider tolerance in the script.
    auto tol = a.size() > 2 ? Number(a[2]) : std::optional<double>(1e-4);
    if (!v || !tol) return Error("expect-float wants a number and an optional tolerance");
    float found = engine_.Prefs().GetFloat(a[0]);
    if (std::fabs(found - *v) > *tol) return Fail(a[0] + " = " + a[1], a[0] + " = " + Text(found));
    return Outcome{};
  });
  Add("expect-missing", 1, 1, [this](const auto& a) {
    if (engine_.Prefs().HasKey(a[0])) return Fail(a[0] + " missing", a[0] + " is stored");
    return Outcome{};
  });
}

}  // namespace ts
