/*
 * Builds a scene in code and hands back a bundle of handles to the objects and components in it.
 * The builder works in dependency order: the floor and display spot, then the coins message, then
 * the menu whose components point at both. Registration wraps the builder in a scene loader, so
 * each load of "Showroom" overwrites the caller's bundle with handles into the new scene.
 */
#include "support/test_showroom.h"

#include <memory>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider.h"
#include "scenes/vehicle_prefab.h"
#include "state/sound_manager.h"
#include "support/sound_support.h"
#include "support/source_assets.h"

namespace ts::test {

namespace {

Label& AddLabel(SceneObject& parent, const char* name) {
  return parent.AddChild(name).AddComponent<Label>();
}

SceneObject& Hidden(SceneObject& parent, const char* name) {
  SceneObject& o = parent.AddChild(name);
  o.SetActive(false);
  return o;
}

}  // namespace

Showroom BuildShowroom(Scene& scene, VehicleType family, bool withRims) {
  Showroom room;
  AddClickPlayer(scene);

  // Centred at y = -0.5 with a height of 1, the floor has its top face at y = 0, and the display
  // spot sits 0.05 above it.
  SceneObject& floor = scene.CreateObject("Floor");
  floor.SetLocalPosition({0, -0.5f, 0});
  floor.AddComponent<Collider>().size = {40, 1, 40};
  SceneObject& point = scene.CreateObject("Point");
  point.SetLocalPosition({1, 0.05f, 2});
  point.SetLocalRotation(Quat::Yaw(30));
  room.point = point;

  // Loaded on the first call and kept for the rest of the process, so `catalogue` can be a plain
  // reference and later showrooms skip the load.
  static const GameContent content = GameContent::Load(SourceAssetsDir());
  const FamilyCatalogue& catalogue = FamilyOf(content.Catalog(), family);

  SceneObject& canvas = scene.CreateObject("Canvas");
  SceneObject& messagePanel = Hidden(canvas, "CoinsShort");
  room.messagePanel = messagePanel;
  auto& message = canvas.AddComponent<TimedMessage>();
  message.panel = messagePanel;
  message.text = AddLabel(messagePanel, "Text");
  room.message = message;

  SceneObject& menu = canvas.AddChild("CarSelectMenu");
  room.menu = menu;
  auto& select = menu.AddComponent<CarSelect>();
  room.select = select;
  select.vType = family;
  select.point = point;
  // `cars` and `Values` run in parallel: entry i is the prefab with index i and its price, so the
  // prices are 0, 500, 1000 and so on, and the first vehicle costs nothing.
  for (size_t i = 0; i < catalogue.vehicles.size(); ++i) {
    select.cars.push_back(MakeVehiclePrefab(catalogue.vehicles[i], {family, static_cast<int>(i)}));
    select.Values.push_back(static_cast<int32_t>(500 * i));
  }
  room.prices = select.Values;
  // Each chained assignment wires the component first and then stores the same object in `room`,
  // so a test looks at exactly what the component changes.
  room.lock = select.Lock = menu.AddChild("Lock");
  room.buy = select.Buy = menu.AddChild("Buy");
  room.totalScore = select.TotalScore = AddLabel(menu, "TotalScore");
  room.carValue = select.CarValue = AddLabel(menu, "CarValue");
  room.loading = select.Loading = Hidden(menu, "Loading");
  SceneObject& congrats = Hidden(canvas, "Congrats");
  room.congrats = select.CongratsDialoge = congrats;
  room.congratsText = select.CongratsText = AddLabel(congrats, "Text");
  room.totalCash = select.totalCash = AddLabel(congrats, "Cash");
  select.ModeSelectionSceneName = "ModeScene";
  select.coinsShort = message;

  auto& coins = menu.AddChild("Coins").AddComponent<ReadTotalCoins>();
  room.cashText = coins.CashTXT = AddLabel(menu, "CashText");
  room.coins = coins;

  // Without rims, `room.rims` and `room.rimScore` stay empty, `room.rimLocks` has no entries and
  // `select.ringSport` is left unset.
  if (withRims) {
    SceneObject& rimPanel = menu.AddChild("Rims");
    auto& rims = rimPanel.AddComponent<RingSport>();
    rims.ringPrice.assign(std::begin(kRimPrices), std::end(kRimPrices));
    room.rimScore = rims.ScoreText = AddLabel(rimPanel, "Score");
    for (int i = 0; i < 4; ++i) {
      SceneObject& badge = rimPanel.AddChild("Lock" + std::to_string(i));
      rims.ringLocks.push_back(badge);
      room.rimLocks.push_back(badge);
    }
    rims.coinsShort = message;
    room.rims = rims;
    select.ringSport = rims;
  }

  auto& paint = menu.AddChild("Paint").AddComponent<ColorPicker1>();
  paint.vehicleType = family;
  // The palette comes from the first vehicle, so the family must have at least one.
  paint.Colors.assign(catalogue.vehicles[0].palette.begin(), catalogue.vehicles[0].palette.end());
  room.paint = paint;
  return room;
}

void RegisterShowroom(Engine& engine, Showroom& room, VehicleType family, bool withRims) {
  // `family` and `withRims` are captured by value because the loader runs after this function has
  // returned; only `room` is held by reference.
  engine.Scenes().Add("Showroom", [&room, family, withRims](Scene& s) {
    room = BuildShowroom(s, family, withRims);
  });
  engine.Scenes().Add("ModeScene", [](Scene&) {});
}

int Clicks(Engine& engine) { return Played(engine.Audio(), "click"); }

}  // namespace ts::test
