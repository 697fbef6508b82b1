#include "scenes/vehicle_prefab.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/lamp_glow.h"
#include "platform/render/light.h"
#include "platform/vehicle/camera_sight.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_model.h"
#include "scenes/scene_parts.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

const Color kRimColours[RimSet::kSets] = {{0.75f, 0.75f, 0.78f, 1},
                                          {0.15f, 0.15f, 0.15f, 1},
                                          {0.85f, 0.68f, 0.2f, 1},
                                          {0.8f, 0.2f, 0.15f, 1}};

// How each rim set's face looks: its spokes (none: a closed dish) and their
// width, in wheel radii.
struct RimLook {
  int spokes;
  float spokeWidth;
};
const RimLook kRimLooks[RimSet::kSets] = {{4, 0.2f}, {5, 0.13f}, {6, 0.07f}, {0, 0}};

void AddMarker(SceneObject& root, const char* tag, Vec3 at) {
  SceneObject& m = AddPart(root, tag, at);
  m.SetTag(tag);
  AddBox(m, {0.3f, 0.3f, 0.3f}, {}, true);
}

// What a family looks like, told apart by shape: a car's low bonnet and boot
// around a glass cabin, a bus's tall box with its window band, a truck's cab
// and cargo box, a jeep's high boxy body with a spare wheel.
enum class Look { Car, Bus, Truck, Jeep };

Look LookOf(const VehiclePrefabOptions& options) {
  if (options.markers == VehicleMarkers::JeepSix) return Look::Jeep;
  if (options.family == VehicleType::Bus) return Look::Bus;
  if (options.family == VehicleType::Truck) return Look::Truck;
  return Look::Car;
}

// Where the lamps sit on the drawn body; x is the distance from the middle.
struct Lamps {
  float headX = 0, headY = 0;
  Vec3 headSize{};
  bool roundHeads = false;
  float rearX = 0, rearY = 0, rearZ = 0;
  Vec3 rearSize{};
};

float Rounding(float size, float wanted) {
  return std::max(0.0f, std::min(wanted, size * 0.5f - 0.01f));
}

// The parts of one vehicle's drawing. Every painted part shares `paint`, so
// the paint loader's one colour change repaints the whole body.
struct Kit {
  SceneObject& root;
  const VehicleTemplate& v;
  MaterialRef paint, glass, trim, plate;
  float half = 0;      // half the length
  float fender = 0;    // top of the wheel arches: the painted body starts here
  float front = 0;     // front axle (z); the rear one is at -front
  float lowWidth = 0;  // lower body, between the tyres' inner faces

