#pragma once
// A vehicle's look read from its model file and checked against the vehicle
// it is drawn for: the body, the four wheels where the physics puts them and
// as large, the lamps where the lights shine from, and the materials the paint
// and the lamps work on. docs/models.md states the rules a model keeps; one
// it breaks gives one line naming the file, and the vehicle is drawn with the
// built-in shape instead.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/model.h"
#include "platform/vehicle/vehicle_controller.h"

namespace ts {

class VehicleModel;

struct VehicleModelLoad {
  std::shared_ptr<const VehicleModel> look;
  std::string error;  // "FILE: what is wrong" when there is no look
  explicit operator bool() const { return look != nullptr; }
};

class VehicleModel {
 public:
  // Larger files are refused: a model is drawn by phones and by the software
  // renderer, and the page downloads every one.
  static constexpr size_t kMostBytes = 256 * 1024;
  // How far the model's size may be from the vehicle's collider, and its
  // wheels' radius from the physics wheels', as a share of it.
  static constexpr float kMostSizeError = 0.05f;
  // How far a wheel's middle may be from the physics wheel's, in its radius.
  static constexpr float kMostWheelOffset = 0.1f;

  // The names the game looks for. Nodes: the body, the wheels front-left,
  // front-right, rear-left, rear-right, the lamps left and right. Materials:
  // the one the player's paint colours, and the lamps' glass.
  static constexpr const char* kBody = "Body";
  static constexpr std::array<const char*, 4> kWheels = {"Wheel FL", "Wheel FR", "Wheel RL",
                                                         "Wheel RR"};
  static constexpr std::array<const char*, 2> kHeadLights = {"HeadLight L", "HeadLight R"};
  static constexpr std::array<const char*, 2> kRearLights = {"RearLight L", "RearLight R"};
  static constexpr const char* kPaint = "paint";
  static constexpr const char* kHeadLightGlass = "head light";
  static constexpr const char* kRearLightGlass = "rear light";

  // Reads `file` and checks it against the vehicle of `sizes` (its length,
  // width, height, wheel base, track and wheel radius).
  static VehicleModelLoad Load(const std::filesystem::path& file, const VehicleTuning& sizes);
  // Checks a model already read; `fileName` names it in the error.
  static VehicleModelLoad Check(std::shared_ptr<const Model> model, const std::string& fileName,
                                const VehicleTuning& sizes);

  // A lamp: where its light shines from and its glass, placed from there.
  struct Lamp {
    Vec3 at{};
    std::vector<ModelPart> parts;
  };
  // A wheel: its middle and its parts placed from there (the tyre; the rims
  // are the rim set's).
  struct Wheel {
    Vec3 centre{};
    float radius = 0;
    std::vector<ModelPart> parts;
  };

  const Model& Source() const { return *model_; }
  // Everything fixed to the body: the body node's parts and every node that
  // is no wheel or lamp (mirrors and other fittings), in the model's space.
  const std::vector<ModelPart>& Body() const { return body_; }
  const std::array<Wheel, 4>& Wheels() const { return wheels_; }
  const std::array<Lamp, 2>& HeadLights() const { return head_; }
  const std::array<Lamp, 2>& RearLights() const { return rear_; }
  size_t Triangles() const { return model_->Triangles(); }

 private:
  std::shared_ptr<const Model> model_;
  std::vector<ModelPart> body_;
  std::array<Wheel, 4> wheels_;
  std::array<Lamp, 2> head_, rear_;
};

}  // namespace ts
