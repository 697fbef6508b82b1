// The vehicles' models as the content brings them: each vehicle carries the
// model its catalogue entry names, and a model that cannot be used leaves its
// vehicle to the built-in shape with one line naming the file, while the rest
// of the content plays on.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "support/temp_dir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// The shipped content in a folder of its own, its models a copy that a test
// may damage.
class ContentModels : public ::testing::Test {
 protected:
  fs::path Copy(const std::string& name) {
    const fs::path from = TIGHTSPOT_ASSETS_DIR, to = temp_.Path() / name;
    fs::create_directories(to);
    fs::copy_file(from / "catalogue.json", to / "catalogue.json");
    fs::create_directory_symlink(from / "levels", to / "levels");
    fs::copy(from / "models", to / "models");
    return to;
  }
  const VehicleTemplate& Car(const GameContent& c, const std::string& name) {
    for (const VehicleTemplate& v : c.Catalog().car.vehicles)
      if (v.name == name) return v;
    ADD_FAILURE() << "no car " << name;
    return c.Catalog().car.vehicles.front();
  }
  test::TempDir temp_;
};

TEST_F(ContentModels, EveryVehicleCarriesItsModel) {
  GameContent c = GameContent::Load(Copy("whole"));
  ASSERT_TRUE(c.Ok());
  EXPECT_TRUE(c.ModelProblems().empty()) << c.ModelProblems().front();
  for (const FamilyCatalogue* f : {&c.Catalog().car, &c.Catalog().bus, &c.Catalog().truck,
                                   &c.Catalog().jeep, &c.Catalog().truckMenu})
    for (const VehicleTemplate& v : f->vehicles) EXPECT_TRUE(v.look) << v.name;
}

TEST_F(ContentModels, AModelThatCannotBeUsedLeavesItsVehicleTheBuiltInShape) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"missing", [](const fs::path& f) { fs::remove(f); }, ": is missing"},
      {"damaged", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
       ": is not a glTF binary model"},
      {"over the size limit",
       [](const fs::path& f) {
         std::ofstream(f, std::ios::app) << std::string(VehicleModel::kMostBytes, ' ');
       },
       " a model may have"},
      {"another vehicle's size",
       [](const fs::path& f) {
         fs::copy_file(f.parent_path() / "pickup.glb", f, fs::copy_options::overwrite_existing);
       },
       "more than 5 % off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = Copy(c.name);
    const fs::path file = ModelFile(root, "saloon");
    c.damage(file);
    const GameContent content = GameContent::Load(root);
    ASSERT_TRUE(content.Ok()) << content.Problems().front();
    ASSERT_EQ(content.ModelProblems().size(), 1u);
    const std::string& line = content.ModelProblems()[0];
    EXPECT_EQ(line.rfind(file.string() + ":", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_FALSE(Car(content, "Saloon").look);
    EXPECT_TRUE(Car(content, "Hatch").look);
  }
}

}  // namespace
}  // namespace ts
