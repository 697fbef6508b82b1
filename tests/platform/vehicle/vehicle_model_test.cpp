// A vehicle's model checked against the vehicle it draws: the model maker's
// files come back from the loader with the parts and sizes the maker says it
// wrote, the committed files are what their descriptions make, and a model
// that breaks a rule is refused with one line saying which.

#include "platform/vehicle/vehicle_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/content_loader.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kMaker = TIGHTSPOT_ASSETS_DIR "/../tools/model_maker.py";

// Gives back the raw status of std::system, which is 0 when the maker ran and succeeded. Its
// normal output is dropped, while its error output still reaches the test log.
int RunMaker(const std::string& args) {
  const std::string command = "/usr/bin/python3 " + kMaker + " " + args + " > /dev/null";
  return std::system(command.c_str());
}

// The bounds and materials of a node's triangles and those below it.
struct Held {
  ModelBounds bounds;
  std::set<std::string> materials;
  size_t triangles = 0;
};

// Goes through all the nodes and keeps those that Within places at or below the given one, so the
// order of the node list does not matter. Three indices make one triangle.
Held HeldBy(const Model& m, int node) {
  Held h;
  for (size_t n = 0; n < m.nodes.size(); ++n) {
    if (!m.Within(static_cast<int>(n), node)) continue;
    for (const ModelPart& part : m.nodes[n].parts) {
      h.bounds.Add(part);
      h.materials.insert(m.MaterialName(part));
      h.triangles += part.mesh->indices.size() / 3;
    }
  }
  return h;
}

TEST(VehicleModel, TheLoaderReadsWhatTheMakerWrote) {
  test::TempDir dir;
  const fs::path summaryFile = dir.Path() / "summary.json";
  ASSERT_EQ(RunMaker("--out " + dir.Path().string() + " --summary " + summaryFile.string()), 0);
  // A missing or broken summary makes the parser throw, which fails the test here rather than at a
  // later lookup.
  const Json summary = Json::parse(std::ifstream(summaryFile));
  auto catalogue = LoadCatalogue(TIGHTSPOT_ASSETS_DIR "/catalogue.json");
  ASSERT_TRUE(catalogue) << catalogue.error;
  const Catalogue& c = *catalogue.value;
  std::set<std::string> checked;
  for (const FamilyCatalogue* f : {&c.car, &c.bus, &c.truck, &c.jeep, &c.truckMenu})
    for (const VehicleTemplate& v : f->vehicles) {
      SCOPED_TRACE(v.name);
      ASSERT_FALSE(v.model.empty()) << "the catalogue names no model";
      ASSERT_TRUE(summary.contains(v.model)) << v.model << " has no description";
      // Loads the file the maker has just written, not the committed one, and checks it against
      // the sizes of the catalogue's vehicle.
      VehicleModelLoad look = VehicleModel::Load(dir.Path() / (v.model + ".glb"), TuningOf(v));
      ASSERT_TRUE(look) << look.error;
      const Model& m = look.look->Source();
      EXPECT_LE(look.look->Triangles(), 1000u) << "heavy for a phone or the software renderer";
      for (const auto& [name, node] : summary[v.model].items()) {
        SCOPED_TRACE(name);
        const int at = m.Find(name);
        ASSERT_GE(at, 0);
        const Held held = HeldBy(m, at);
        std::set<std::string> materials(node["materials"].begin(), node["materials"].end());
        EXPECT_EQ(held.materials, materials);
        EXPECT_EQ(held.triangles, node["triangles"].get<size_t>());
        // glTF's +x is the game's -x.
        const Vec3 lo{-node["hi"][0].get<float>(), node["lo"][1].get<float>(),
                      node["lo"][2].get<float>()};
        // Negating x also swaps the ends of the range: -0.9 to 0.5 in the file becomes -0.5 to 0.9
        // in the game, so each x bound comes from the opposite one in the summary.
        const Vec3 hi{-node["lo"][0].get<float>(), node["hi"][1].get<float>(),
                      node["hi"][2].get<float>()};
        EXPECT_LT(Length(held.bounds.lo - lo), 0.002f);
        EXPECT_LT(Length(held.bounds.hi - hi), 0.002f);
      }
      // Wheels come in the order front left, front right, rear left, rear right: even indices have
      // negative x, and the first two have positive z. A track of 1.5 puts them at x -0.75 and
      // 0.75.
      for (size_t w = 0; w < 4; ++w) {
        const VehicleModel::Wheel& wheel = look.look->Wheels()[w];
        EXPECT_NEAR(wheel.radius, v.wheelRadius, 0.002f);
        EXPECT_NEAR(wheel.centre.x, (w % 2 == 0 ? -0.5f : 0.5f) * v.track, 0.002f);
        EXPECT_NEAR(wheel.centre.z, (w < 2 ? 0.5f : -0.5f) * v.wheelBase, 0.002f);
      }
      checked.insert(v.model);
    }
  // Vehicles that share a model count once in the set. Each checked name was found in the summary,
  // so equal sizes mean that no description is left over.
  EXPECT_EQ(checked.size(), summary.size()) << "a description no vehicle uses";
}

