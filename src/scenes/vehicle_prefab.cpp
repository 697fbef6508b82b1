#include "scenes/vehicle_prefab.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

const Color kRimColours[RimSet::kSets] = {
    {0.75f, 0.75f, 0.78f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.85f, 0.68f, 0.2f, 1}, {0.8f, 0.2f, 0.15f, 1}};

VehicleTuning TuningOf(const VehicleTemplate& v, VehicleType family) {
  VehicleTuning t = family == VehicleType::Bus     ? VehicleTuning::Bus()
                    : family == VehicleType::Truck ? VehicleTuning::Truck()
                                                   : VehicleTuning::Car();
  // Forces scale with the mass so every vehicle of a family feels alike.
  float massScale = v.mass / t.mass;
  t.engineForce *= massScale;
  t.brakeForce *= massScale;
  t.handBrakeForce *= massScale;
  t.mass = v.mass;
  t.length = v.length;
  t.width = v.width;
  t.height = v.height;
  t.wheelBase = v.wheelBase;
  t.track = v.track;
  t.wheelRadius = v.wheelRadius;
  t.wheelWidth = v.wheelRadius * 0.7f;
  t.maxSpeedKmh = v.topSpeedKmh;
  return t;
}

void AddMarker(SceneObject& root, const char* tag, Vec3 at) {
  SceneObject& m = AddPart(root, tag, at);
  m.SetTag(tag);
  AddBox(m, {0.3f, 0.3f, 0.3f}, {}, true);
}

void BuildVehicle(SceneObject& root, const VehicleTemplate& v, const VehiclePrefabOptions& options) {
  root.SetTag("Player");
  const float clearance = v.wheelRadius * 0.9f;
  const float bodyHeight = v.height * 0.55f;
  const float bodyY = clearance + bodyHeight * 0.5f;

  BuildVehicleBody(root, TuningOf(v, options.family));
  auto& controller = *root.GetComponent<VehicleController>();
  MaterialRef paint = MakeMaterial(v.name + " paint", v.palette[0]);
  if (SceneObject* b = root.FindChild("Body")) b->GetComponent<MeshRenderer>()->SetMaterial(paint);
  if (SceneObject* c = root.FindChild("Cabin"))
    c->GetComponent<MeshRenderer>()->SetMaterial(MakeMaterial("glass", {0.25f, 0.35f, 0.45f, 1}));

  // Wheels front-left, front-right, rear-left, rear-right, each wearing the
  // four rim sets of which the rim set component shows one.
  auto& rims = root.AddComponent<RimSet>();
  const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int w = 0; w < 4; ++w) {
    SceneObject* wheelObject = root.FindChild(wheelNames[w]);
    if (!wheelObject) continue;
    SceneObject& wheel = *wheelObject;
    float x = w % 2 == 0 ? -1.0f : 1.0f;
    for (int s = 0; s < RimSet::kSets; ++s) {
      SceneObject& rim = AddPart(wheel, "Rim" + std::to_string(s), {x < 0 ? -0.02f : 0.02f, 0, 0},
                                 Quat::Euler(0, 0, 90));
      AddMesh(rim, MeshShape::Cylinder, {v.wheelRadius * 1.2f, v.wheelRadius * 0.72f, v.wheelRadius * 1.2f},
              MakeMaterial("rim", kRimColours[s]));
      rim.SetActive(s == 0);
      rims.rimSets[s].push_back(rim);
    }
  }

  const float nose = v.length * 0.5f;
  if (options.markers == VehicleMarkers::JeepSix) {
    const float sx = v.width * 0.5f - 0.15f, sz = nose - 0.15f;
    AddMarker(root, "t0", {-sx, bodyY, sz});
    AddMarker(root, "t1", {sx, bodyY, sz});
    AddMarker(root, "t2", {-sx, bodyY, -sz});
    AddMarker(root, "t3", {sx, bodyY, -sz});
    AddMarker(root, "tFront", {0, bodyY, nose - 0.15f});
    AddMarker(root, "tBack", {0, bodyY, -nose + 0.15f});
  }

  // Top view straight down, and the orbit view behind and above.
  SceneObject& top = AddPart(root, "Camera1", {0, 10 + v.length, 0}, Quat::Euler(90, 0, 0));
  top.SetTag("Camera1");
  top.AddComponent<Camera>().SetEnabled(false);
  SceneObject& orbit = AddPart(root, "Camera2", {0, v.height + 2.5f, -v.length - 4.5f}, Quat::Euler(14, 0, 0));
  orbit.SetTag("Camera2");
  orbit.AddComponent<Camera>().SetEnabled(false);

  MaterialRef rearGlow = MakeMaterial("rear light", {0.8f, 0.05f, 0.05f, 1});
  rearGlow->SetFloat("_Intensity", 0.1f);
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& rear = AddPart(root, side < 0 ? "RearLight L" : "RearLight R",
                                {side * (v.width * 0.5f - 0.2f), bodyY, -nose - 0.02f}, Quat::Yaw(180));
    AddMesh(rear, MeshShape::Box, {0.3f, 0.12f, 0.04f}, rearGlow).unlit = true;
    auto& light = rear.AddComponent<Light>();
    light.kind = LightKind::Point;
    light.color = {1, 0.1f, 0.05f, 1};
    light.intensity = 0;
    light.range = 4;
    controller.rearLights.push_back(light);

    SceneObject& head = AddPart(root, side < 0 ? "HeadLight L" : "HeadLight R",
                                {side * (v.width * 0.5f - 0.25f), bodyY, nose + 0.02f}, Quat::Euler(8, 0, 0));
    auto& beam = head.AddComponent<Light>();
    beam.kind = LightKind::Spot;
    beam.color = {1, 0.95f, 0.8f, 1};
    beam.intensity = 2;
    beam.range = 25;
    beam.spotAngle = 50;
    beam.SetEnabled(false);
    controller.nightLights.push_back(beam);
  }
  controller.rearLightMaterial = rearGlow;

  if (v.reverseAlarm) {
    SceneObject& alarm = AddPart(root, "ReverseAlarm", {0, bodyY, -nose});
    auto& source = alarm.AddComponent<AudioSource>();
    source.clip = ClipLibrary::Shared().Get("reverse_beep");
    source.loop = true;
    source.playOnWake = false;
    controller.reverseAlarm = source;
  }

  // The hum comes from under the bonnet and follows the vehicle's speed.
  SceneObject& engineBay = AddPart(root, "Engine", {0, bodyY, nose * 0.6f});
  auto& hum = engineBay.AddComponent<AudioSource>();
  hum.clip = ClipLibrary::Shared().Get("engine");
  hum.loop = true;
  auto& engineSound = root.AddComponent<EngineSound>();
  engineSound.audioSource = hum;

  auto& paintLoader = root.AddComponent<PaintLoader>();
  paintLoader.paintMaterial = paint;
  paintLoader.palette.assign(v.palette.begin(), v.palette.end());
  paintLoader.family = options.family;
  paintLoader.vehicleNumber = std::to_string(options.number);
}

}  // namespace

Prefab MakeVehiclePrefab(const VehicleTemplate& vehicle, const VehiclePrefabOptions& options) {
  return Prefab(vehicle.name, [vehicle, options](SceneObject& root) { BuildVehicle(root, vehicle, options); });
}

}  // namespace ts
