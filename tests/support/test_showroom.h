#pragma once
// A showroom built in code for the garage and front-end tests: the sound
// player, a floor with the display spot, the showroom (CarSelect) with its
// labels, lock, buy button, dialogs and the coins message, the rim chooser
// with its four lock badges and the paint chooser, wired as the select
// scenes wire them. The vehicles are the catalogue's real templates.

#include <string>
#include <vector>

#include "garage/car_select.h"
#include "garage/color_picker1.h"
#include "garage/read_total_coins.h"
#include "garage/ring_sport.h"
#include "garage/timed_message.h"
#include "platform/runtime/engine.h"

namespace ts::test {

inline constexpr int32_t kRimPrices[4] = {200, 400, 700, 1000};

struct Showroom {
  Handle<CarSelect> select;
  Handle<RingSport> rims;  // car showrooms only
  Handle<ColorPicker1> paint;
  Handle<ReadTotalCoins> coins;
  Handle<TimedMessage> message;
  Handle<SceneObject> menu;  // holds the showroom; hidden until shown
  Handle<SceneObject> point;
  Handle<SceneObject> lock, buy, loading, congrats, messagePanel;
  Handle<Label> totalScore, carValue, congratsText, totalCash, cashText, rimScore;
  std::vector<Handle<SceneObject>> rimLocks;
  std::vector<int32_t> prices;
};

// Builds the showroom of `family` in `scene`; `ModeScene` is its next scene.
// `withRims` adds the rim chooser even to a bus or truck showroom.
Showroom BuildShowroom(Scene& scene, VehicleType family, bool withRims);

// Registers "Showroom", built into `room` (which must outlive the engine's
// loads), and an empty "ModeScene".
void RegisterShowroom(Engine& engine, Showroom& room, VehicleType family, bool withRims = true);

// How many button clicks the sound player has played.
int Clicks(Engine& engine);

}  // namespace ts::test