TEST(VehicleModel, TheCommittedModelsAreWhatTheirDescriptionsMake) {
  EXPECT_EQ(RunMaker("--check"), 0) << "run tools/model_maker.py and commit assets/models";
}

// A small vehicle put together by hand: a body box, four tyres where the
// physics wheels turn, the four lamps, in the materials the game needs.
struct HandModel {
  // The vehicle's side of the comparison. A case can break the match by changing either these
  // sizes or the model.
  VehicleTuning sizes;
  std::shared_ptr<Model> model = std::make_shared<Model>();

  HandModel() {
    sizes.length = 4;
    sizes.width = 1.8f;
    sizes.height = 1.5f;
    sizes.wheelBase = 2.5f;
    sizes.track = 1.5f;
    sizes.wheelRadius = 0.3f;
    // The order fixes the indices passed to Add below: 0 paint, 1 head light, 2 rear light, 3
    // tyre. The cases that rename a material rely on it too.
    for (const char* m : {"paint", "head light", "rear light", "tyre"})
      model->materials.push_back({m});
    // A box 1.2 high centred at 0.9 reaches from 0.3 to 1.5, so its top agrees with sizes.height,
    // while the tyres go down to the ground at 0.
    Add("Body", 0, {0, 0.9f, 0}, {1.8f, 1.2f, 4}, MeshShape::Box);
    // Half the track is 0.75 and half the wheel base 1.25; a tyre 0.6 across has the radius of 0.3
    // set above.
    for (int w = 0; w < 4; ++w)
      Add(VehicleModel::kWheels[static_cast<size_t>(w)], 3,
          {(w % 2 == 0 ? -0.75f : 0.75f), 0.3f, (w < 2 ? 1.25f : -1.25f)}, {0.2f, 0.6f, 0.6f},
          MeshShape::Wheel);
    for (int i = 0; i < 2; ++i) {
      const float x = i == 0 ? -0.6f : 0.6f;
      Add(VehicleModel::kHeadLights[static_cast<size_t>(i)], 1, {x, 0.9f, 2}, {0.2f, 0.1f, 0.02f},
          MeshShape::Box);
      Add(VehicleModel::kRearLights[static_cast<size_t>(i)], 2, {x, 0.9f, -2}, {0.2f, 0.1f, 0.02f},
          MeshShape::Box);
    }
  }
  // Each node gets a mesh of its own, so a case can replace one without changing the others. The
  // position is stored both as the node's origin and as the part's centre: the cases move a wheel
  // by its part's centre and a lamp by its node's origin.
  void Add(const std::string& name, int material, Vec3 at, Vec3 size, MeshShape shape) {
    ModelNode node;
    node.name = name;
    node.origin = at;
    Mesh mesh;
    mesh.shape = shape;
    mesh.size = size;
    node.parts.push_back({material, at, std::make_shared<MeshData>(MeshBuilder::Build(mesh))});
    model->nodes.push_back(std::move(node));
  }
  // The name must be in the model, since the result of Find is used as an index unchecked. The
  // reference holds only until the next Add, which may move the nodes.
  ModelNode& Node(const std::string& name) {
    return model->nodes[static_cast<size_t>(model->Find(name))];
  }
};

