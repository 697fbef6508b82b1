// Every vehicle of a family looks like itself: drawn from its model in a real
// window under Xvfb, each from the same camera as the rest of its family, no
// two outlines cover the same pixels so much that one could pass for the
// other (more than 90 % of their union in common). With TIGHTSPOT_PICTURES
// naming a folder the lit pictures are kept there to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/engine.h"
#include "platform/window/window_app.h"
#include "platform/window/xvfb_display.h"
#include "scenes/vehicle_prefab.h"
#include "support/source_assets.h"

namespace ts {
namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr float kMostLikeness = 0.9f;
const Color kSky{1, 0, 1, 1};  // no vehicle is drawn in pure magenta

struct Family {
  const char* name;
  const FamilyCatalogue* vehicles;
  VehicleType type;
  VehicleMarkers markers;
};

// The outline of what is drawn: every pixel that is not the sky.
std::vector<bool> Outline(const std::vector<uint8_t>& rgba) {
  std::vector<bool> mask(rgba.size() / 4);
  for (size_t i = 0; i < mask.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    mask[i] = !(p[0] > 240 && p[1] < 15 && p[2] > 240);
  }
  return mask;
}

float IntersectionOverUnion(const std::vector<bool>& a, const std::vector<bool>& b) {
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

class VehicleSilhouettes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::XvfbDisplay::Start().empty())
      GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    ASSERT_TRUE(content_.Ok());
    for (const std::string& p : content_.ModelProblems()) ADD_FAILURE() << p;
    engine_.Scenes().Add("Lineup", [this](Scene& s) { Build(s); });
    ASSERT_TRUE(engine_.LoadSceneNow("Lineup"));
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.pace = false;
    o.fixedDelta = 1.0f / 60;
    o.adaptQuality = false;
    o.showNotices = false;
    app_ = std::make_unique<WindowApp>(engine_);
    std::string error;
    ASSERT_TRUE(app_->Open(o, &error)) << error;
  }

  // The vehicle on show on an invisible floor, a camera ahead and to its
  // left that sees the longest of its family whole, the sun behind it.
  void Build(Scene& s) {
    auto& look = s.CreateObject("Look").AddComponent<RenderSettings>();
    look.sky = kSky;
    look.shadowStrength = 0;
    look.quality = 0;
    SceneObject& sun = s.CreateObject("Sun");
    sun.SetLocalRotation(Quat::Euler(40, 150, 0));
    sun.AddComponent<Light>().kind = LightKind::Directional;
    SceneObject& floor = s.CreateObject("Floor");
    auto& ground = floor.AddComponent<Collider>();
    ground.size = {200, 1, 200};
    ground.center = {0, -0.5f, 0};
    if (!shown_) return;
    s.Spawn(MakeVehiclePrefab(*shown_, {family_.type, 0, family_.markers}), {}, {});
    const float reach = std::max(longest_, 4.0f);
    SceneObject& eye = s.CreateObject("Eye");
    const Quat view = Quat::Euler(12, 125, 0);
    eye.SetLocalPosition(view.Rotate({0, 0, -reach * 1.2f}) + Vec3{0, 0.9f, 0});
    eye.SetLocalRotation(view);
    eye.AddComponent<Camera>().fieldOfView = 40;
  }

  std::vector<uint8_t> Draw(const Family& family, const VehicleTemplate& v) {
    family_ = family;
    shown_ = &v;
    EXPECT_TRUE(engine_.LoadSceneNow("Lineup"));
    for (int i = 0; i < 3; ++i) app_->RunFrame();
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = app_->ReadPixels(w, h);
    EXPECT_EQ(w, kWidth);
    if (const char* dir = std::getenv("TIGHTSPOT_PICTURES")) {
      std::string name = std::string(dir) + "/" + family.name + "_" + v.name + ".png";
      std::replace(name.begin(), name.end(), ' ', '_');
      app_->Screenshot(name);
    }
    return pixels;
  }

  void Compare(const Family& family) {
    longest_ = 0;
    for (const VehicleTemplate& v : family.vehicles->vehicles)
      longest_ = std::max(longest_, v.length);
    std::vector<std::vector<bool>> outlines;
    for (const VehicleTemplate& v : family.vehicles->vehicles) {
      EXPECT_TRUE(v.look) << v.name << " is drawn with the built-in shape";
      outlines.push_back(Outline(Draw(family, v)));
      const auto drawn = std::count(outlines.back().begin(), outlines.back().end(), true);
      EXPECT_GT(drawn, kWidth * kHeight / 50) << v.name << " is hardly in the picture";
    }
    const auto& list = family.vehicles->vehicles;
    for (size_t a = 0; a < list.size(); ++a)
      for (size_t b = a + 1; b < list.size(); ++b) {
        const float alike = IntersectionOverUnion(outlines[a], outlines[b]);
        EXPECT_LE(alike, kMostLikeness) << list[a].name << " and " << list[b].name << " share "
                                        << alike * 100 << " % of their outlines";
        if (std::getenv("TIGHTSPOT_PICTURES"))
          std::printf("%s / %s: %.1f %%\n", list[a].name.c_str(), list[b].name.c_str(),
                      alike * 100);
      }
  }

  const GameContent& content_ = *SourceContent();
  Engine engine_;
  std::unique_ptr<WindowApp> app_;
  Family family_{};
  const VehicleTemplate* shown_ = nullptr;
  float longest_ = 0;
};

TEST_F(VehicleSilhouettes, EveryFamilysVehiclesHaveOutlinesOfTheirOwn) {
  const Catalogue& c = content_.Catalog();
  const Family families[] = {
      {"cars", &c.car, VehicleType::Car, VehicleMarkers::Ends},
      {"buses", &c.bus, VehicleType::Bus, VehicleMarkers::Ends},
      {"trucks", &c.truck, VehicleType::Truck, VehicleMarkers::Ends},
      {"truck_menu", &c.truckMenu, VehicleType::Truck, VehicleMarkers::Ends},
      {"jeeps", &c.jeep, VehicleType::Car, VehicleMarkers::JeepSix},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    Compare(f);
  }
}

}  // namespace
}  // namespace ts
