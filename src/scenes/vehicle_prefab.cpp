#include "scenes/vehicle_prefab.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

const Color kRimColours[RimSet::kSets] = {
    {0.75f, 0.75f, 0.78f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.85f, 0.68f, 0.2f, 1}, {0.8f, 0.2f, 0.15f, 1}};

VehicleTuning TuningOf(const VehicleTemplate& v) {
  VehicleTuning t;
  t.mass = v.mass;
  t.length = v.length;
  t.width = v.width;
  t.height = v.height;
  t.wheelBase = v.wheelBase;
  t.track = v.track;
  t.wheelRadius = v.wheelRadius;
  t.wheelWidth = v.wheelRadius * 0.7f;
  t.maxSpeedKmh = v.topSpeedKmh;
  t.maxReverseKmh = v.topSpeedKmh * 0.4f;
  // Heavier vehicles need proportionally more force to feel the same.
  t.engineForce = v.mass * 3.8f;
  t.brakeForce = v.mass * 0.1f;
  t.handBrakeForce = v.mass * 0.17f;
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

  auto& body = root.AddComponent<RigidBody>();
  body.mass = v.mass;
  body.centerOfMass = {0, clearance * 0.6f, 0};
  AddBox(root, {v.width, bodyHeight, v.length}, {0, bodyY, 0});

  MaterialRef paint = MakeMaterial(v.name + " paint", v.palette[0]);
  AddMesh(AddPart(root, "Body", {0, bodyY, 0}), MeshShape::RoundedBox, {v.width, bodyHeight, v.length}, paint)
      .mesh.rounding = 0.12f;
  const bool longVehicle = options.family != VehicleType::Car;
  float cabinLength = longVehicle ? v.length * 0.92f : v.length * 0.5f;
  float cabinZ = longVehicle ? 0 : -v.length * 0.05f;
  float cabinHeight = v.height - bodyHeight - clearance;
  AddMesh(AddPart(root, "Cabin", {0, clearance + bodyHeight + cabinHeight * 0.5f, cabinZ}), MeshShape::RoundedBox,
          {v.width * 0.9f, cabinHeight, cabinLength}, MakeMaterial("glass", {0.25f, 0.35f, 0.45f, 1}));

  auto& controller = root.AddComponent<VehicleController>();
  controller.tuning = TuningOf(v);

  // Wheels front-left, front-right, rear-left, rear-right, each wearing the
  // four rim sets of which the rim set component shows one.
  auto& rims = root.AddComponent<RimSet>();
  const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int w = 0; w < 4; ++w) {
    float x = (w % 2 == 0 ? -0.5f : 0.5f) * v.track;
    float z = (w < 2 ? 0.5f : -0.5f) * v.wheelBase;
    SceneObject& wheel = AddPart(root, wheelNames[w], {x, v.wheelRadius, z});
    AddMesh(wheel, MeshShape::Wheel, {v.wheelRadius * 0.7f, v.wheelRadius * 2, v.wheelRadius * 2},
            MakeMaterial("tyre", {0.08f, 0.08f, 0.08f, 1}));
    controller.wheelObjects.push_back(wheel);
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
  if (options.markers == VehicleMarkers::Ends) {
    AddMarker(root, "Front", {0, bodyY, nose - 0.15f});
    AddMarker(root, "Back", {0, bodyY, -nose + 0.15f});
  } else {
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
