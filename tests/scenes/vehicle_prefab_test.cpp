// What a player sees of every vehicle in the catalogue: tyres that no body
// part hides, one paint over the whole body, lamps wired to the lights, a
// truck's cab apart from its cargo, and few draw batches per vehicle.

#include "scenes/vehicle_prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/content_loader.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/lamp_glow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_queue.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {
namespace {

struct Entry {
  VehicleTemplate vehicle;
  VehiclePrefabOptions options;
};

std::vector<Entry> EveryVehicle() {
  auto catalogue = LoadCatalogue(TIGHTSPOT_ASSETS_DIR "/catalogue.json");
  EXPECT_TRUE(catalogue) << catalogue.error;
  std::vector<Entry> all;
  if (!catalogue) return all;
  const Catalogue& c = *catalogue.value;
  auto add = [&](const FamilyCatalogue& f, VehicleType type, VehicleMarkers markers) {
    for (size_t i = 0; i < f.vehicles.size(); ++i)
      all.push_back({f.vehicles[i], {type, static_cast<int>(i), markers}});
  };
  add(c.car, VehicleType::Car, VehicleMarkers::Ends);
  add(c.bus, VehicleType::Bus, VehicleMarkers::Ends);
  add(c.truck, VehicleType::Truck, VehicleMarkers::Ends);
  add(c.jeep, VehicleType::Car, VehicleMarkers::JeepSix);
  return all;
}

// A box in the vehicle's own frame.
struct Bounds {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  bool Overlaps(Vec3 l, Vec3 h) const {
    return lo.x < h.x && hi.x > l.x && lo.y < h.y && hi.y > l.y && lo.z < h.z && hi.z > l.z;
  }
};

struct Drawn {
  std::string name;
  const MeshRenderer* renderer;
  Bounds bounds;
};

bool Under(const SceneObject* o, const SceneObject& ancestor) {
  for (; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// Every drawn part of the body (wheels and what hangs from them left out),
// bounded in the root's frame.
std::vector<Drawn> BodyParts(SceneObject& root) {
  std::vector<MeshRenderer*> all;
  root.GetComponentsInChildren(all, true);
  std::vector<Drawn> parts;
  const Quat toRoot = root.WorldRotation().Inverse();
  for (MeshRenderer* r : all) {
    const SceneObject& o = r->Object();
    if (o.Name().rfind("Wheel ", 0) == 0 ||
        (o.Parent() && o.Parent()->Name().rfind("Wheel ", 0) == 0))
      continue;
    bool onWheel = false;
    for (const char* w : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
      if (SceneObject* wheel = root.FindChild(w); wheel && Under(&o, *wheel)) onWheel = true;
    if (onWheel) continue;
    Drawn d{o.Name(), r, {}};
    const Vec3 half = r->mesh.size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                 corner & 4 ? half.z : -half.z};
      Vec3 world = o.WorldPosition() + o.WorldRotation().Rotate(local);
      Vec3 p = toRoot.Rotate(world - root.WorldPosition());
      d.bounds.lo = {std::min(d.bounds.lo.x, p.x), std::min(d.bounds.lo.y, p.y),
                     std::min(d.bounds.lo.z, p.z)};
      d.bounds.hi = {std::max(d.bounds.hi.x, p.x), std::max(d.bounds.hi.y, p.y),
                     std::max(d.bounds.hi.z, p.z)};
    }
    parts.push_back(d);
  }
  return parts;
}

class VehicleLooks : public ::testing::TestWithParam<Entry> {
 protected:
  void SetUp() override {
    const Entry& e = GetParam();
    engine.Scenes().Add("Looks", [&](Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      auto& ground = floor.AddComponent<Collider>();
      ground.size = {100, 1, 100};
      ground.center = {0, -0.5f, 0};
      vehicle = &s.Spawn(MakeVehiclePrefab(e.vehicle, e.options), {0, 0.05f, 0}, {});
      SceneObject& eye = s.CreateObject("Eye");
      eye.SetLocalPosition({0, 4, -e.vehicle.length - 6});
      eye.SetLocalRotation(Quat::Euler(15, 0, 0));
      eye.AddComponent<Camera>();
    });
  }
  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("Looks"));
    engine.RunFrames(10);  // landed on its wheels
  }

