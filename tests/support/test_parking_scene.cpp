#include "support/test_parking_scene.h"

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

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
  vehicle.SetLocalPosition({0, 0.75f, 0});
  RigidBody& body = vehicle.AddComponent<RigidBody>();
  body.mass = 1200;
  vehicle.AddComponent<Collider>().size = {1.8f, 1.4f, 4.2f};
  level.vehicle = vehicle;
  level.vehicleBody = body;
  return level;
}

ParkingLevel LoadLevel(Engine& engine, ParkingLevel (*build)(Scene&)) {
  // Shared, so a reload by the game's own buttons builds into live storage.
  auto level = std::make_shared<ParkingLevel>();
  engine.Scenes().Add("Parking", [level, build](Scene& s) { *level = build(s); });
  engine.LoadSceneNow("Parking");
  return *level;
}

int TimesPlayed(Engine& engine, const char* clip) {
  int n = 0;
  for (const auto& r : engine.Audio().History())
    if (r.clip == clip) ++n;
  return n;
}

}  // namespace ts::test