  MeshRenderer& Shape(SceneObject& o, Vec3 centre, Vec3 size, const MaterialRef& m,
                      float rounding = 0) {
    o.SetLocalPosition(centre);
    MeshRenderer* r = o.GetComponent<MeshRenderer>();
    if (!r) r = &o.AddComponent<MeshRenderer>();
    r->mesh.shape = rounding > 0 ? MeshShape::RoundedBox : MeshShape::Box;
    r->mesh.size = size;
    r->mesh.rounding = rounding;
    r->SetMaterial(m);
    return *r;
  }
  MeshRenderer& Part(const char* name, Vec3 centre, Vec3 size, const MaterialRef& m,
                     float rounding = 0) {
    return Shape(AddPart(root, name), centre, size, m, rounding);
  }
  // An existing part of the body ("Body", "Cabin"), reshaped; made when missing.
  MeshRenderer& Named(const char* name, Vec3 centre, Vec3 size, const MaterialRef& m,
                      float rounding = 0) {
    SceneObject* o = root.FindChild(name);
    return Shape(o ? *o : AddPart(root, name), centre, size, m, rounding);
  }
  // Between the wheel arches, low along both sides.
  void Sills(const MaterialRef& m) {
    const float gap = 2 * front - 2 * 1.25f * v.wheelRadius;
    if (gap > 0.2f)
      Part("Sills", {0, (v.wheelRadius * 0.9f + fender) * 0.5f + 0.03f, 0},
           {v.width, fender - v.wheelRadius * 0.9f - 0.02f, gap}, m);
  }
  // Ahead of the front wheels and behind the rear ones, no wider than the
  // tyres' inner faces so the tyres show beside them from the front and behind.
  void Ends(const MaterialRef& m) {
    const float bottom = v.wheelRadius * 0.9f + 0.05f;
    const float arch = front + 1.25f * v.wheelRadius;
    const float length = half - 0.05f - arch;
    if (length < 0.1f) return;
    for (float end : {1.0f, -1.0f})
      Part(end > 0 ? "Lower Front" : "Lower Rear",
           {0, (bottom + fender) * 0.5f + 0.01f, end * (arch + length * 0.5f)},
           {lowWidth - 0.02f, fender - bottom + 0.02f, length}, m);
  }
  // A wing mirror each side at (y, z): an arm out from the body, a painted
  // housing `housing` in size at its end and the glass facing back.
  void Mirrors(float y, float z, Vec3 housing, float reach) {
    for (float side : {-1.0f, 1.0f}) {
      const float out = v.width * 0.5f + reach - housing.x * 0.5f;
      Part("Mirror Arm", {side * (v.width * 0.5f + reach * 0.3f), y - housing.y * 0.25f, z},
           {reach * 0.6f, 0.04f, 0.05f}, trim);
      Part("Mirror", {side * out, y, z}, housing, paint, Rounding(housing.x, 0.03f));
      Part("Mirror Glass", {side * out, y, z - housing.z * 0.5f - 0.005f},
           {housing.x * 0.8f, housing.y * 0.8f, 0.01f}, glass);
    }
  }
  void Bumpers(float height, float depth, float y) {
    for (float end : {1.0f, -1.0f})
      Part(end > 0 ? "Bumper Front" : "Bumper Rear", {0, y, end * (half - depth * 0.5f)},
           {v.width - 0.04f, height, depth}, trim, std::min(0.04f, height * 0.4f));
  }
};

Lamps DressCar(Kit& k) {
  const VehicleTemplate& v = k.v;
  const float belt = k.fender + std::max(0.22f, (v.height - k.fender) * 0.38f);
  const float slab = belt - k.fender;
  k.Named("Body", {0, (k.fender + belt) * 0.5f, 0}, {v.width, slab, v.length - 0.1f}, k.paint,
          Rounding(slab, 0.12f));
  k.Sills(k.paint);
  k.Ends(k.paint);
  const float cabinLength = v.length * 0.48f;
  const float cabinZ = -v.length * 0.05f;
  const float glassTop = v.height - 0.05f;
  k.Named("Cabin", {0, (belt - 0.04f + glassTop) * 0.5f, cabinZ},
          {v.width * 0.84f, glassTop - belt + 0.04f, cabinLength}, k.glass, 0.1f);
  k.Part("Roof", {0, v.height - 0.03f, cabinZ}, {v.width * 0.86f, 0.06f, cabinLength * 0.9f},
         k.paint, 0.02f);
  k.Mirrors(belt + 0.08f, cabinZ + cabinLength * 0.5f - 0.12f, {0.1f, 0.11f, 0.14f}, 0.18f);
  k.Bumpers(0.16f, 0.14f, k.fender + 0.02f);
  const float face = k.half - 0.05f;
  k.Part("Grille", {0, (k.fender + belt) * 0.5f, face + 0.01f}, {v.width * 0.38f, 0.12f, 0.03f},
         k.trim);
  k.Part("Plate", {0, k.fender + 0.17f, -face - 0.01f}, {0.52f, 0.12f, 0.02f}, k.plate);
  Lamps l;
  l.headX = v.width * 0.5f - v.width * 0.13f;
  l.headY = belt - 0.09f;
  l.headSize = {v.width * 0.2f, 0.09f, 0.04f};
  l.rearX = l.headX;
  l.rearY = belt - 0.08f;
  l.rearZ = -face;
  l.rearSize = {v.width * 0.2f, 0.1f, 0.04f};
  return l;
}

