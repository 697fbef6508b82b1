/*
 * Sorts a model's parts into the body, wheels and lamps of a drawable vehicle, or gives one line
 * saying why it cannot. Load reads the file and hands the result to Check, which looks up the
 * named nodes, gives each part to one of them, then measures wheels, lamps and overall size
 * against the vehicle's tuning. The first test that fails ends the check, so a half-filled look is
 * never returned. The later steps lean on the earlier ones: the lamps, for instance, look their
 * nodes up again without testing for a miss.
 */
#include "platform/vehicle/vehicle_model.h"

#include <cmath>
#include <cstdio>

#include "platform/render/model_loader.h"

namespace ts {

namespace {

std::string Metres(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(v));
  return text;
}

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// A difference equal to the tolerance passes. A NaN fails, since <= is false for it.
bool Near(float value, float wanted, float tolerance) {
  return std::fabs(value - wanted) <= tolerance;
}

// Which of the game's nodes each node of the model belongs to: the nearest
// of them at or above it; -1 for a fitting outside all of them.
std::vector<int> Roles(const Model& model, const std::vector<int>& roleNodes) {
  std::vector<int> roles(model.nodes.size(), -1);
  for (size_t n = 0; n < model.nodes.size(); ++n) {
    int at = static_cast<int>(n);
    // Climbs from the node towards the root and stops at the first match, so a node below a wheel
    // that itself hangs below the body gets the wheel's role, not the body's. The step limit ends
    // the climb if the parents form a loop; the role then stays -1.
    for (size_t steps = 0; at >= 0 && steps <= model.nodes.size(); ++steps) {
      bool found = false;
      for (size_t r = 0; r < roleNodes.size(); ++r)
        if (roleNodes[r] == at) {
          roles[n] = static_cast<int>(r);
          found = true;
        }
      if (found) break;
      at = model.nodes[static_cast<size_t>(at)].parent;
    }
  }
  return roles;
}

}  // namespace

VehicleModelLoad VehicleModel::Load(const std::filesystem::path& file, const VehicleTuning& sizes) {
  ModelLoad read = ModelLoader::Load(file, kMostBytes);
  // The loader's error goes out as it came; only Check puts the file name in front.
  if (!read) return {nullptr, read.error};
  return Check(read.model, file.string(), sizes);
}

