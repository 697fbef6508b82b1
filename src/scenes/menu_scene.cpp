/*
 * Builds the main menu: a 3D pier with the chosen vehicles on show, and over it a canvas of mode
 * buttons, settings, an exit dialog and a splash. BuildBackdrop runs before the interface and
 * hands back the two objects that can be switched later, the sea and the spotlight. MainUtility is
 * the hub: most buttons bind to its methods, and it is given the camera, the light, the exit
 * dialog, the loading panel and the splash as each comes into being. The modes listed depend on
 * which scenes the registry knows.
 */
#include "scenes/menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "front_end/ads_initializer.h"
#include "front_end/main_utility.h"
#include "front_end/player_settings.h"
#include "front_end/settings_menu.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/core/services.h"
#include "platform/input/key_binding.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "replay/open_replay_button.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/settings_panel.h"
#include "scenes/vehicle_prefab.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"
#include "vehicle/settings_loader.h"

namespace ts {

namespace {

constexpr Color kSky{0.55f, 0.78f, 0.96f, 1};

// `scene` does three jobs: the key looked up in the registry, the name of the button's object and
// the argument of LoadLevel.
struct Mode {
  std::string_view scene;
  const char* label;
};

// In the order the menu lists them.
constexpr Mode kModes[] = {
    {scene_names::kCarSelect, "Car Parking"},
    {scene_names::kBusSelect, "Bus Parking"},
    {scene_names::kTruckSelect, "Truck Parking"},
    {scene_names::kCourse, "Driving Course"},
    {scene_names::kLevelBoard, "Level Packs"},
    {scene_names::kTruckMenu, "Truck Course"},
    {scene_names::kGarage, "Garage"},
    {scene_names::kEditor, "Level Editor"},
    {scene_names::kMyLevels, "My Levels"},
};

// The family's chosen vehicle, or its first one when the stored choice is not
// in the list.
const VehicleTemplate* Chosen(const FamilyCatalogue& family, VehicleType type,
                              const PrefStore& prefs) {
  // Must come first, because the fallback to index 0 below needs at least one vehicle.
  if (family.vehicles.empty()) return nullptr;
  int index = prefs.GetInt(ChosenVehicleKey(type));
  // With three vehicles a stored 2 is kept, while -1 or 3 gives 0. The stored preference itself is
  // left as it was.
  if (index < 0 || index >= static_cast<int>(family.vehicles.size())) index = 0;
  // Points into the catalogue's own vector, not at a copy; BuildBackdrop subtracts the vector's
  // start from it to get the index back.
  return &family.vehicles[static_cast<size_t>(index)];
}

// The pier: a car park of marked bays by the sea, and the seabed that shows
// when the water is switched off.
struct Backdrop {
  // Both pointers refer to objects that belong to the scene; this struct only carries them to
  // BuildMenuScene.
  SceneObject* sea = nullptr;
  SceneObject* spotLight = nullptr;
};

Backdrop BuildBackdrop(Scene& scene, const Catalogue& catalogue) {
  Backdrop b;
  // The vehicles stand within 25 metres of the camera, clear of the fog, while the islands, about
  // 170 to 180 metres off, lie inside its range and look hazy.
  AddLook(scene, kSky, {0.7f, 0.84f, 0.95f, 1}, 80, 400);

  SceneObject& world = scene.CreateObject("Backdrop");
  AddSun(world, "Sun", {0, 30, 0}, Quat::Euler(45, 35, 0)).color = {1, 0.96f, 0.88f, 1};

  // Parts of the pier are placed relative to its centre at y -0.5 and z -5, so a local y of 0.5 is
  // ground level, where the vehicles stand, and a local z of 25 is the seaward edge at world z 20.
  SceneObject& pier = AddFloor(world, "Pier", {0, -0.5f, -5}, {60, 50},
                               MakeMaterial("pier", {0.55f, 0.55f, 0.57f, 1}), "asphalt");
  AddMesh(AddPart(pier, "Edge", {0, 0.15f, 25}), MeshShape::Box, {60, 1.3f, 0.6f},
          MakeMaterial("kerb", {0.85f, 0.85f, 0.8f, 1}));
  // Bay lines between the vehicles on show.
  MaterialRef paint = MakeMaterial("bay line", {0.95f, 0.95f, 0.9f, 1});
  for (float x : {-10.5f, -3.5f, 3.5f, 10.5f}) {
    SceneObject& line = AddPart(pier, "Bay line", {x, 0.51f, 8});
    AddMesh(line, MeshShape::Box, {0.15f, 0.01f, 12}, paint).castShadow = false;
  }

  // Cones by the bays, lamps along the edge and islands far out to sea.
  MaterialRef cone = MakeMaterial("cone", {1, 0.45f, 0.08f, 1});
  // The height 0.85 is ground level, 0.5, plus half of the cone's 0.7, so its base rests on the
  // pier.
  for (Vec3 at : {Vec3{-3.4f, 0.85f, 7}, Vec3{3.6f, 0.85f, 6.5f}, Vec3{3.4f, 0.85f, 9.5f}})
    AddMesh(AddPart(pier, "Cone", at), MeshShape::Cone, {0.45f, 0.7f, 0.45f}, cone);
  MaterialRef post = MakeMaterial("lamp post", {0.3f, 0.3f, 0.32f, 1});
  MaterialRef bulb = MakeMaterial("bulb", {1, 0.92f, 0.7f, 1});
  for (float x : {-16.0f, -5.0f, 12.0f}) {
    SceneObject& lamp = AddPart(pier, "Lamp", {x, 0.5f, 23});
    AddMesh(AddPart(lamp, "Post", {0, 2.5f, 0}), MeshShape::Cylinder, {0.18f, 5, 0.18f}, post);
    // Unlit, so the bulb keeps its full colour whatever the sun does. It is only a mesh: no light
    // is added to the lamp.
    AddMesh(AddPart(lamp, "Bulb", {0, 5.1f, 0}), MeshShape::Sphere, {0.45f, 0.45f, 0.45f}, bulb)
        .unlit = true;
  }
  MaterialRef land = MakeMaterial("island", {0.3f, 0.52f, 0.3f, 1});
  // The spheres are centred below the water, so only their caps show: the first, 22 high at y -3,
  // rises to y 8.
  for (Vec3 at : {Vec3{-70, -3, 150}, Vec3{-35, -5, 170}, Vec3{60, -4, 160}})
    AddMesh(AddPart(world, "Island", at), MeshShape::Sphere, {50, 22, 30}, land).castShadow = false;

  SceneObject& seabed = AddPart(world, "Seabed", {0, -2.5f, 140});
  AddMesh(seabed, MeshShape::Plane, {700, 0.01f, 240},
          MakeMaterial("sand", {0.82f, 0.74f, 0.55f, 1}))
      .castShadow = false;
  // Covers the same area as the seabed, 1.9 metres above it, starting at the pier's edge (140 -
  // 120 = 20). It is an object of its own so that hiding it uncovers the sand.
  b.sea = &AddPart(world, "Sea", {0, -0.6f, 140});
  auto& water = AddMesh(*b.sea, MeshShape::Plane, {700, 0.01f, 240},
                        MakeMaterial("sea", {0.12f, 0.42f, 0.62f, 1}));
  water.castShadow = false;
  water.material->emission = {0.02f, 0.08f, 0.12f, 1};

  // The chosen car in the middle bay, its bus and truck beside it.
  const VehiclePrefabOptions car{VehicleType::Car, 0, VehicleMarkers::Ends};
  // Holds the family by reference, so the pointer from Chosen and the vector it is measured
  // against are the same one.
  struct Show {
    const FamilyCatalogue& family;
    VehicleType type;
    Vec3 at;
    float yaw;
  } shows[] = {{catalogue.bus, VehicleType::Bus, {-8.5f, 0, 15}, 215},
               {catalogue.car, VehicleType::Car, {0, 0, 3}, 145},
               {catalogue.truck, VehicleType::Truck, {6.5f, 0, 12}, 160}};
  SceneObject& vehicles = AddPart(world, "Vehicles");
  const PrefStore& prefs = scene.GetServices().prefs;
  for (const Show& s : shows) {
    const VehicleTemplate* v = Chosen(s.family, s.type, prefs);
    // A family without vehicles leaves its place empty and the others still appear.
    if (!v) continue;
    VehiclePrefabOptions options = car;
    options.family = s.type;
    // Pointer difference gives the position in the family: the third vehicle gets number 2.
    options.number = static_cast<int>(v - s.family.vehicles.data());
    AddShowVehicle(vehicles, MakeVehiclePrefab(*v, options), s.at, Quat::Yaw(s.yaw));
  }

  // Hangs 7 metres above the middle bay, where the car stands, and points straight down; its range
  // of 14 reaches well past the ground.
  SceneObject& spot = AddPart(world, "UpGradeSpotLight", {0, 7, 3}, Quat::Euler(90, 0, 0));
  auto& light = spot.AddComponent<Light>();
  light.kind = LightKind::Spot;
  light.color = {1, 0.9f, 0.6f, 1};
  light.intensity = 4;
  light.range = 14;
  light.spotAngle = 40;
  // Starts dark; the menu's Spotlight button works on it through MainUtility.
  spot.SetActive(false);
  b.spotLight = &spot;
  return b;
}

}  // namespace

void BuildMenuScene(Scene& scene, const GameContent& content, const SceneRegistry& registry) {
  Camera& camera =
      AddSceneCamera(scene, "MenuCamera", {-1.8f, 2.6f, -6.5f}, Quat::Euler(9, 18, 0), kSky);
  SoundManager& sound = AddSoundManager(scene);
  Backdrop backdrop = BuildBackdrop(scene, content.Catalog());

  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  SceneObject& title = AddWidget(canvas, "Title", {0, 1}, {300, -80}, {560, 120});
  Label& name = AddLabel(title, "Name", {0.5f, 0.5f}, {0, 14}, "TIGHT SPOT");
  name.fontSize = 76;
  // Repeats the anchor and offset given above in order to add a size, large enough for the
  // 76-point letters.
  name.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 14}, {560, 90});
  Label& tagline = AddLabel(title, "Tagline", {0.5f, 0}, {0, 4}, "park it right");
  tagline.fontSize = 28;
  tagline.color = {1, 0.85f, 0.4f, 1};

  scene.CreateObject("AdsInitializer").AddComponent<AdsInitializer>().settings.houseAdverts =
      content.Catalog().adverts.house;

  // The exit dialog, loading panel and splash are assigned further down, after buttons have been
  // bound to this component, so the build has to finish before any press is handled.
  auto& utility = scene.CreateObject("MainUtility").AddComponent<MainUtility>();
  utility.mainCamera = camera;
  utility.UpGradeSpotLight = backdrop.spotLight;

  // One button per mode the game can load, stacked without gaps.
  std::vector<const Mode*> modes;
  // Filtering comes before the layout because the panel's height and spacing depend on how many
  // modes remain. The pointers stay valid, as kModes is static.
  for (const Mode& m : kModes)
    if (registry.Find(m.scene)) modes.push_back(&m);
  // Nine modes still fit the screen's height, a little closer together.
  const float step = modes.size() > 7 ? 64 : 70;
  // Nine modes give 64 * 9 + 30 = 606 of the 720 reference pixels. Counting at least one keeps
  // room for the "More soon" label when the list is empty.
  const float height = step * static_cast<float>(std::max<size_t>(modes.size(), 1)) + 30;
  SceneObject& list = AddPanel(canvas, "Modes", {1, 0.5f}, {-190, 10}, {330, height});
  // Centre of the top button, inside a 15 pixel margin: for nine modes 303 - 15 - 32 = 256, and
  // the last lands at -256, so the column is centred.
  float y = height * 0.5f - 15 - step * 0.5f;
  for (const Mode* m : modes) {
    Button& b = AddMenuButton(list, std::string(m->scene).c_str(), {0.5f, 0.5f}, {0, y}, {290, 58},
                              m->label);
    // Binds a string of its own, so the argument outlives this loop.
    b.onClick.Bind(utility, &MainUtility::LoadLevel, std::string(m->scene));
    y -= step;
  }
  if (modes.empty()) AddLabel(list, "Soon", {0.5f, 0.5f}, {0, 0}, "More soon");

  // By the sea: the waves and gulls of the ambience, and the menu's tune.
  SceneObject& sounds = scene.CreateObject("SettingsLoader");
  auto& ambience = sounds.AddComponent<AudioSource>();
  ambience.clip = ClipLibrary::Shared().Get("ambient_day");
  ambience.loop = true;
  // The waves do not start by themselves; the source is handed to SettingsLoader and to the
  // settings panel instead.
  ambience.playOnWake = false;
  ambience.spatialBlend = 0;
  ambience.volume = 0.4f;
  sounds.AddComponent<SettingsLoader>().AmbiantSound = ambience;
  auto& music = scene.CreateObject("MenuMusic").AddComponent<AudioSource>();
  music.clip = ClipLibrary::Shared().Get("menu_music");
  music.loop = true;
  music.spatialBlend = 0;
  // The tune goes to the music bus, apart from the ambience, which stays on its default one.
  music.bus = AudioBus::Music;

  // Left unbound here because its panel is built later; it is then found again by the name
  // "Settings", so the two strings must match. The buttons of this row are 210 apart and 190 wide,
  // leaving gaps of 20.
  AddMenuButton(canvas, "Settings", {0, 0}, {120, 60}, {190, 64}, "Settings", kQuietColour);
  AddMenuButton(canvas, "Spotlight", {0, 0}, {330, 60}, {190, 64}, "Spotlight", kQuietColour)
      .onClick.Bind(utility, &MainUtility::SpotLightActive);
  Button& exit = AddMenuButton(canvas, "Exit", {0, 0}, {540, 60}, {190, 64}, "Exit", kQuietColour);
  // Sits on the Exit button's own object, so Escape leads to the same question as a press.
  exit.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  exit.onClick.Bind(utility, &MainUtility::ExitDialogeShow);
  Button& replay = AddMenuButton(canvas, "OpenReplay", {0, 0}, {750, 60}, {190, 64}, "Open replay",
                                 kQuietColour);
  replay.onClick.Bind(replay.Object().AddComponent<OpenReplayButton>(), &OpenReplayButton::Open);

  SettingsPanelOptions settings;
  // AddSoundManager puts PlayerSettings on the same object as the SoundManager, so it is fetched
  // from there.
  settings.settings = sound.Object().GetComponent<PlayerSettings>();
  settings.ambientSound = &ambience;
  settings.sea = backdrop.sea;
  canvas.FindChild("Settings")
      ->GetComponent<Button>()
      ->onClick.Bind(BuildSettingsPanel(canvas, settings), &SettingsMenu::OpenSettings);

  YesNoDialog dialog = AddYesNoDialog(canvas, "ExitDialoge", "Leave the game?");
  dialog.yes->onClick.Bind(utility, &MainUtility::ExitYes);
  dialog.no->onClick.Bind(utility, &MainUtility::ExitNo);
  utility.ExitDialoge = dialog.dialog;
  utility.Loading = AddLoadingPanel(canvas);

  // The splash covers everything while it shows.
  SceneObject& top = AddScreenCanvas(scene, "SplashCanvas", 10);
  SceneObject& splash = AddScreenCover(top, "Splash", {0.05f, 0.07f, 0.13f, 1});
  Label& logo = AddLabel(splash, "Logo", {0.5f, 0.5f}, {0, 30}, "TIGHT SPOT");
  logo.fontSize = 110;
  logo.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 30}, {900, 140});
  Label& line = AddLabel(splash, "Line", {0.5f, 0.5f}, {0, -60}, "a parking game");
  line.color = {1, 0.8f, 0.3f, 1};
  // Hidden until it is wanted: while active, the cover also catches the pointer and would block
  // the whole menu.
  splash.SetActive(false);
  utility.splash = splash;
}

}  // namespace ts