Lamps DressBus(Kit& k) {
  const VehicleTemplate& v = k.v;
  const float tall = v.height - k.fender;
  k.Named("Body", {0, (k.fender + v.height) * 0.5f, 0}, {v.width, tall, v.length - 0.1f}, k.paint,
          0.15f);
  k.Sills(k.paint);
  k.Ends(k.paint);
  // The window band runs along both sides as one pane a little wider than the
  // body; painted pillars split it into windows.
  const float band = tall * 0.45f;
  const float bandY = v.height - 0.3f - band * 0.5f;
  const float bandLength = v.length - 1.6f;
  const float bandZ = -0.3f;
  k.Named("Cabin", {0, bandY, bandZ}, {v.width + 0.02f, band, bandLength}, k.glass);
  const int panes = std::max(2, static_cast<int>(bandLength / 1.3f));
  for (int i = 1; i < panes; ++i)
    k.Part("Pillar",
           {0, bandY, bandZ - bandLength * 0.5f + bandLength * static_cast<float>(i) / panes},
           {v.width + 0.04f, band + 0.01f, 0.12f}, k.paint);
  const float face = k.half - 0.05f;
  k.Part("Windscreen", {0, v.height - 0.4f - tall * 0.28f, face + 0.02f},
         {v.width - 0.16f, tall * 0.56f, 0.05f}, k.glass);
  k.Part("Rear Window", {0, bandY, -face - 0.02f}, {v.width - 0.5f, band * 0.8f, 0.05f}, k.glass);
  auto& sign =
      k.Part("Destination", {0, v.height - 0.2f, face + 0.03f}, {v.width * 0.62f, 0.22f, 0.05f},
             MakeMaterial("destination sign", {1, 0.62f, 0.1f, 1}));
  sign.unlit = true;
  // Doors on the kerb side: one ahead of the front wheels, one between the axles.
  const float doorBottom = k.fender + 0.05f, doorTop = v.height - 0.35f;
  const float frontRoom = k.half - (k.front + 1.25f * v.wheelRadius) - 0.2f;
  const float doorWidth = std::min(1.0f, frontRoom);
  const float x = v.width * 0.5f + 0.015f;
  std::vector<float> doors;
  if (doorWidth > 0.5f) doors.push_back(k.half - 0.15f - doorWidth * 0.5f);
  if (k.front - 1.25f * v.wheelRadius > 0.7f) doors.push_back(0);
  for (float z : doors) {
    k.Part("Door", {x, (doorBottom + doorTop) * 0.5f, z}, {0.04f, doorTop - doorBottom, doorWidth},
           k.glass);
    k.Part("Door Seam", {x + 0.01f, (doorBottom + doorTop) * 0.5f, z},
           {0.04f, doorTop - doorBottom, 0.05f}, k.trim);
  }
  // Tall mirrors on arms at the front corners, where the driver sees them.
  k.Mirrors(v.height - 0.75f, face - 0.25f, {0.1f, 0.42f, 0.16f}, 0.3f);
  k.Bumpers(0.22f, 0.14f, k.fender + 0.02f);
  Lamps l;
  l.headX = v.width * 0.5f - 0.3f;
  l.headY = k.fender + 0.25f;
  l.headSize = {0.34f, 0.16f, 0.04f};
  l.rearX = v.width * 0.5f - 0.22f;
  l.rearY = k.fender + 0.5f;
  l.rearZ = -face;
  l.rearSize = {0.22f, 0.35f, 0.04f};
  return l;
}

