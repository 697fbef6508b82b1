#pragma once
// What the game offers: the vehicle templates of every family and the levels of
// every level scene, in the order the level lists show them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/core/vector_math.h"
#include "platform/vehicle/vehicle_model.h"
#include "state/vehicle_type.h"

namespace ts {

// How a vehicle drives beyond its size, mass and top speed. Forces are per
// kilogram, so the figures read as how briskly it pulls away and stops
// whatever it weighs; each vehicle that drives unlike its family gives its own.
struct Handling {
  float steerDegrees = 35;    // full lock of the front wheels
  float steerSeconds = 0.2f;  // from straight ahead to full lock
  float reverseKmh = 15;      // top speed backwards
  float suspension = 0.2f;    // rest length, metres
  float enginePerKg = 3.75f;  // N at the driven wheels
  // The brakes of each wheel, as the wheel model counts them: the most
  // momentum (kg m/s) per kilogram they take away in one 50 Hz physics step,
  // so 0.01 on all four wheels is at most 2 m/s^2 of braking.
  float brakePerKg = 0.1f;
  float handBrakePerKg = 0.1667f;  // the brake pedal and the held vehicle
};

struct VehicleTemplate {
  std::string name;
  float length = 4.2f;  // body, metres
  float width = 1.8f;
  float height = 1.4f;
  float mass = 1200;  // kg
  float topSpeedKmh = 40;
  float wheelBase = 2.6f;
  float track = 1.55f;
  float wheelRadius = 0.33f;
  bool reverseAlarm = false;  // buses and trucks beep when backing up
  int price = 0;              // coins, in the family's showroom
  Handling handling;          // the family's, unless the entry gives its own
  // The paint chooser and the paint loader both use these eight, in this order.
  std::array<Color, 8> palette{};
  // The model it is drawn from (models/<model>.glb), and that model once the
  // content is loaded and it has passed its checks; without one the vehicle
  // is drawn with the built-in shape of its family.
  std::string model;
  std::shared_ptr<const VehicleModel> look;
};

// What the vehicle controller needs of a vehicle: its size, mass, wheels and
// handling, as the catalogue gives them (and what its model is checked against).
inline VehicleTuning TuningOf(const VehicleTemplate& v) {
  VehicleTuning t;
  const Handling& h = v.handling;
  t.maxSteerDegrees = h.steerDegrees;
  t.steerEaseSeconds = h.steerSeconds;
  t.maxReverseKmh = h.reverseKmh;
  t.suspensionRest = h.suspension;
  t.engineForce = h.enginePerKg * v.mass;
  t.brakeForce = h.brakePerKg * v.mass;
  t.handBrakeForce = h.handBrakePerKg * v.mass;
  t.mass = v.mass;
  t.length = v.length;
  t.width = v.width;
  t.height = v.height;
  t.wheelBase = v.wheelBase;
  t.track = v.track;
  t.wheelRadius = v.wheelRadius;
  t.wheelWidth = v.wheelRadius * 0.7f;
  t.maxSpeedKmh = v.topSpeedKmh;
  return t;
}

struct FamilyCatalogue {
  Handling handling;  // every vehicle's unless it says otherwise
  std::vector<VehicleTemplate> vehicles;
  // Layout files by id ("car_00"), in level order.
  std::vector<std::string> levels;
  // Entries of the level scene's level list: more than the layouts when the
  // front end offers more levels than have been designed; the extra entries
  // reuse the layouts in turn, each round a little harder.
  int slots = 0;
  // Coins for rim set 0..3 of a car (the same for every car); cars only.
  std::vector<int> rimPrices;
};

// The course levels of "Course", driven with the car family's vehicles.
struct CourseCatalogue {
  std::vector<std::string> levels;  // layout ids, in level order
  int slots = 0;                    // entries of the level list; extra ones reuse the layouts
};

// The names the advert requests carry, and the game's own house adverts.
struct AdvertCatalogue {
  std::string interstitialAdvertiser = "House";
  std::string rewardedAdvertiser = "House";
  std::vector<HouseAdvertContent> house;
};

// The car garage: the price of each of its cars, which are the first cars of
// the car family (the garage keeps its own ownership, for five at most).
struct GarageCatalogue {
  static constexpr size_t kMostVehicles = 5;
  std::vector<int> prices;
};

// Outbound links; each an http(s) address.
struct LinkCatalogue {
  std::string storePage;      // the game's page in the store (rate us)
  std::string moreGames;      // the maker's page in the store
  std::string privacyPolicy;  // the privacy policy document
};

// The level board's timed pack: car levels, each with its clock.
struct TimedPack {
  std::vector<std::string> levels;  // layout ids, in level order
  std::vector<int> LevelTime;       // whole minutes on each level's clock
};

struct Catalogue {
  FamilyCatalogue car, bus, truck, jeep;
  CourseCatalogue course;
  GarageCatalogue garage;
  // The truck menu's own trucks, with its prices, and the truck course levels
  // driven with them.
  FamilyCatalogue truckMenu;
  AdvertCatalogue adverts;
  LinkCatalogue links;
  TimedPack pack2;
};

// The catalogue of a vehicle family (cars for a value outside the three).
inline const FamilyCatalogue& FamilyOf(const Catalogue& c, VehicleType family) {
  switch (family) {
    case VehicleType::Bus:
      return c.bus;
    case VehicleType::Truck:
      return c.truck;
    default:
      return c.car;
  }
}

}  // namespace ts
