/*
 * Builds small parking levels in code and drives a vehicle through them. Both level builders start
 * from BuildInterface, which makes the manager with its menus, labels, sounds and marking; one
 * then adds a plain box body, the other a drivable vehicle with markers, trigger zones and
 * obstacles. The returned ParkingLevel refers to the same objects the manager is wired to, so a
 * test can watch what the manager changes. LoadLevel registers a builder as a scene and loads it,
 * and DriveTo then steps the engine while steering the vehicle towards a z position.
 */
#include "support/test_parking_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts::test {

namespace {

SceneObject& Panel(SceneObject& parent, const char* name, bool shown) {
  SceneObject& o = parent.AddChild(name);
  o.SetActive(shown);
  return o;
}

Label& AddLabel(SceneObject& parent, const char* name, const char* text) {
  Label& l = parent.AddChild(name).AddComponent<Label>();
  l.text = text;
  return l;
}

SceneObject& Floor(Scene& scene) {
  SceneObject& floor = scene.CreateObject("Floor");
  floor.SetTag("Floor");
  // The box is 1 m thick and centred half a metre down, which puts its top at y = 0, the height
  // the other positions here count from.
  floor.SetLocalPosition({0, -0.5f, 0});
  Collider& c = floor.AddComponent<Collider>();
  c.size = {200, 1, 200};
  return floor;
}

ParkingLevel BuildInterface(Scene& scene) {
  ParkingLevel level;
  SceneObject& holder = scene.CreateObject("ParkingManager");
  holder.SetTag("Manager");
  ParkingManager& m = holder.AddComponent<ParkingManager>();
  level.manager = m;
  level.managerObject = holder;

  SceneObject& canvas = scene.CreateObject("Canvas");
  // The chained assignments give the level and the manager the same object; a part added to only
  // one of them would be out of reach for the other.
  level.finishMenu = m.FinishMenu = Panel(canvas, "FinishMenu", false);
  level.failedMenu = m.FailedMenu = Panel(canvas, "FailedMenu", false);
  level.failedMenuTime = m.FailedMenuTime = Panel(canvas, "FailedMenuTime", false);
  level.controller = m.Controller = Panel(canvas, "Controls", true);
  SceneObject& bar = Panel(canvas, "LoadingBar", false);
  level.bar = m.LBar = bar;
  Image& fill = bar.AddChild("Fill").AddComponent<Image>();
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;
  level.barImage = m.Loadimg = fill;
  level.countdown = m.CountDownText = AddLabel(canvas, "CountDown", "");
  level.collisionText = m.CollistionCountText = AddLabel(canvas, "Collisions", "0");
  SceneObject& clockPanel = Panel(canvas, "TimeDown", false);
  level.timeDownMenu = m.TimeDownMenu = clockPanel;
  level.clock = m._text = AddLabel(clockPanel, "Clock", "");
  level.helper = m.Helper = Panel(canvas, "Helper", false);

  AudioSource& alarm = holder.AddChild("Alarm").AddComponent<AudioSource>();
  alarm.playOnWake = false;
  alarm.clip = AudioClip::Silent(kAlarmClip, 0.5f);
  level.alarm = m.AlarmSound = alarm;
  m.clipSucces = AudioClip::Silent(kSuccessClip, 1.5f);
  m.clipLost = AudioClip::Silent(kLostClip, 1.5f);

  SceneObject& marking = scene.CreateObject("ParkMarking");
  // Raised a centimetre so the marking does not lie in the same plane as the floor's top.
  marking.SetLocalPosition({kPlaceCentre.x, 0.01f, kPlaceCentre.z});
  MeshRenderer& r = marking.AddComponent<MeshRenderer>();
  r.unlit = true;
  level.place = m.ParkRenderer = r;
  return level;
}

}  // namespace

ParkingLevel BuildManagerOnly(Scene& scene) {
  ParkingLevel level = BuildInterface(scene);
  Floor(scene);
  SceneObject& vehicle = scene.CreateObject("Vehicle");
  vehicle.SetTag("Player");
  // The collider is 1.4 m high, so its underside starts at 0.75 - 0.7 = 0.05 m, just clear of the
  // floor. This vehicle is given no VehicleController, without which DriveTo returns false at
  // once.
  vehicle.SetLocalPosition({0, 0.75f, 0});
  RigidBody& body = vehicle.AddComponent<RigidBody>();
  body.mass = 1200;
  vehicle.AddComponent<Collider>().size = {1.8f, 1.4f, 4.2f};
  level.vehicle = vehicle;
  level.vehicleBody = body;
  return level;
}