TEST(VehicleModel, AModelBreakingARuleIsRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::function<void(HandModel&)> change;
    const char* says;  // nullptr: the model is used
  };
  const Case cases[] = {
      {"as made", [](HandModel&) {}, nullptr},
      {"no front-left wheel", [](HandModel& h) { h.Node("Wheel FL").name = "Wheel"; },
       "has no node \"Wheel FL\""},
      {"no head lamp node", [](HandModel& h) { h.Node("HeadLight R").name = "Lamp"; },
       "has no node \"HeadLight R\""},
      {"nothing painted", [](HandModel& h) { h.model->materials[0].name = "red"; },
       "has nothing in the material \"paint\""},
      {"no rear lamp glass", [](HandModel& h) { h.model->materials[2].name = "red"; },
       "has nothing in the material \"rear light\""},
      {"a tenth too long",
       [](HandModel& h) {
         // 4.4 m against 4 m is 10 % off, twice the tolerance of 5 %.
         h.Node("Body").parts[0].mesh =
             std::make_shared<MeshData>(MeshBuilder::Build({MeshShape::Box, {1.8f, 1.2f, 4.4f}}));
       },
       "is 4.40 m long, more than 5 % off the 4.00 m of the vehicle's collider"},
      {"in centimetres", [](HandModel& h) { h.sizes.height = 150; }, "high, more than 5 % off"},
      {"a wheel too small",
       [](HandModel& h) {
         // A tyre 0.5 across has a radius of 0.25, about 17 % under the vehicle's 0.30.
         h.Node("Wheel RR").parts[0].mesh =
             std::make_shared<MeshData>(MeshBuilder::Build({MeshShape::Wheel, {0.2f, 0.5f, 0.5f}}));
       },
       "\"Wheel RR\" has a radius of 0.25 m, more than 5 % off the 0.30 m"},
      {"a wheel out of place", [](HandModel& h) { h.Node("Wheel RL").parts[0].centre.z = -1.1f; },
       "\"Wheel RL\" is 0.15 m from where the vehicle's wheel turns"},
      {"a wheel turned on its side",
       [](HandModel& h) {
         // The thin side of 0.2 now lies along z instead of x, so the shape no longer looks like a
         // wheel with its axle across the car.
         h.Node("Wheel FR").parts[0].mesh =
             std::make_shared<MeshData>(MeshBuilder::Build({MeshShape::Box, {0.6f, 0.6f, 0.2f}}));
       },
       "\"Wheel FR\" is not a wheel turning about the x axis"},
      {"head lamp at the back", [](HandModel& h) { h.Node("HeadLight L").origin.z = -2; },
       "\"HeadLight L\" is not at the front"},
      {"left and right swapped", [](HandModel& h) { h.Node("RearLight L").origin.x = 0.6f; },
       "\"RearLight L\" is not on the left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that one case's change cannot carry over into the next.
    HandModel h;
    c.change(h);
    VehicleModelLoad look = VehicleModel::Check(h.model, "models/hand.glb", h.sizes);
    if (!c.says) {
      ASSERT_TRUE(look) << look.error;
      EXPECT_NEAR(look.look->Wheels()[1].centre.x, 0.75f, 1e-5f);
      EXPECT_NEAR(look.look->HeadLights()[0].at.x, -0.6f, 1e-5f);
      // Only the body box counts here; the four tyres and four lamps are kept apart from it.
      EXPECT_EQ(look.look->Body().size(), 1u);
      continue;
    }
    ASSERT_FALSE(look);
    // A match at position 0 means that the message starts with the name handed to Check, so a
    // reader can tell which model was refused.
    EXPECT_EQ(look.error.rfind("models/hand.glb: ", 0), 0u) << look.error;
    EXPECT_EQ(look.error.find('\n'), std::string::npos) << look.error;
    EXPECT_NE(look.error.find(c.says), std::string::npos) << look.error;
  }
}

}  // namespace
}  // namespace ts