  Engine engine;
  SceneObject* vehicle = nullptr;
};

// The tyres' outer halves stay in sight from the side, and from behind and in
// front below the body: a part that reaches over a tyre there hides it.
TEST_P(VehicleLooks, NoBodyPartHidesTheTyres) {
  Load();
  const VehicleTemplate& v = GetParam().vehicle;
  const float wheelWidth = v.wheelRadius * 0.7f;
  const float inner = v.track * 0.5f - wheelWidth * 0.5f + 0.005f;
  const float axle = v.wheelBase * 0.5f;
  const float r = v.wheelRadius;
  for (const Drawn& d : BodyParts(*vehicle)) {
    for (float side : {-1.0f, 1.0f}) {
      // Beside each wheel, out from the tyre's inner face.
      Vec3 lo{side < 0 ? -10.0f : inner, 0.02f, 0}, hi{side < 0 ? -inner : 10.0f, 1.9f * r, 0};
      for (float z : {axle, -axle}) {
        lo.z = z - r * 0.95f;
        hi.z = z + r * 0.95f;
        EXPECT_FALSE(d.bounds.Overlaps(lo, hi))
            << v.name << ": " << d.name << " covers a wheel from the side";
      }
      // Behind the rear tyres and ahead of the front ones, at tyre height.
      Vec3 tyreLo{side < 0 ? -inner - wheelWidth : inner, 0.02f, -20},
          tyreHi{side < 0 ? -inner : inner + wheelWidth, 1.8f * r, -axle - r};
      EXPECT_FALSE(d.bounds.Overlaps(tyreLo, tyreHi))
          << v.name << ": " << d.name << " hides a tyre from behind";
      tyreLo.z = axle + r;
      tyreHi.z = 20;
      EXPECT_FALSE(d.bounds.Overlaps(tyreLo, tyreHi))
          << v.name << ": " << d.name << " hides a tyre from the front";
    }
  }
}

TEST_P(VehicleLooks, OneRepaintChangesTheWholeBodyAndTheRearLampsKeepTheirMaterial) {
  Load();
  auto* loader = vehicle->GetComponent<PaintLoader>();
  auto* controller = vehicle->GetComponent<VehicleController>();
  ASSERT_TRUE(loader && loader->paintMaterial && controller);
  int painted = 0;
  for (const Drawn& d : BodyParts(*vehicle))
    if (d.renderer->material == loader->paintMaterial) ++painted;
  EXPECT_GE(painted, 2) << GetParam().vehicle.name;
  EXPECT_EQ(vehicle->FindChild("Body")->GetComponent<MeshRenderer>()->material,
            loader->paintMaterial);
  for (const char* name : {"RearLight L", "RearLight R"}) {
    SceneObject* lamp = vehicle->FindChild(name);
    ASSERT_TRUE(lamp && lamp->GetComponent<MeshRenderer>()) << name;
    EXPECT_EQ(lamp->GetComponent<MeshRenderer>()->material, controller->rearLightMaterial);
  }
}