namespace {

Collider& Box(SceneObject& o, Vec3 size, bool trigger) {
  Collider& c = o.AddComponent<Collider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

// A small trigger marker under the vehicle, carrying its own tag.
void Marker(SceneObject& vehicle, const char* tag, Vec3 at) {
  SceneObject& m = vehicle.AddChild(tag);
  m.SetTag(tag);
  m.SetLocalPosition(at);
  Box(m, {0.2f, 0.2f, 0.2f}, true);
}

// The position is the box's centre, so a y of half the height stands it on the floor: 0.4 for a
// cone 0.8 m high, 0.7 for the parked car's 1.4 m.
SceneObject& Obstacle(Scene& scene, const char* name, const char* tag, Vec3 at, Vec3 size) {
  SceneObject& o = scene.CreateObject(name);
  o.SetTag(tag);
  o.SetLocalPosition(at);
  Box(o, size, false);
  return o;
}

}  // namespace

ParkingLevel BuildParkingScene(Scene& scene) {
  ParkingLevel level = BuildInterface(scene);
  Floor(scene);

  VehicleTuning tuning;
  SceneObject& vehicle = scene.CreateObject("Vehicle");
  vehicle.SetTag("Player");
  vehicle.SetLocalPosition(kStartPosition);
  // Its own "Front" and "Back" markers sit 0.2 m inside the bumpers.
  BuildVehicleBody(vehicle, tuning);
  // Distance from the vehicle's centre to its end markers, used again below to place the end
  // zones; a length of 4.2 m would give 1.9 m.
  const float half = tuning.length / 2 - 0.2f;
  // The jeep's six markers.
  Marker(vehicle, "t0", {-0.7f, 0.5f, 1.6f});
  Marker(vehicle, "t1", {0.7f, 0.5f, 1.6f});
  Marker(vehicle, "t2", {-0.7f, 0.5f, -1.6f});
  Marker(vehicle, "t3", {0.7f, 0.5f, -1.6f});
  Marker(vehicle, "tFront", {0, 0.5f, half});
  Marker(vehicle, "tBack", {0, 0.5f, -half});
  level.vehicle = vehicle;
  level.vehicleBody = vehicle.GetComponent<RigidBody>();

  // The place: four corner zones well inside the vehicle's outline when it is
  // centred, and two end zones that only its end markers reach when it is.
  // The corner zones lie low, under the cabin: the vehicle is one collider,
  // so they would count it once at any height.
  const Vec3 c = kPlaceCentre;
  const float cornerY = 0.4f, cornerHeight = 0.8f;
  const Vec3 corners[] = {{-0.6f, cornerY, 1.6f},
                          {0.6f, cornerY, 1.6f},
                          {-0.6f, cornerY, -1.6f},
                          {0.6f, cornerY, -1.6f}};
  for (int n = 0; n < 4; ++n) {
    SceneObject& zone = scene.CreateObject("Corner" + std::to_string(n + 1));
    // The offsets are added to the place's centre in x and z only. With a width of 0.4 m, a zone
    // at x offset 0.6 covers 0.4 to 0.8 m from the centre line.
    zone.SetLocalPosition({c.x + corners[n].x, corners[n].y, c.z + corners[n].z});
    Box(zone, {0.4f, cornerHeight, 0.4f}, true);
    ParkingTrigger& t = zone.AddComponent<ParkingTrigger>();
    t.tNum = n + 1;
    t.tManager = level.manager;
    level.corners.push_back(t);
  }
  const float endOffset = half;
  // Front first, then back. Each zone is 1 m deep and centred where the matching marker stands
  // when the vehicle is centred, leaving about half a metre of play either way. The tags looked
  // for are the body's own "Front" and "Back", not the jeep's "tFront" and "tBack".
  for (int front = 1; front >= 0; --front) {
    SceneObject& zone = scene.CreateObject(front ? "FrontEnd" : "BackEnd");
    zone.SetLocalPosition({c.x, 1.5f, c.z + (front ? endOffset : -endOffset)});
    Box(zone, {1.6f, 3, 1.0f}, true);
    ParkingEndZone& e = zone.AddComponent<ParkingEndZone>();
    e.markerTag = front ? "Front" : "Back";
    e.manager = level.manager;
    (front ? level.frontZone : level.backZone) = e;
  }

  // Cones along the approach, a parked vehicle beside the place and a barrier
  // beyond it.
  const Vec3 conesAt[] = {{-2.6f, 0.4f, 5}, {2.6f, 0.4f, 5}, {-2.6f, 0.4f, 8}, {2.6f, 0.4f, 8}};
  // The cones stand in pairs on both sides of x = 0, the line DriveTo steers along; their inner
  // faces are at 2.4 m, leaving a lane 4.8 m wide.
  for (const Vec3& at : conesAt) {
    SceneObject& cone = Obstacle(scene, "Cone", "Cones", at, {0.4f, 0.8f, 0.4f});
    cone.AddComponent<ObstacleContact>();
    level.cones.push_back(cone);
  }
  SceneObject& parked =
      Obstacle(scene, "ParkedCar", "vlc", {c.x + 3.4f, 0.7f, c.z}, {1.8f, 1.4f, 4.2f});
  parked.AddComponent<ObstacleContact>();
  level.parkedCar = parked;
  SceneObject& barrier =
      Obstacle(scene, "Barrier", "Obstacles", {c.x, 0.5f, c.z + 5}, {5, 1, 0.3f});
  barrier.AddComponent<FixedObstacleContact>();
  level.barrier = barrier;
  return level;
}

ParkingLevel LoadLevel(Engine& engine, ParkingLevel (*build)(Scene&)) {
  // Shared, so a reload by the game's own buttons builds into live storage.
  auto level = std::make_shared<ParkingLevel>();
  // The builder runs again on each load of the scene and overwrites the shared level. The caller
  // holds a copy from the first load, which a later reload does not update.
  engine.Scenes().Add("Parking", [level, build](Scene& s) { *level = build(s); });
  engine.LoadSceneNow("Parking");
  return *level;
}

// Returns true once the vehicle is within 0.15 m of targetZ and slower than 0.5 km/h, and false
// when time runs out or there is no controller. Only z is measured against the target; x is held
// near 0 by the steering.
bool DriveTo(Engine& engine, const ParkingLevel& level, float targetZ, double maxSeconds,
             const std::function<void()>& afterEachFrame) {
  auto* car = level.vehicle ? level.vehicle->GetComponent<VehicleController>() : nullptr;
  if (!car) return false;
  // Time is counted in frames at 60 a second, so 10 seconds allow 600 passes, whatever the real
  // time taken.
  const int frames = static_cast<int>(maxSeconds * 60);
  for (int i = 0; i < frames; ++i) {
    const Vec3 at = level.vehicle->WorldPosition();
    const Vec3 ahead = level.vehicle->Forward();
    const float gap = targetZ - at.z;
    const bool backwards = gap < 0;
    const float speed = std::fabs(car->SpeedKmh());
    // Keep to the lane: steer against the sideways offset and heading.
    float steer = -0.6f * at.x - 2.0f * ahead.x;
    // In reverse the same wheel angle swings the heading the other way, so the correction has to
    // change sign.
    if (backwards) steer = -steer;
    steer = std::clamp(steer, -1.0f, 1.0f);
    const float distance = std::fabs(gap);
    if (distance < 0.15f && speed < 0.5f) {
      car->Drive(0, 0, 0, 1, false);
      return true;
    }
    // Slow down as the target nears; the hand brake stops the last metre.
    const float wanted = std::clamp(distance * 3.0f, 0.0f, 12.0f);
    // The wanted speed is three times the distance, at most 12 km/h. At 2 m it is 6: below 6 the
    // vehicle is pushed, above 7 it is braked, and in between it rolls, which keeps the two from
    // alternating every frame.
    const bool push = speed < wanted && distance > 0.15f;
    const bool brake = speed > wanted + 1 || distance < 0.15f;
    if (backwards)
      car->Drive(steer, 0, push ? -1.0f : 0, brake ? 1.0f : 0, true);
    else
      car->Drive(steer, push ? 1.0f : 0, 0, brake ? 1.0f : 0, false);
    engine.Frame();
    // Runs after the frame, so the callback sees its results; the pass that finds the vehicle
    // stopped returns earlier and does not call it.
    if (afterEachFrame) afterEachFrame();
  }
  // The brake is left applied on a timeout too, so the vehicle does not drive on while the test
  // runs further frames.
  car->Drive(0, 0, 0, 1, false);
  return false;
}

// Counts plays recorded in the audio history, including sounds that have already ended.
int TimesPlayed(Engine& engine, const char* clip) {
  int n = 0;
  for (const auto& r : engine.Audio().History())
    if (r.clip == clip) ++n;
  return n;
}

}  // namespace ts::test
