// Playtest verbs that drive, place and find the vehicle.
#include <cmath>
#include <sstream>

#include "app/playtest.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {
namespace {

// Fixed notation with three decimals, so 1, 0.5 and -2 print as "(1.000, 0.500, -2.000)" and large
// coordinates never turn into exponents.
std::string Where(Vec3 p) {
  std::ostringstream o;
  o.precision(3);
  o << std::fixed << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return o.str();
}

}  // namespace

void Playtest::AddDrivingVerbs() {
  // drive STEER THROTTLE FOOTBRAKE HANDBRAKE REVERSE SECONDS: holds the values on
  // the vehicle (tagged "Player") before every frame, as the driving input would.
  Add("drive", 6, 6, [this](const std::vector<std::string>& a) {
    Outcome r;
    std::optional<float> v[5];
    for (int i = 0; i < 4; ++i) v[i] = Real(a[static_cast<size_t>(i)]);
    // Read here but tested after the other words, so a bad duration gets a message that quotes it
    // instead of the general usage line.
    std::optional<int> frames = Seconds(a[5]);
    bool reverse = a[4] == "true" || a[4] == "1";
    bool reverseOk = reverse || a[4] == "false" || a[4] == "0";
    if (!v[0] || !v[1] || !v[2] || !v[3] || !reverseOk) {
      r.scriptError = true;
      r.message = "drive wants STEER THROTTLE FOOTBRAKE HANDBRAKE REVERSE(true|false) SECONDS";
      return r;
    }
    if (!frames) {
      r.scriptError = true;
      r.message = "drive wants SECONDS from 0 to 86400, not \"" + a[5] + "\"";
      return r;
    }
    SceneObject* player = engine_.ActiveScene().FindWithTag("Player");
    VehicleController* car = player ? player->GetComponentInChildren<VehicleController>() : nullptr;
    if (!car) {
      r.scriptError = true;
      r.message = "no vehicle tagged \"Player\" in scene \"" + engine_.ActiveScene().Name() + "\"";
      return r;
    }
    // A handle and not the plain pointer, because the vehicle may be destroyed while the frames
    // run, for instance by a scene change. The hook then skips the call and the remaining frames
    // still run.
    Handle<VehicleController> held(car);
    float s = *v[0], t = *v[1], f = *v[2], h = *v[3];
    beforeFrame_ = [held, s, t, f, h, reverse] {
      if (held) held->Drive(s, t, f, h, reverse);
    };
    // Runs the hook once per frame: `drive 0 1 0 0 false 2` calls Drive 120 times with the same
    // values.
    Step(*frames);
    // Without this, later `wait` and `frames` lines would go on driving with the old values.
    beforeFrame_ = nullptr;
    return r;
  });

  // place PATH X Y Z [YAW]: puts an object (and its body, stopped) at a pose.
  Add("place", 4, 5, [this](const std::vector<std::string>& a) {
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    auto x = Real(a[1]), y = Real(a[2]), z = Real(a[3]);
    // With no YAW word the object keeps its present heading. Pitch and roll are not kept either
    // way, since the new rotation is built from the yaw alone.
    auto yaw = a.size() > 4 ? Real(a[4]) : std::optional<float>(o->WorldRotation().YawDegrees());
    // A word that is not a number counts as too far, so one test covers both cases and the values
    // can be dereferenced below.
    auto far = [](std::optional<float> m) { return !m || std::fabs(*m) > kMostMetres; };
    if (far(x) || far(y) || far(z) || !yaw || std::fabs(*yaw) > 360) {
      r.scriptError = true;
      r.message =
          "place wants PATH X Y Z [YAW]: metres within 100000 of the origin, YAW degrees from "
          "-360 to 360";
      return r;
    }
    Vec3 p{*x, *y, *z};
    Quat q = Quat::Yaw(*yaw);
    if (RigidBody* body = o->GetComponent<RigidBody>())
      body->Teleport(p, q);
    else
      o->SetWorldPose(p, q);
    return r;
  });

  // expect-near PATH X Y Z DISTANCE: the object's world position is that close.
  Add("expect-near", 5, 5, [this](const std::vector<std::string>& a) {
    Outcome r;
    SceneObject* o = Object(a[0], r);
    if (!o) return r;
    auto x = Real(a[1]), y = Real(a[2]), z = Real(a[3]), d = Real(a[4]);
    if (!x || !y || !z || !d || *d < 0) {
      r.scriptError = true;
      r.message = "expect-near wants PATH X Y Z DISTANCE";
      return r;
    }
    Vec3 want{*x, *y, *z};
    Vec3 at = o->WorldPosition();
    // The limit itself passes: an object at (3, 0, 4) is 5 m from the origin, so a DISTANCE of 5
    // holds and 4.9 fails. A DISTANCE of 0 asks for the exact spot.
    if (Distance(at, want) > *d) {
      r.ok = false;
      r.expected = a[0] + " within " + a[4] + " m of " + Where(want);
      r.found = Where(at) + ", " + std::to_string(Distance(at, want)) + " m away";
    }
    return r;
  });
}

}  // namespace ts