Lamps DressTruck(Kit& k) {
  const VehicleTemplate& v = k.v;
  const float cabLength = std::clamp(v.length * 0.24f, 1.8f, 2.4f);
  const float cabTop = v.height * 0.85f;
  const float cabTall = cabTop - k.fender;
  const float cabZ = k.half - cabLength * 0.5f;
  k.Named("Cabin", {0, (k.fender + cabTop) * 0.5f, cabZ}, {v.width, cabTall, cabLength}, k.paint,
          0.12f);
  const float pane = cabTall * 0.42f;
  const float paneY = cabTop - 0.12f - pane * 0.5f;
  k.Part("Windscreen", {0, paneY, k.half + 0.01f}, {v.width - 0.2f, pane, 0.05f}, k.glass);
  k.Part("Cab Windows", {0, paneY, k.half - cabLength * 0.3f},
         {v.width + 0.02f, pane, cabLength * 0.5f}, k.glass);

  // A gap, then the cargo: a closed box, a low tipper body or a bare bed.
  const float gap = 0.45f;
  const float bed = k.fender + 0.1f;
  const float cargoLength = v.length - cabLength - gap - 0.05f;
  float cargoTall = v.height - bed;
  if (v.name == "Tipper") cargoTall *= 0.55f;
  if (v.name == "Flatbed") cargoTall = 0.2f;
  const float cargoZ = -k.half + 0.05f + cargoLength * 0.5f;
  k.Named("Body", {0, bed + cargoTall * 0.5f, cargoZ}, {v.width, cargoTall, cargoLength}, k.paint,
          Rounding(cargoTall, 0.05f));
  k.Part("Cargo Rail", {0, bed - 0.04f, cargoZ}, {v.width + 0.02f, 0.12f, cargoLength}, k.trim);
  if (cargoTall > 1) {
    const float back = -k.half + 0.05f - 0.01f;
    for (float x : {0.0f, -(v.width * 0.5f - 0.05f), v.width * 0.5f - 0.05f})
      k.Part("Door Seam", {x, bed + cargoTall * 0.5f, back}, {0.05f, cargoTall * 0.96f, 0.03f},
             k.trim);
  }
  k.Mirrors(paneY, k.half - cabLength * 0.25f, {0.1f, 0.45f, 0.14f}, 0.28f);
  k.Sills(k.trim);  // the fuel tank and side guards
  k.Part("Bumper Front", {0, k.fender + 0.05f, k.half - 0.06f}, {v.width - 0.04f, 0.24f, 0.14f},
         k.trim, 0.04f);
  k.Part("Bumper Rear", {0, v.wheelRadius * 0.9f + 0.1f, -k.half + 0.06f},
         {k.lowWidth, 0.12f, 0.12f}, k.trim);
  Lamps l;
  l.headX = v.width * 0.5f - 0.3f;
  l.headY = k.fender + 0.32f;
  l.headSize = {0.32f, 0.16f, 0.04f};
  l.rearX = v.width * 0.5f - 0.2f;
  l.rearY = bed - 0.04f;
  l.rearZ = -k.half + 0.05f;
  l.rearSize = {0.26f, 0.12f, 0.04f};
  return l;
}

