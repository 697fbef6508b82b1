/*
 * Builds the garage screen: a workshop with a turntable, the vehicles to show on it, and the
 * buttons that work the Garage component. The longest vehicle is found first because the room, the
 * turntable and the camera are all sized from it. The turntable then becomes the Garage's display
 * point, and the vehicles and their prices go in as two lists with matching indices. Widgets are
 * handed to the Garage as they are made, and button clicks call back into it or into MainMenu to
 * change scene. Cars get the full shop, while other families stop after browsing and a hint.
 */
#include "scenes/garage_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "front_end/landscape_screen.h"
#include "front_end/main_menu.h"
#include "garage/garage.h"
#include "garage/turntable.h"
#include "platform/core/log.h"
#include "platform/input/key_binding.h"
#include "platform/render/light.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

// Used for both the scene's look and the camera, so the open sides of the hall match the
// background.
constexpr Color kHall{0.13f, 0.14f, 0.17f, 1};

// The workshop: a concrete floor with a painted bay, walls with a roller door
// and shelves, strip lights, and the turntable under a spot light. Returns
// the turntable, the display spot; the camera frames a vehicle of `longest`.
SceneObject& BuildWorkshop(Scene& scene, float longest) {
  AddLook(scene, kHall);
  SceneObject& hall = scene.CreateObject("Workshop");
  AddSun(hall, "Light", {0, 20, 0}, Quat::Euler(55, 140, 0)).intensity = 0.75f;

  // Grows with the longest vehicle: a length of 4 gives a room 20.8 across, and 12 gives 38.4.
  const float room = longest * 2.2f + 12;
  SceneObject& floor = AddFloor(hall, "Floor", {0, -0.5f, 0}, {room, room},
                                MakeMaterial("workshop floor", {0.36f, 0.37f, 0.4f, 1}));
  // A painted square round the turntable.
  MaterialRef bayPaint = MakeMaterial("bay paint", {0.9f, 0.75f, 0.15f, 1});
  // Half the side of the painted square. For a length of 4 it is 4.2, well outside the turntable's
  // radius of 2.48.
  const float bay = longest * 0.75f + 1.2f;
  for (float side : {-1.0f, 1.0f}) {
    // The floor's centre is at -0.5, so 0.51 puts the paint at 0.01, just above ground level,
    // where it does not flicker against the floor.
    AddMesh(AddPart(floor, "Bay line", {side * bay, 0.51f, 0}), MeshShape::Box,
            {0.16f, 0.01f, bay * 2}, bayPaint)
        .castShadow = false;
    AddMesh(AddPart(floor, "Bay line", {0, 0.51f, side * bay}), MeshShape::Box,
            {bay * 2, 0.01f, 0.16f}, bayPaint)
        .castShadow = false;
  }

  // Walls behind and to the left of the turntable, as the camera sees it.
  MaterialRef wall = MakeMaterial("workshop wall", {0.55f, 0.57f, 0.6f, 1});
  MaterialRef trim = MakeMaterial("workshop trim", {0.2f, 0.35f, 0.6f, 1});
  // The walls stand on the room's edge, and centring them at half their height puts their feet at
  // zero.
  const float far = room * 0.5f, height = 7;
  AddMesh(AddPart(hall, "Back wall", {0, height * 0.5f, far}), MeshShape::Box, {room, height, 0.3f},
          wall);
  AddMesh(AddPart(hall, "Side wall", {-far, height * 0.5f, 0}), MeshShape::Box,
          {0.3f, height, room}, wall);
  // The wall is 0.3 thick, so its inner face is at far - 0.15; a band 0.1 thick centred at far -
  // 0.2 lies flush against it.
  AddMesh(AddPart(hall, "Back band", {0, 1.1f, far - 0.2f}), MeshShape::Box, {room, 0.5f, 0.1f},
          trim);
  SceneObject& door = AddPart(hall, "Roller door", {room * 0.18f, 2.6f, far - 0.2f});
  AddMesh(door, MeshShape::Box, {6, 5.2f, 0.1f},
          MakeMaterial("roller door", {0.68f, 0.7f, 0.72f, 1}));
  MaterialRef slat = MakeMaterial("door slat", {0.5f, 0.52f, 0.55f, 1});
  // Offsets are from the door's centre: the slats run from -2.3 to 2.04, inside its half height of
  // 2.6, and stand out 0.03 from its face.
  for (int i = 0; i < 8; ++i)
    AddMesh(AddPart(door, "Slat", {0, -2.3f + i * 0.62f, -0.06f}), MeshShape::Box,
            {5.9f, 0.06f, 0.04f}, slat);
  // Shelves of tyres and boxes along the side wall.
  MaterialRef shelf = MakeMaterial("shelf", {0.3f, 0.3f, 0.33f, 1});
  MaterialRef box = MakeMaterial("crate", {0.75f, 0.5f, 0.25f, 1});
  MaterialRef tyre = MakeMaterial("spare tyre", {0.12f, 0.12f, 0.13f, 1});
  for (int i = 0; i < 3; ++i) {
    // Racks step 4.5 toward the camera with boards 3.6 long, leaving gaps of 0.9. In a room 20.8
    // across they stand at z 6.4, 1.9 and -2.6.
    const float z = far - 4 - i * 4.5f;
    SceneObject& rack = AddPart(hall, "Shelf", {-far + 0.9f, 0, z});
    for (float y : {0.6f, 1.6f, 2.6f})
      AddMesh(AddPart(rack, "Board", {0, y, 0}), MeshShape::Box, {1.2f, 0.08f, 3.6f}, shelf);
    // Rests on the lowest board: that board's top is at 0.64 and the crate's underside at 0.65.
    AddMesh(AddPart(rack, "Crate", {0, 0.95f, -0.8f}), MeshShape::Box, {0.9f, 0.6f, 0.9f}, box);
    AddMesh(AddPart(rack, "Tyre", {0, 2.05f, 0.6f}, Quat::Euler(0, 0, 90)), MeshShape::Wheel,
            {0.35f, 0.8f, 0.8f}, tyre);
  }
  MaterialRef lamp = MakeMaterial("strip light", {1, 0.97f, 0.9f, 1});
  // These are only meshes; unlit draws them at full colour, so they look switched on without
  // lighting anything.
  for (float x : {-longest * 0.6f, longest * 0.6f})
    AddMesh(AddPart(hall, "Strip light", {x, height - 0.3f, 0}), MeshShape::Box,
            {0.3f, 0.08f, longest + 2}, lamp)
        .unlit = true;

  SceneObject& table = AddDisplayStand(hall, longest, 215);
  // More than half the longest length, so the ends stay over the table: a vehicle of 4 reaches 2
  // from the middle and the radius is 2.48.
  const float radius = longest * 0.62f;
  AddMesh(AddPart(table, "Rim", {0, -0.01f, 0}), MeshShape::Cylinder,
          {radius * 2 + 0.3f, 0.08f, radius * 2 + 0.3f}, trim)
      .castShadow = false;
  // The rim is a child of the table, so it turns with it.
  table.AddComponent<Turntable>();

  // From the front left and a little above, the turntable in the middle.
  const float distance = longest * 0.85f + 2.6f;
  // The camera stands 0.3 of its distance to the right, and the yaw of -16 degrees turns it back
  // to the middle. For a length of 4 the eye is at about (1.8, 2.2, -6). It is set for the longest
  // vehicle, so shorter ones simply look smaller.
  const Vec3 eye{distance * 0.3f, longest * 0.2f + 1.4f, -distance};
  AddSceneCamera(scene, "GarageCamera", eye, Quat::Euler(11 + longest * 0.35f, -16, 0), kHall);
  return table;
}

}  // namespace