VehicleModelLoad VehicleModel::Check(std::shared_ptr<const Model> model,
                                     const std::string& fileName, const VehicleTuning& v) {
  auto fail = [&](const std::string& what) -> VehicleModelLoad {
    return {nullptr, fileName + ": " + what};
  };
  if (!model) return fail("has no model");
  const Model& m = *model;

  // Body 0, wheels 1-4, head lamps 5-6, rear lamps 7-8.
  std::vector<const char*> names = {kBody};
  // A name's place in this list is its role number, and the part loop below subtracts 1, 5 and 7
  // to get back to array places. Changing the order here means changing those numbers too.
  names.insert(names.end(), kWheels.begin(), kWheels.end());
  names.insert(names.end(), kHeadLights.begin(), kHeadLights.end());
  names.insert(names.end(), kRearLights.begin(), kRearLights.end());
  std::vector<int> roleNodes;
  for (const char* name : names) {
    const int node = m.Find(name);
    if (node < 0) return fail("has no node " + Quoted(name));
    roleNodes.push_back(node);
  }
  const std::vector<int> roles = Roles(m, roleNodes);

  auto look = std::make_shared<VehicleModel>();
  // Shares ownership, so the model lives as long as the look, whose Source and Triangles read it.
  look->model_ = model;
  ModelBounds measured;
  std::array<ModelBounds, 4> wheelBounds;
  bool painted = false, headGlass = false, rearGlass = false;
  for (size_t n = 0; n < m.nodes.size(); ++n) {
    const int role = roles[n];
    for (const ModelPart& part : m.nodes[n].parts) {
      const std::string& material = m.MaterialName(part);
      // The three materials may be on any part, even one outside the named nodes; it is enough
      // that each turns up once.
      painted = painted || material == kPaint;
      headGlass = headGlass || material == kHeadLightGlass;
      rearGlass = rearGlass || material == kRearLightGlass;
      // A fitting with role -1 is drawn with the body but left out of the measured size, so it
      // cannot make the vehicle too long or too high.
      if (role >= 0) measured.Add(part);
      if (role <= 0) {
        look->body_.push_back(part);
      } else if (role <= 4) {
        wheelBounds[static_cast<size_t>(role - 1)].Add(part);
        look->wheels_[static_cast<size_t>(role - 1)].parts.push_back(part);
      } else {
        // Role 6 becomes head_[1], the right head lamp, and role 7 becomes rear_[0], the left rear
        // one.
        Lamp& lamp = role <= 6 ? look->head_[static_cast<size_t>(role - 5)]
                               : look->rear_[static_cast<size_t>(role - 7)];
        lamp.parts.push_back(part);
      }
    }
  }
  if (!painted) return fail("has nothing in the material " + Quoted(kPaint));
  if (!headGlass) return fail("has nothing in the material " + Quoted(kHeadLightGlass));
  if (!rearGlass) return fail("has nothing in the material " + Quoted(kRearLightGlass));

  // The wheels: round about the x axis, as large as the physics wheels and
  // where they are (front-left at -x, +z).
  for (size_t w = 0; w < 4; ++w) {
    const ModelBounds& b = wheelBounds[w];
    const std::string name = Quoted(kWheels[w]);
    // Tested before the box is measured, since a wheel node without parts has no size or middle to
    // compare.
    if (b.Empty()) return fail(name + " has no tyre to draw");
    const Vec3 size = b.Size();
    // The axle is the thin way through the wheel, and height and depth may differ by a tenth of
    // the height: 0.64 m high allows 0.576 to 0.704 m deep.
    if (size.x >= size.y || !Near(size.y, size.z, size.y * 0.1f))
      return fail(name + " is not a wheel turning about the x axis");
    // Half the mean of the two diameters: 0.64 and 0.66 give 0.325.
    const float radius = (size.y + size.z) * 0.25f;
    if (!Near(radius, v.wheelRadius, v.wheelRadius * kMostSizeError))
      return fail(name + " has a radius of " + Metres(radius) + ", more than 5 % off the " +
                  Metres(v.wheelRadius) + " of the vehicle's wheels");
    // Even places are left and the first two are front. With a track of 1.5 and a wheel base of
    // 2.6, place 2 (rear left) is wanted at x -0.75, z -1.3, one radius above the ground.
    const Vec3 wanted{(w % 2 == 0 ? -0.5f : 0.5f) * v.track, v.wheelRadius,
                      (w < 2 ? 0.5f : -0.5f) * v.wheelBase};
    const Vec3 centre = b.Centre();
    if (Length(centre - wanted) > v.wheelRadius * kMostWheelOffset)
      return fail(name + " is " + Metres(Length(centre - wanted)) +
                  " from where the vehicle's wheel turns (" + Metres(wanted.x) + ", " +
                  Metres(wanted.y) + ", " + Metres(wanted.z) + ")");
    Wheel& wheel = look->wheels_[w];
    wheel.centre = centre;
    wheel.radius = radius;
    // Moves the look's own copies to be relative to the measured middle, not the wanted one, so
    // centre plus part gives the modelled place again.
    for (ModelPart& part : wheel.parts) part.centre = part.centre - centre;
  }

  // The lamps: the head lamps ahead of the middle, the rear ones behind it,
  // each pair left and right.
  auto lamps = [&](std::array<Lamp, 2>& pair, const std::array<const char*, 2>& pairNames,
                   float ahead) -> std::string {
    for (size_t i = 0; i < 2; ++i) {
      Lamp& lamp = pair[i];
      lamp.at = m.nodes[static_cast<size_t>(m.Find(pairNames[i]))].origin;
      // The sign of `ahead` lets one test serve both ends: a rear lamp at z -1.9 gives 1.9 and
      // passes. A lamp exactly at 0 fails, here and in the left-right test.
      if (lamp.at.z * ahead <= 0)
        return Quoted(pairNames[i]) + (ahead > 0 ? " is not at the front" : " is not at the rear");
      if (lamp.at.x * (i == 0 ? -1.0f : 1.0f) <= 0)
        return Quoted(pairNames[i]) + (i == 0 ? " is not on the left" : " is not on the right");
      for (ModelPart& part : lamp.parts) part.centre = part.centre - lamp.at;
    }
    return {};
  };
  if (std::string e = lamps(look->head_, kHeadLights, 1); !e.empty()) return fail(e);
  if (std::string e = lamps(look->rear_, kRearLights, -1); !e.empty()) return fail(e);

  // The size: bumper to bumper, side to side and ground to roof, as the
  // collider is, standing on the ground round the vehicle's middle.
  const Vec3 size = measured.Size(), centre = measured.Centre();
  struct Axis {
    const char* what;
    float got, wanted;
  } axes[] = {
      {"long", size.z, v.length}, {"wide", size.x, v.width}, {"high", measured.hi.y, v.height}};
  for (const Axis& a : axes)
    if (!Near(a.got, a.wanted, a.wanted * kMostSizeError))
      return fail(std::string("is ") + Metres(a.got) + " " + a.what + ", more than 5 % off the " +
                  Metres(a.wanted) + " of the vehicle's collider");
  // The lowest point may lie above or below 0 by the same share: 0.07 m for a height of 1.4 m.
  if (!Near(measured.lo.y, 0, v.height * kMostSizeError))
    return fail("does not stand on the ground: its lowest point is at " + Metres(measured.lo.y));
  if (!Near(centre.x, 0, v.width * kMostSizeError) || !Near(centre.z, 0, v.length * kMostSizeError))
    return fail("is not centred on its origin: its middle is " + Metres(centre.x) + " across and " +
                Metres(centre.z) + " along");
  return {look, ""};
}

}  // namespace ts