Lamps DressJeep(Kit& k, const MaterialRef& tyre) {
  const VehicleTemplate& v = k.v;
  const float spare = v.wheelRadius * 0.7f;  // the spare's width, on the tailgate
  const float belt = k.fender + (v.height - k.fender) * 0.42f;
  const float bodyLength = v.length - 0.16f - spare;
  const float bodyZ = (0.16f + spare) * 0.5f - 0.08f;
  const float rearFace = bodyZ - bodyLength * 0.5f;
  k.Named("Body", {0, (k.fender + belt) * 0.5f, bodyZ}, {v.width, belt - k.fender, bodyLength},
          k.paint, 0.05f);
  k.Sills(k.paint);
  k.Ends(k.paint);
  const float cabinLength = v.length * 0.6f;
  const float cabinZ = rearFace + 0.06f + cabinLength * 0.5f;
  const float roofTop = v.height - 0.06f;
  k.Named("Cabin", {0, (belt - 0.03f + roofTop - 0.06f) * 0.5f, cabinZ},
          {v.width * 0.9f, roofTop - 0.06f - belt + 0.03f, cabinLength}, k.glass);
  k.Part("Roof", {0, roofTop - 0.03f, cabinZ}, {v.width * 0.93f, 0.06f, cabinLength + 0.04f},
         k.paint);
  for (float side : {-1.0f, 1.0f})
    k.Part("Roof Bar", {side * v.width * 0.38f, v.height - 0.03f, cabinZ},
           {0.05f, 0.06f, cabinLength * 0.9f}, k.trim);
  SceneObject& wheel =
      AddPart(k.root, "Spare Wheel", {0, (k.fender + belt) * 0.5f + 0.05f, rearFace - spare * 0.5f},
              Quat::Yaw(90));
  AddMesh(wheel, MeshShape::Wheel, {spare, v.wheelRadius * 1.9f, v.wheelRadius * 1.9f}, tyre);
  k.Mirrors(belt + 0.1f, cabinZ + cabinLength * 0.5f - 0.15f, {0.1f, 0.14f, 0.14f}, 0.18f);
  k.Bumpers(0.2f, 0.18f, k.fender + 0.02f);
  k.Part("Grille", {0, (k.fender + belt) * 0.5f, k.half - 0.07f},
         {v.width * 0.45f, (belt - k.fender) * 0.6f, 0.03f}, k.trim);
  Lamps l;
  l.headX = v.width * 0.5f - 0.22f;
  l.headY = (k.fender + belt) * 0.5f + 0.02f;
  l.headSize = {0.2f, 0.04f, 0.2f};
  l.roundHeads = true;
  l.rearX = v.width * 0.5f - 0.12f;
  l.rearY = belt - 0.15f;
  l.rearZ = rearFace;
  l.rearSize = {0.12f, 0.22f, 0.04f};
  return l;
}

// The materials of a model, one for each of its materials: the paint the
// paint loader colours, the lamps' glass the lights work on, the rest in the
// model's own colours.
struct ModelLooks {
  std::vector<MaterialRef> materials;
  MaterialRef none = MakeMaterial("model", {0.5f, 0.5f, 0.5f, 1});

  const MaterialRef& Of(const ModelPart& part) const {
    if (part.material < 0 || static_cast<size_t>(part.material) >= materials.size()) return none;
    return materials[static_cast<size_t>(part.material)];
  }
};

ModelLooks LooksOf(const Model& model, const MaterialRef& paint, const MaterialRef& headGlass,
                   const MaterialRef& rearGlow) {
  ModelLooks looks;
  for (const ModelMaterial& m : model.materials) {
    MaterialRef made;
    if (m.name == VehicleModel::kPaint) {
      made = paint;
    } else if (m.name == VehicleModel::kHeadLightGlass) {
      made = headGlass;
      made->color = m.color;
    } else if (m.name == VehicleModel::kRearLightGlass) {
      made = rearGlow;
      made->color = m.color;
    } else {
      made = MakeMaterial(m.name, m.color);
      made->emission = m.emission;
    }
    made->gloss = m.gloss;
    looks.materials.push_back(made);
  }
  return looks;
}

// Draws `part` on `object` itself when it sits at its origin and the object
// draws no part yet (a built-in shape there gives way), else on a child
// placed where the part belongs.
MeshRenderer& DrawPart(SceneObject& object, const ModelPart& part, const MaterialRef& material,
                       const std::string& name) {
  MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  const bool taken = renderer && renderer->mesh.shape == MeshShape::Model;
  if (!taken && Length(part.centre) <= 1e-4f) {
    if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
  } else {
    if (renderer && !taken) renderer->SetEnabled(false);
    renderer = &AddPart(object, name, part.centre).AddComponent<MeshRenderer>();
  }
  renderer->mesh = {};
  renderer->mesh.shape = MeshShape::Model;
  renderer->mesh.model.data = part.mesh;
  renderer->SetMaterial(material);
  return *renderer;
}

