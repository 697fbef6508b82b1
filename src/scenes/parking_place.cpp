#include "scenes/parking_place.h"

#include <string>

#include "level/countdown_look.h"
#include "level/parking_end_zone.h"
#include "level/parking_trigger.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "scenes/layout_builder.h"
#include "scenes/scene_parts.h"

namespace ts {

ParkingManager& BuildParkingManager(SceneObject& levelRoot, VehicleType family,
                                    const ParkingScreens& s, std::optional<int> minutes) {
  SceneObject& object = AddPart(levelRoot, "Manager");
  object.SetTag("Manager");
  auto& alarm = object.AddComponent<AudioSource>();
  alarm.clip = ClipLibrary::Shared().Get("alarm");
  alarm.playOnWake = false;
  alarm.spatialBlend = 0;
  auto& m = object.AddComponent<ParkingManager>();
  m.vType = family;
  m.FinishMenu = s.finish;
  m.LBar = s.bar;
  m.Loadimg = s.barFill;
  m.Controller = s.controls;
  m.FailedMenu = s.failedHits;
  m.FailedMenuTime = s.failedTime;
  m.CountDownText = s.countdown;
  m.CollistionCountText = s.hits;
  m.Helper = s.helper;
  m.AlarmSound = alarm;
  m.clipSucces = ClipLibrary::Shared().Get("success");
  m.clipLost = ClipLibrary::Shared().Get("fail");
  m.TimeDownMenu = s.timePanel;
  m._text = s.timeText;
  m.timeLimit = minutes.has_value();
  m.minutes = static_cast<float>(minutes.value_or(0));
  auto& look = object.AddComponent<CountdownLook>();
  look.manager = m;
  look.label = s.countdown;
  return m;
}

void BuildParkingPlace(SceneObject& levelRoot, const ParkingPlace& place, ParkingManager& manager) {
  SceneObject& root = AddPart(levelRoot, "Place", place.pose.position, YawOf(place.pose));
  const float w = place.width, l = place.length;
  manager.ParkRenderer = BuildPlaceMarking(root, w, l).GetComponent<MeshRenderer>();
  // The corner zones are the four quarters of the place, kept a little away
  // from its middle lines so a vehicle pushed to one side misses the far ones.
  const float inX = w * 0.1f, inZ = l * 0.1f;
  const float zx = w * 0.5f - inX, zz = l * 0.5f - inZ, height = 2.5f;
  const struct {
    const char* name;
    int num;
    float sx, sz;
  } corners[] = {
      {"Corner1", 1, -1, 1}, {"Corner2", 2, 1, 1}, {"Corner3", 3, -1, -1}, {"Corner4", 4, 1, -1}};
  for (const auto& c : corners) {
    SceneObject& zone =
        AddPart(root, c.name, {c.sx * (inX + zx * 0.5f), 0, c.sz * (inZ + zz * 0.5f)});
    AddBox(zone, {zx, height, zz}, {0, height * 0.5f, 0}, true);
    auto& trigger = zone.AddComponent<ParkingTrigger>();
    trigger.tNum = c.num;
    trigger.tManager = manager;
  }
  // The vehicle's front marker must be in the front half, its back marker in
  // the back half: together they keep the whole length inside the lines.
  for (const char* tag : {"Front", "Back"}) {
    float side = std::string(tag) == "Front" ? 1.0f : -1.0f;
    SceneObject& zone = AddPart(root, std::string(tag) + "Zone", {0, 0, side * l * 0.25f});
    AddBox(zone, {w, height, l * 0.5f}, {0, height * 0.5f, 0}, true);
    auto& end = zone.AddComponent<ParkingEndZone>();
    end.markerTag = tag;
    end.manager = manager;
  }
}

}  // namespace ts
