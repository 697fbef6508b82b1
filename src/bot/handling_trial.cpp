#include "bot/handling_trial.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/scene_parts.h"

namespace ts::bot {

namespace {

constexpr float kFrame = Engine::kFrameSeconds;

// An empty lot and the vehicle standing in its middle, facing +z.
class Lot {
 public:
  Lot(const VehicleTemplate& v, const VehiclePrefabOptions& options) {
    engine_.Scenes().Add("Lot", [&](Scene& s) {
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetTag("Floor");
      AddBox(ground, {1000, 1, 1000}, {0, -0.5f, 0});
      vehicle_ = &s.CreateObject(v.name);
      vehicle_->SetLocalPosition({0, 0.05f, 0});
      MakeVehiclePrefab(v, options).Build(*vehicle_);
    });
    engine_.LoadSceneNow("Lot");
    car_ = vehicle_->GetComponent<VehicleController>();
    Run(0, 0, 1, 1.0f);  // settle on the springs, held
  }

  float Speed() const { return car_->SpeedKmh(); }
  Vec3 Position() const { return vehicle_->WorldPosition(); }
  SceneObject& Vehicle() { return *vehicle_; }

  // Holds the pedals for one frame.
  void Step(float steer, float throttle, float handBrake) {
    car_->Drive(steer, throttle, 0, handBrake, false);
    engine_.Frame();
  }
  void Run(float steer, float throttle, float handBrake, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Step(steer, throttle, handBrake);
  }

 private:
  Engine engine_;
  SceneObject* vehicle_ = nullptr;
  VehicleController* car_ = nullptr;
};

void Accelerate(Lot& lot, HandlingFigures& f) {
  float last = 0;
  for (float t = 0; t < 40; t += kFrame) {
    lot.Step(0, 1, 0);
    const float speed = lot.Speed();
    if (f.toTwentySeconds < 0 && speed >= 20) f.toTwentySeconds = t + kFrame;
    if (f.toThirtySeconds < 0 && speed >= 30) f.toThirtySeconds = t + kFrame;
    f.topSpeedKmh = std::max(f.topSpeedKmh, speed);
    // At the top: no more than a hundredth of a km/h gained in a second.
    if (t > 3 && static_cast<int>(t / kFrame) % 60 == 0) {
      if (speed - last < 0.01f) break;
      last = speed;
    }
  }
}

void Stop(Lot& lot, HandlingFigures& f) {
  const Vec3 from = lot.Position();
  float t = 0;
  // The brake pedal, as the driving input passes it on: the hand brake value.
  for (; t < 30 && lot.Speed() > 0.1f; t += kFrame) lot.Step(0, 0, 1);
  f.stopSeconds = t;
  f.stopMetres = Length(lot.Position() - from);
}

// The outer (left) front corner's path at full right lock and a crawl,
// measured across its widest over one whole turn.
void Circle(Lot& lot, const VehicleTemplate& v, HandlingFigures& f) {
  const Vec3 corner{-v.width * 0.5f, 0, v.length * 0.5f};
  auto cornerAt = [&] {
    SceneObject& o = lot.Vehicle();
    return o.WorldPosition() + o.WorldRotation().Rotate(corner);
  };
  // Lock on first, standing, so the whole circle is at full lock.
  lot.Run(1, 0, 1, 1.0f);
  float turned = 0, lastYaw = lot.Vehicle().WorldRotation().YawDegrees();
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (float t = 0; t < 120 && turned < 400; t += kFrame) {
    const float crawl = 6;
    lot.Step(1, lot.Speed() < crawl ? 1.0f : 0.0f, 0);
    const float yaw = lot.Vehicle().WorldRotation().YawDegrees();
    float d = yaw - lastYaw;
    d = d > 180 ? d - 360 : d < -180 ? d + 360 : d;
    turned += std::fabs(d);
    lastYaw = yaw;
    if (turned < 40) continue;  // pulling away onto the circle
    const Vec3 p = cornerAt();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  f.turningCircleMetres = 0.5f * ((maxX - minX) + (maxZ - minZ));
}

}  // namespace

HandlingFigures MeasureHandling(const VehicleTemplate& vehicle,
                                const VehiclePrefabOptions& options) {
  HandlingFigures f;
  {
    Lot lot(vehicle, options);
    Accelerate(lot, f);
    Stop(lot, f);
  }
  Lot lot(vehicle, options);
  Circle(lot, vehicle, f);
  return f;
}

}  // namespace ts::bot