// The body from the model: its painted part on "Body", every other part of
// it beside, named after its material; the built-in boxes are put away.
void DressFromModel(SceneObject& root, const VehicleModel& look, const ModelLooks& looks) {
  for (const char* builtIn : {"Underbody", "Cabin"})
    if (SceneObject* o = root.FindChild(builtIn)) o->SetActive(false);
  SceneObject& body = *root.FindChild("Body");
  body.SetLocalPosition({});
  bool paintOnBody = false;
  for (const ModelPart& part : look.Body()) {
    const MaterialRef& m = looks.Of(part);
    const std::string& name = look.Source().MaterialName(part);
    MeshRenderer& drawn =
        !paintOnBody && name == VehicleModel::kPaint
            ? DrawPart(body, {part.material, {}, part.mesh}, m, "Body")
            : DrawPart(root, part, m, "Body " + (name.empty() ? std::string("part") : name));
    if (&drawn.Object() == &body) {
      body.SetLocalPosition(part.centre);
      paintOnBody = true;
    }
    drawn.unlit = name == VehicleModel::kRearLightGlass;
  }
}

// Where the lamps are and what their glass is: the built-in boxes, or the
// model's lamps with their own glass.
struct LampSet {
  struct Side {
    Vec3 rear, head, lens;
    const std::vector<ModelPart>* rearParts = nullptr;  // the model's; null: a built-in box
    const std::vector<ModelPart>* lensParts = nullptr;
  };
  Side sides[2];  // left, right
  Lamps builtIn;
  bool roundHeads = false;
};