TEST_P(VehicleLooks, FewDrawBatches) {
  Load();
  RenderQueue queue;
  ASSERT_TRUE(queue.Build(engine.ActiveScene(), 1280, 720));
  size_t drawn = 0;
  for (const Batch& b : queue.batches) drawn += b.count;
  EXPECT_GE(drawn, 20u) << GetParam().vehicle.name;  // the whole vehicle is in view
  EXPECT_LE(queue.batches.size(), 30u) << GetParam().vehicle.name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleLooks, ::testing::ValuesIn(EveryVehicle()),
                         [](const auto& param_info) {
                           std::string n = param_info.param.vehicle.name + "_" +
                                           std::to_string(param_info.index);
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The head lamps' glass glows with the beams at night and is dark by day.
TEST(VehicleLamps, HeadLampsGlowOnlyWithTheBeams) {
  for (bool night : {false, true}) {
    Engine engine;
    engine.Prefs().SetInt("NightMode", night ? 3 : 0);
    SceneObject* vehicle = nullptr;
    engine.Scenes().Add("Looks", [&](Scene& s) {
      VehicleTemplate car;
      car.name = "Test car";
      vehicle = &s.Spawn(MakeVehiclePrefab(car, {}), {0, 0.5f, 0}, {});
    });
    ASSERT_TRUE(engine.LoadSceneNow("Looks"));
    engine.RunFrames(2);
    SceneObject* lamp = vehicle->FindChild("HeadLamp L");
    ASSERT_TRUE(lamp && lamp->GetComponent<LampGlow>());
    const Color e = lamp->GetComponent<MeshRenderer>()->material->emission;
    EXPECT_EQ(e.r + e.g + e.b > 0.5f, night) << (night ? "night" : "day");
    EXPECT_EQ(lamp->GetComponent<LampGlow>()->Lit(), night);
  }
}

// Between the truck's cab and its cargo there is daylight above the chassis.
TEST(VehicleShapes, TruckCabStandsApartFromItsCargo) {
  auto catalogue = LoadCatalogue(TIGHTSPOT_ASSETS_DIR "/catalogue.json");
  ASSERT_TRUE(catalogue);
  for (const VehicleTemplate& v : catalogue.value->truck.vehicles) {
    Engine engine;
    SceneObject* truck = nullptr;
    engine.Scenes().Add("Looks", [&](Scene& s) {
      truck = &s.Spawn(MakeVehiclePrefab(v, {VehicleType::Truck, 0, VehicleMarkers::Ends}), {}, {});
    });
    ASSERT_TRUE(engine.LoadSceneNow("Looks"));
    const std::vector<Drawn> parts = BodyParts(*truck);
    const Drawn* cab = nullptr;
    const Drawn* cargo = nullptr;
    for (const Drawn& d : parts) {
      if (d.name == "Cabin") cab = &d;
      if (d.name == "Body") cargo = &d;
    }
    ASSERT_TRUE(cab && cargo) << v.name;
    ASSERT_GT(cab->bounds.lo.z, cargo->bounds.hi.z + 0.2f) << v.name;
    const float fender = v.wheelRadius * 2 + 0.1f;
    for (const Drawn& d : parts)
      EXPECT_FALSE(d.bounds.Overlaps({-5, fender + 0.15f, cargo->bounds.hi.z + 0.05f},
                                     {5, 10, cab->bounds.lo.z - 0.05f}))
          << v.name << ": " << d.name << " fills the gap behind the cab";
  }
}

// A spawned vehicle wears what the player saved: the chosen car's rim set, its
// own paint under its family's key, and its lights at night.
TEST(VehicleChoices, ASpawnedVehicleWearsTheSavedRimsPaintAndLights) {
  struct Case {
    const char* name;
    VehicleType family;
    std::vector<std::pair<const char*, int>> saved;
    int rims;
    int paint;
    bool night;
  };
  const Case cases[] = {
      {"fresh store", VehicleType::Car, {}, 0, 0, false},
      {"chosen car's rims",
       VehicleType::Car,
       {{"CarID", 2}, {"2RingID", 3}, {"3RingID", 1}},
       3,
       0,
       false},
      {"bus 3's own paint", VehicleType::Bus, {{"BusColor3", 5}, {"CarColor3", 2}}, 0, 5, false},
      {"another family's paint", VehicleType::Truck, {{"BusColor3", 4}}, 0, 0, false},
      {"night", VehicleType::Car, {{"NightMode", 3}}, 0, 0, true},
      {"not night", VehicleType::Car, {{"NightMode", 1}}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    for (auto& [key, value] : c.saved) engine.Prefs().SetInt(key, value);
    SceneObject* vehicle = nullptr;
    engine.Scenes().Add("Level", [&](Scene& s) {
      VehicleTemplate v;
      v.name = "Test vehicle";
      vehicle = &s.Spawn(MakeVehiclePrefab(v, {c.family, 3, VehicleMarkers::Ends}), {}, {});
    });
    ASSERT_TRUE(engine.LoadSceneNow("Level"));
    EXPECT_EQ(vehicle->GetComponent<RimSet>()->chosenSet, c.rims);
    EXPECT_EQ(vehicle->GetComponent<PaintLoader>()->chosenColour, c.paint);
    EXPECT_EQ(vehicle->GetComponent<VehicleController>()->night, c.night);
  }
}

}  // namespace
}  // namespace ts
