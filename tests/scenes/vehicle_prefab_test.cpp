// What a player sees of every vehicle in the catalogue, drawn from its model
// or with the built-in shape: tyres that no body part hides, one paint over
// the whole body, lamps wired to the lights, a truck's cab apart from its
// cargo, and few draw batches per vehicle; the saved paint and rims on a
// model, and its wheels turning and steering.

#include "scenes/vehicle_prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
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
#include "support/source_assets.h"

namespace ts {
namespace {

// Builds vehicles from their templates and checks their shape, materials and saved choices.
// EveryVehicle turns the catalogue into one Entry per vehicle, and VehicleLooks runs its tests
// once for each, in a small scene with a floor and a camera. BodyParts reduces a spawned vehicle
// to named boxes in its own frame, which the shape tests compare with zones that must stay empty.
// The plain tests further down make an engine of their own for each case, so nothing saved in one
// case reaches the next.
struct Entry {
  VehicleTemplate vehicle;
  VehiclePrefabOptions options;
};

// Every vehicle twice: with its model, and with the built-in shape it falls
// back to (the catalogue alone, without the models read).
std::vector<Entry> EveryVehicle() {
  auto catalogue = LoadCatalogue(TIGHTSPOT_ASSETS_DIR "/catalogue.json");
  EXPECT_TRUE(catalogue) << catalogue.error;
  std::vector<Entry> all;
  if (!catalogue) return all;
  const GameContent& content = *SourceContent();
  const Catalogue& builtIn = *catalogue.value;
  for (const Catalogue* c : {&content.Catalog(), &builtIn}) {
    auto add = [&](const FamilyCatalogue& f, VehicleType type, VehicleMarkers markers) {
      for (size_t i = 0; i < f.vehicles.size(); ++i)
        all.push_back({f.vehicles[i], {type, static_cast<int>(i), markers}});
    };
    add(c->car, VehicleType::Car, VehicleMarkers::Ends);
    add(c->bus, VehicleType::Bus, VehicleMarkers::Ends);
    add(c->truck, VehicleType::Truck, VehicleMarkers::Ends);
    add(c->jeep, VehicleType::Car, VehicleMarkers::JeepSix);
  }
  return all;
}

// The first car of the catalogue with its model.
VehicleTemplate ModelCar() {
  const GameContent& content = *SourceContent();
  EXPECT_TRUE(content.Ok());
  const VehicleTemplate& v = content.Catalog().car.vehicles.front();
  EXPECT_TRUE(v.look);
  return v;
}

// A box in the vehicle's own frame.
struct Bounds {
  // Starts inside out, so the first point taken in sets both corners. Left like this, the box
  // overlaps nothing.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  // The comparisons are strict, so boxes that only touch do not overlap: a part ending at x 0.5 is
  // clear of a zone starting at 0.5.
  bool Overlaps(Vec3 l, Vec3 h) const {
    return lo.x < h.x && hi.x > l.x && lo.y < h.y && hi.y > l.y && lo.z < h.z && hi.z > l.z;
  }
};

struct Drawn {
  std::string name;
  // Owned by the scene, so a Drawn must not be used after its scene is gone.
  const MeshRenderer* renderer;
  Bounds bounds;
};

// An object counts as under itself. The walk ends at the top of the tree, and a null object gives
// false.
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
    const Vec3 half = r->mesh.model.data ? r->mesh.model.data->halfExtents : r->mesh.size * 0.5f;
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

void PrintTo(const Entry& e, std::ostream* os) {
  *os << e.vehicle.name << (e.vehicle.look ? " (model)" : " (built-in)");
}

// Whether a ray from `from` along `dir` passes through the triangle.
bool Hits(Vec3 from, Vec3 dir, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 e1 = b - a, e2 = c - a, p = Cross(dir, e2);
  const float det = Dot(e1, p);
  if (std::abs(det) < 1e-9f) return false;
  const Vec3 t = from - a;
  const float u = Dot(t, p) / det;
  if (u < 0 || u > 1) return false;
  const Vec3 q = Cross(t, e1);
  const float w = Dot(dir, q) / det;
  return w >= 0 && u + w <= 1 && Dot(e2, q) / det > 0;
}

// Looking at a model vehicle's tyres straight from the side, out from their
// outer faces: a ray from any point of a tyre's wall that meets a triangle
// of the body means the body hides the tyre there.
void ExpectTyresSeenFromTheSide(SceneObject& root, const VehicleTemplate& v) {
  const Quat toRoot = root.WorldRotation().Inverse();
  struct Triangle {
    Vec3 a, b, c;
    std::string part;
  };
  std::vector<Triangle> body;
  for (const Drawn& d : BodyParts(root)) {
    const auto& data = d.renderer->mesh.model.data;
    if (!data) continue;
    const SceneObject& o = d.renderer->Object();
    auto place = [&](Vec3 local) {
      return toRoot.Rotate(o.WorldPosition() + o.WorldRotation().Rotate(local) -
                           root.WorldPosition());
    };
    for (size_t i = 0; i + 2 < data->indices.size(); i += 3)
      body.push_back({place(data->vertices[data->indices[i]].position),
                      place(data->vertices[data->indices[i + 1]].position),
                      place(data->vertices[data->indices[i + 2]].position), d.name});
  }
  const float r = v.wheelRadius, outer = v.track * 0.5f + v.wheelRadius * 0.3f;
  for (float side : {-1.0f, 1.0f})
    for (float z : {v.wheelBase * 0.5f, -v.wheelBase * 0.5f})
      for (float a = -0.8f; a <= 0.81f; a += 0.2f)
        for (float b = -0.8f; b <= 0.81f; b += 0.2f) {
          if (a * a + b * b > 0.64f) continue;
          const Vec3 from{side * outer, r * (1 + a), z + r * b};
          for (const Triangle& t : body)
            if (Hits(from, {side, 0, 0}, t.a, t.b, t.c)) {
              ADD_FAILURE() << v.name << ": " << t.part << " hides the tyre at (" << from.x << ", "
                            << from.y << ", " << from.z << ")";
              return;
            }
        }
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

// The tyres' outer halves stay in sight from the side, and for the built-in
// shape from behind and in front below the body too: a part that reaches over
// a tyre there hides it. (A model's bumpers may cover them from the ends, as
// real ones do.)
TEST_P(VehicleLooks, NoBodyPartHidesTheTyres) {
  Load();
  const VehicleTemplate& v = GetParam().vehicle;
  if (v.look) return ExpectTyresSeenFromTheSide(*vehicle, v);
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
  EXPECT_GE(painted, GetParam().vehicle.look ? 1 : 2) << GetParam().vehicle.name;
  EXPECT_EQ(vehicle->FindChild("Body")->GetComponent<MeshRenderer>()->material,
            loader->paintMaterial);
  for (const char* name : {"RearLight L", "RearLight R"}) {
    SceneObject* lamp = vehicle->FindChild(name);
    ASSERT_TRUE(lamp && lamp->GetComponentInChildren<MeshRenderer>()) << name;
    EXPECT_EQ(lamp->GetComponentInChildren<MeshRenderer>()->material,
              controller->rearLightMaterial);
  }
}

TEST_P(VehicleLooks, FewDrawBatches) {
  Load();
  RenderQueue queue;
  ASSERT_TRUE(queue.Build(engine.ActiveScene(), 1280, 720));
  // Counts what the batches hold, so an empty or half-seen view cannot pass as few batches.
  size_t drawn = 0;
  for (const Batch& b : queue.batches) drawn += b.count;
  EXPECT_GE(drawn, 20u) << GetParam().vehicle.name;  // the whole vehicle is in view
  EXPECT_LE(queue.batches.size(), 30u) << GetParam().vehicle.name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleLooks, ::testing::ValuesIn(EveryVehicle()),
                         [](const auto& param_info) {
                           std::string n = param_info.param.vehicle.name +
                                           (param_info.param.vehicle.look ? "_model_" : "_") +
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

// A car drawn from its model wears the saved paint on every painted part and
// the chosen rim set on its model's tyres, the same as the built-in shape.
TEST(VehicleModelLooks, TheSavedPaintAndRimsGoOnTheModel) {
  const VehicleTemplate car = ModelCar();
  Engine engine;
  engine.Prefs().SetInt("CarID", 0);
  engine.Prefs().SetInt("0RingID", 2);
  engine.Prefs().SetInt("CarColor0", 5);
  SceneObject* vehicle = nullptr;
  engine.Scenes().Add("Level", [&](Scene& s) {
    vehicle = &s.Spawn(MakeVehiclePrefab(car, {VehicleType::Car, 0, VehicleMarkers::Ends}), {}, {});
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  engine.RunFrames(2);
  const PaintLoader& paint = *vehicle->GetComponent<PaintLoader>();
  EXPECT_EQ(paint.paintMaterial->color, car.palette[5]);
  std::vector<MeshRenderer*> drawn;
  vehicle->GetComponentsInChildren(drawn);
  int painted = 0;
  for (MeshRenderer* r : drawn)
    if (r->mesh.shape == MeshShape::Model && r->material->color == car.palette[5]) {
      EXPECT_EQ(r->material, paint.paintMaterial) << r->Object().Name();
      ++painted;
    }
  EXPECT_GE(painted, 2) << "the body and the mirrors";
  const RimSet& rims = *vehicle->GetComponent<RimSet>();
  for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
    SceneObject& wheel = *vehicle->FindChild(name);
    EXPECT_EQ(wheel.GetComponent<MeshRenderer>()->mesh.shape, MeshShape::Model) << name;
    for (int set = 0; set < RimSet::kSets; ++set) {
      SceneObject* rim = wheel.FindChild("Rim" + std::to_string(set));
      ASSERT_TRUE(rim) << name;
      EXPECT_EQ(rim->ActiveSelf(), set == 2) << name << " rim " << set;
    }
  }
  EXPECT_EQ(rims.rimSets[2].size(), 4u);
  // The paint chooser's repaint reaches the model too.
  vehicle->GetComponent<PaintLoader>()->Apply(1);
  EXPECT_EQ(vehicle->FindChild("Body")->GetComponent<MeshRenderer>()->material->color,
            car.palette[1]);
}

// The model's wheels are the ones the physics turns: they stand where the
// physics wheels are and steer and roll as the car drives.
TEST(VehicleModelLooks, TheModelsWheelsSteerAndTurnWithThePhysicsWheels) {
  const VehicleTemplate car = ModelCar();
  Engine engine;
  SceneObject* vehicle = nullptr;
  engine.Scenes().Add("Level", [&](Scene& s) {
    SceneObject& floor = s.CreateObject("Floor");
    auto& ground = floor.AddComponent<Collider>();
    ground.size = {200, 1, 200};
    ground.center = {0, -0.5f, 0};
    vehicle = &s.Spawn(MakeVehiclePrefab(car, {}), {0, 0.05f, 0}, {});
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  engine.RunFrames(20);
  auto& controller = *vehicle->GetComponent<VehicleController>();
  SceneObject& front = *vehicle->FindChild("Wheel FL");
  const Quat before = front.WorldRotation();
  for (int i = 0; i < 40; ++i) {
    controller.Drive(1, 1, 0, 0, false);
    engine.RunFrames(1);
  }
  const WheelState& state = controller.Wheels()[0];
  EXPECT_GT(std::abs(state.steerDegrees), 20) << "steered";
  EXPECT_GT(std::abs(state.spinDegrees), 1) << "rolled";
  EXPECT_LT(Distance(front.WorldPosition(), state.position), 1e-4f);
  EXPECT_FALSE(front.WorldRotation() == before);
  const Vec3 inCar =
      vehicle->WorldRotation().Inverse().Rotate(front.WorldPosition() - vehicle->WorldPosition());
  EXPECT_NEAR(inCar.x, -car.track * 0.5f, 0.02f);
  EXPECT_NEAR(inCar.z, car.wheelBase * 0.5f, 0.02f);
}

}  // namespace
}  // namespace ts