void BuildVehicle(SceneObject& root, const VehicleTemplate& v,
                  const VehiclePrefabOptions& options) {
  root.SetTag("Player");
  const float clearance = v.wheelRadius * 0.9f;
  const float bodyHeight = v.height * 0.55f;
  const float bodyY = clearance + bodyHeight * 0.5f;

  const VehicleTuning tuning = TuningOf(v);
  BuildVehicleBody(root, tuning);
  auto& controller = *root.GetComponent<VehicleController>();
  MaterialRef paint = MakeMaterial(v.name + " paint", v.palette[0]);
  MaterialRef tyre = MakeMaterial("tyre", {0.5f, 0.5f, 0.52f, 1});
  MaterialRef rearGlow = MakeMaterial("rear light", {0.8f, 0.05f, 0.05f, 1});
  rearGlow->SetFloat("_Intensity", 0.1f);
  MaterialRef headGlass = MakeMaterial("head light", {0.85f, 0.85f, 0.8f, 1});
  const float nose = v.length * 0.5f;
  const Look look = LookOf(options);

  LampSet lamps;
  ModelLooks looks;
  if (v.look) {
    looks = LooksOf(v.look->Source(), paint, headGlass, rearGlow);
    DressFromModel(root, *v.look, looks);
    for (int side = 0; side < 2; ++side) {
      const auto& rear = v.look->RearLights()[static_cast<size_t>(side)];
      const auto& head = v.look->HeadLights()[static_cast<size_t>(side)];
      lamps.sides[side] = {rear.at, head.at, head.at, &rear.parts, &head.parts};
    }
  } else {
    Kit kit{root,
            v,
            paint,
            MakeMaterial("glass", {0.1f, 0.14f, 0.2f, 1}),
            MakeMaterial("trim", {0.17f, 0.17f, 0.18f, 1}),
            MakeMaterial("plate", {0.92f, 0.92f, 0.85f, 1})};
    kit.half = v.length * 0.5f;
    kit.front = v.wheelBase * 0.5f;
    kit.fender = v.wheelRadius * 2 + 0.05f;
    kit.lowWidth = std::max(v.track - tuning.wheelWidth - 0.02f, 0.2f);
    if (SceneObject* under = root.FindChild("Underbody")) {
      const float bottom = v.wheelRadius * 0.9f;
      kit.Shape(*under, {0, (bottom + kit.fender) * 0.5f + 0.01f, 0},
                {kit.lowWidth, kit.fender - bottom + 0.02f, v.length - 0.12f}, kit.trim);
    }
    const Lamps l = look == Look::Bus     ? DressBus(kit)
                    : look == Look::Truck ? DressTruck(kit)
                    : look == Look::Jeep  ? DressJeep(kit, tyre)
                                          : DressCar(kit);
    // The lamp glass on the front face glows while the beam is on.
    const float face = look == Look::Jeep    ? nose - 0.08f
                       : look == Look::Truck ? nose
                                             : nose - 0.05f;
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? -1.0f : 1.0f;
      lamps.sides[side] = {{x * l.rearX, l.rearY, l.rearZ - 0.01f},
                           {x * l.headX, l.headY, nose + 0.02f},
                           {x * l.headX, l.headY, face + 0.01f}};
    }
    lamps.builtIn = l;
    lamps.roundHeads = l.roundHeads;
  }

  // Wheels front-left, front-right, rear-left, rear-right, each wearing the
  // four rim sets of which the rim set component shows one.
  auto& rims = root.AddComponent<RimSet>();
  // Every vehicle wears the rims saved for the chosen car, as it always has.
  const PrefStore& prefs = root.GetScene().GetServices().prefs;
  rims.chosenSet = prefs.GetInt(RimChoiceKey(prefs.GetInt(ChosenVehicleKey(VehicleType::Car))));
  MaterialRef rimMaterials[RimSet::kSets], spokeMaterials[RimSet::kSets];
  for (int s = 0; s < RimSet::kSets; ++s) {
    const Color c = kRimColours[s];
    rimMaterials[s] = MakeMaterial("rim", c);
    spokeMaterials[s] = MakeMaterial("spoke", {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1});
  }
  const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int w = 0; w < 4; ++w) {
    SceneObject* wheelObject = root.FindChild(wheelNames[w]);
    if (!wheelObject) continue;
    SceneObject& wheel = *wheelObject;
    if (v.look) {
      for (const ModelPart& part : v.look->Wheels()[static_cast<size_t>(w)].parts)
        DrawPart(wheel, part, looks.Of(part), "Tyre");
    } else if (auto* r = wheel.GetComponent<MeshRenderer>()) {
      r->SetMaterial(tyre);
    }
    float x = w % 2 == 0 ? -1.0f : 1.0f;
    const float rimSize = v.wheelRadius * 1.2f, rimDepth = v.wheelRadius * 0.72f;
    for (int s = 0; s < RimSet::kSets; ++s) {
      SceneObject& rim = AddPart(wheel, "Rim" + std::to_string(s), {x < 0 ? -0.02f : 0.02f, 0, 0},
                                 Quat::Euler(0, 0, 90));
      AddMesh(rim, MeshShape::Cylinder, {rimSize, rimDepth, rimSize}, rimMaterials[s]);
      // Each set has its own face, darker than the rim, that also shows the
      // wheel turning: four broad spokes, five, six thin ones, or a closed dish.
      const RimLook& face = kRimLooks[s];
      for (int spoke = 0; spoke < face.spokes; ++spoke) {
        const float angle = 360.0f * static_cast<float>(spoke) / static_cast<float>(face.spokes);
        const Quat turn = Quat::Yaw(angle);
        SceneObject& bar = AddPart(rim, "Spoke", turn.Rotate({rimSize * 0.22f, 0, 0}), turn);
        AddMesh(bar, MeshShape::Box,
                {rimSize * 0.46f, rimDepth + 0.02f, v.wheelRadius * face.spokeWidth},
                spokeMaterials[s]);
      }
      if (face.spokes == 0)
        AddMesh(AddPart(rim, "Dish"), MeshShape::Cylinder,
                {rimSize * 0.78f, rimDepth + 0.02f, rimSize * 0.78f}, spokeMaterials[s]);
      rim.SetActive(s == 0);
      rims.rimSets[s].push_back(rim);
    }
  }

  if (options.markers == VehicleMarkers::JeepSix) {
    const float sx = v.width * 0.5f - 0.15f, sz = nose - 0.15f;
    AddMarker(root, "t0", {-sx, bodyY, sz});
    AddMarker(root, "t1", {sx, bodyY, sz});
    AddMarker(root, "t2", {-sx, bodyY, -sz});
    AddMarker(root, "t3", {sx, bodyY, -sz});
    AddMarker(root, "tFront", {0, bodyY, nose - 0.15f});
    AddMarker(root, "tBack", {0, bodyY, -nose + 0.15f});
  }

  // Top view straight down, framing the vehicle and the place once it is
  // near, and a view close behind, low over the roof.
  SceneObject& top = AddPart(root, "Camera1", {0, 10 + v.length, 0}, Quat::Euler(90, 0, 0));
  top.SetTag("Camera1");
  top.AddComponent<Camera>().SetEnabled(false);
  auto& overhead = top.AddComponent<FollowCamera>();
  overhead.target = root;
  overhead.topView = true;
  SceneObject& orbit =
      AddPart(root, "Camera2", {0, v.height + 2.5f, -v.length - 4.5f}, Quat::Euler(14, 0, 0));
  orbit.SetTag("Camera2");
  orbit.AddComponent<Camera>().SetEnabled(false);
  auto& close = orbit.AddComponent<FollowCamera>();
  close.target = root;
  close.distance = 5;
  close.height = 2.2f;
  close.lookHeight = 1.1f;
  orbit.AddComponent<CameraSight>();  // comes in front of a wall or scenery in the way

  for (int side = 0; side < 2; ++side) {
    const LampSet::Side& at = lamps.sides[side];
    const bool left = side == 0;
    // A built-in rear lamp is a box turned to face back; a model's lamp
    // brings its glass, placed in the model's own frame.
    SceneObject& rear = AddPart(root, left ? "RearLight L" : "RearLight R", at.rear,
                                at.rearParts ? Quat{} : Quat::Yaw(180));
    if (at.rearParts) {
      for (const ModelPart& part : *at.rearParts)
        DrawPart(rear, part, looks.Of(part), "Glass").unlit = true;
    } else {
      AddMesh(rear, MeshShape::Box, lamps.builtIn.rearSize, rearGlow).unlit = true;
    }
    auto& light = rear.AddComponent<Light>();
    light.kind = LightKind::Point;
    light.color = {1, 0.1f, 0.05f, 1};
    light.intensity = 0;
    light.range = 4;
    controller.rearLights.push_back(light);

    SceneObject& head =
        AddPart(root, left ? "HeadLight L" : "HeadLight R", at.head, Quat::Euler(8, 0, 0));
    auto& beam = head.AddComponent<Light>();
    beam.kind = LightKind::Spot;
    beam.color = {1, 0.95f, 0.8f, 1};
    // Bright and long enough to leave a pool on the road well past the bonnet,
    // where the chase view sees it.
    beam.intensity = 3.5f;
    beam.range = 35;
    beam.spotAngle = 50;
    beam.SetEnabled(false);
    controller.nightLights.push_back(beam);

    SceneObject& lens = AddPart(root, left ? "HeadLamp L" : "HeadLamp R", at.lens,
                                lamps.roundHeads && !at.lensParts ? Quat::Euler(90, 0, 0) : Quat{});
    if (at.lensParts) {
      for (const ModelPart& part : *at.lensParts) DrawPart(lens, part, looks.Of(part), "Glass");
    } else {
      AddMesh(lens, lamps.roundHeads ? MeshShape::Cylinder : MeshShape::Box, lamps.builtIn.headSize,
              headGlass);
    }
    auto& glow = lens.AddComponent<LampGlow>();
    glow.light = beam;
    glow.glass = headGlass;
    glow.glow = {0.9f, 0.88f, 0.7f, 1};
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
  paintLoader.chosenColour =
      IsFamily(options.family) ? prefs.GetInt(PaintKey(options.family, options.number)) : 0;
  controller.night = prefs.GetInt(pref_keys::kNightMode) == 3;
}

}  // namespace

Prefab MakeVehiclePrefab(const VehicleTemplate& vehicle, const VehiclePrefabOptions& options) {
  return Prefab(vehicle.name,
                [vehicle, options](SceneObject& root) { BuildVehicle(root, vehicle, options); });
}

}  // namespace ts