void BuildGarageScene(Scene& scene, const GameContent& content, VehicleType family) {
  const Catalogue& catalogue = content.Catalog();
  // Any family but Car gets the bus wording and no shop.
  const bool cars = family == VehicleType::Car;
  const FamilyCatalogue& vehicles = FamilyOf(catalogue, family);
  // The car garage sells as many cars as it has prices; the bus garage shows
  // its first five buses.
  const size_t count =
      std::min(cars ? catalogue.garage.prices.size() : vehicles.vehicles.size(),
               std::min(vehicles.vehicles.size(), static_cast<size_t>(Garage::kMostVehicles)));
  // The floor of 4 keeps the room and camera at a usable size when the garage is empty or its
  // vehicles are short.
  float longest = 4;
  for (size_t i = 0; i < count; ++i) longest = std::max(longest, vehicles.vehicles[i].length);

  SoundManager& sound = AddSoundManager(scene);
  SceneObject& table = BuildWorkshop(scene, longest);
  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();

  auto& garage = scene.CreateObject("Garage").AddComponent<Garage>();
  garage.vType = family;
  garage.point = table;
  // The count is capped by the vehicle list and, for cars, by the price list, so both lookups stay
  // in range. Each vehicle needs its price pushed in the same pass, or the indices drift apart;
  // buses get 0.
  for (size_t i = 0; i < count; ++i) {
    garage.cars.push_back(OnShow(MakeVehiclePrefab(
        vehicles.vehicles[i], {family, static_cast<int>(i), VehicleMarkers::Ends})));
    garage.Values.push_back(cars ? catalogue.garage.prices[i] : 0);
  }

  // A dark plate behind the title and the name: the ceiling's lights and a
  // bright sky would run through them.
  AddPanel(canvas, "TitlePlate", {0, 1}, {200, -82}, {400, 116}, {0.02f, 0.03f, 0.06f, 0.85f});
  AddText(canvas, "Title", {0, 1}, {210, -56}, {360, 60}, cars ? "Garage" : "Bus Garage", 44)
      .align = TextAlign::Left;
  Label& name = AddText(canvas, "CarName", {0, 1}, {210, -106}, {360, 44}, "", 32);
  name.align = TextAlign::Left;
  name.color = {1, 0.82f, 0.4f, 1};
  garage.carName = name;
  garage.TotalScore = AddCoinLabel(canvas, "Coins", {1, 1}, {-150, -56});
  if (count == 0)
    AddText(canvas, "Empty", {0.5f, 0.5f}, {0, 0}, {600, 60}, "The garage is empty", 36);

  AddIconButton(canvas, "Prev", {0, 0.5f}, {80, 0}, {96, 96}, "arrow-left", {1, 1, 1, 0.9f})
      .onClick.Bind(garage, &Garage::PrevCar);
  AddIconButton(canvas, "Next", {1, 0.5f}, {-80, 0}, {96, 96}, "arrow-right", {1, 1, 1, 0.9f})
      .onClick.Bind(garage, &Garage::NextCar);

  auto& menu = canvas.AddComponent<MainMenu>();
  menu.Loading = AddLoadingPanel(canvas);
  Button& back = AddMenuButton(canvas, "Back", {0, 0}, {110, 56}, {180, 64}, "Menu", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  Clicks(back, sound);
  back.onClick.Bind(menu, &MainMenu::LoadLevel, std::string(scene_names::kMenu));
  // The other family's garage.
  Button& other = AddMenuButton(canvas, "Other", {1, 0}, {-120, 56}, {200, 64},
                                cars ? "Buses" : "Cars", kQuietColour);
  Clicks(other, sound);
  // The scene name is turned into a string here because the names are string views and the binding
  // passes a string.
  other.onClick.Bind(menu, &MainMenu::LoadLevel,
                     std::string(cars ? scene_names::kGarageBus : scene_names::kGarage));

  // Everything below is the shop. For buses the Garage's price, lock, Buy and dialog fields are
  // never set here, so code using them has to allow for that.
  if (!cars) {
    AddText(canvas, "Hint", {0.5f, 0}, {0, 60}, {700, 44}, "The bus on show is the one you drive",
            28);
    return;
  }

  AddText(canvas, "Kept", {1, 0}, {-230, 140}, {420, 64},
          "Bought here, a car is kept in the garage; the showroom keeps its own", 20);

  // Under the car: the price with the lock while it is not owned, and Select,
  // covered by Buy until it is owned.
  SceneObject& price =
      AddPanel(canvas, "PriceContainer", {0.5f, 0}, {0, 156}, {250, 60}, {0, 0, 0, 0.55f});
  AddIcon(price, "Coin", {0, 0.5f}, {34, 0}, {38, 38}, "circle", kGoldColour);
  garage.CarValue = AddText(price, "CarValue", {0, 0.5f}, {135, 0}, {150, 50}, "0", 30);
  garage.PriceContainer = price;
  SceneObject& lock =
      AddPanel(canvas, "Lock", {0, 1}, {110, -160}, {160, 50}, {0.6f, 0.15f, 0.12f, 0.9f});
  AddIcon(lock, "Icon", {0, 0.5f}, {30, 0}, {30, 30}, "lock", {1, 1, 1, 1});
  AddText(lock, "Text", {0, 0.5f}, {95, 0}, {100, 40}, "Locked", 24);
  garage.Lock = lock;
  AddMenuButton(canvas, "Select", {0.5f, 0}, {0, 74}, {250, 76}, "Select", kGoColour)
      .onClick.Bind(garage, &Garage::SelectCar);
  // Has the same place and size as Select and is made after it, so it lies on top; swapping the
  // two would leave Select over Buy.
  Button& buy = AddMenuButton(canvas, "Buy", {0.5f, 0}, {0, 74}, {250, 76}, "Buy");
  buy.onClick.Bind(garage, &Garage::BuyCar);
  // Handed over as a whole object so the Garage can hide it and uncover Select.
  garage.Buy = buy.Object();

  garage.selectedMessage =
      AddTimedMessage(canvas, "Selected", {480, 60}, {0.1f, 0.45f, 0.2f, 0.95f}, 28);

  // The dialogs are made after the shop's buttons so that they open over them. Each has a single
  // button, bound to the Garage call that answers it.
  MessageDialog congrats = AddMessageDialog(canvas, "CongratsDialoge", "Congratulations!",
                                            "The car is yours: select it and drive", "OK");
  Clicks(*congrats.button, sound);
  congrats.button->onClick.Bind(garage, &Garage::ok);
  garage.CongratsDialoge = congrats.dialog;
  MessageDialog poor = AddMessageDialog(canvas, "NotEnoughMoney", "Not enough coins",
                                        "Win levels to earn more coins", "Not now");
  Clicks(*poor.button, sound);
  poor.button->onClick.Bind(garage, &Garage::NotNow);
  garage.NotEnoughMoney = poor.dialog;
}

}  // namespace ts
