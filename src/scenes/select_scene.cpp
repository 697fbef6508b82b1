#include "scenes/select_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "front_end/landscape_screen.h"
#include "front_end/level_select.h"
#include "front_end/main_menu.h"
#include "garage/car_select.h"
#include "garage/color_picker1.h"
#include "garage/paint_marks.h"
#include "garage/read_total_coins.h"
#include "garage/ring_sport.h"
#include "garage/timed_message.h"
#include "platform/core/log.h"
#include "platform/input/key_binding.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/rim_set.h"
#include "scenes/family_scenes.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr Color kStage{0.16f, 0.18f, 0.24f, 1};
constexpr Color kListBack{0.09f, 0.12f, 0.2f, 1};
// The rim colours of the rim set buttons, as the vehicle templates paint them.
constexpr Color kRimTints[RimSet::kSets] = {{0.8f, 0.8f, 0.84f, 1},
                                            {0.25f, 0.25f, 0.27f, 1},
                                            {0.9f, 0.72f, 0.22f, 1},
                                            {0.85f, 0.22f, 0.16f, 1}};

// The stage of the showroom: a turntable under a spot light in a dim hall, and
// the camera framing a vehicle of the family's largest size beside the panel.
SceneObject& BuildStage(Scene& scene, const FamilyCatalogue& family) {
  // Starting at 4 gives the stand and the camera a usable size even when the family has no
  // vehicles or only very short ones.
  float longest = 4;
  for (const VehicleTemplate& v : family.vehicles) longest = std::max(longest, v.length);

  AddLook(scene, kStage);
  SceneObject& hall = scene.CreateObject("Showroom");
  AddSun(hall, "Light", {0, 20, 0}, Quat::Euler(50, 150, 0)).intensity = 0.9f;
  AddFloor(hall, "Floor", {0, -0.5f, 0}, {300, 300},
           MakeMaterial("hall floor", {0.3f, 0.31f, 0.35f, 1}));
  AddDisplayStand(hall, longest);

  // Seen from the front left and a little above; the vehicle stands left of
  // the middle so the rims and paint panel on the right leave it free.
  const float distance = longest * 0.95f + 2.5f;
  // Everything grows with the longest vehicle, so the largest one still fits the view. For a
  // length of 4 the distance is 6.3, the eye is at about (1.76, 2.48, -6.3) and the camera's pitch
  // is 9.2 degrees.
  const Vec3 eye{distance * 0.28f, longest * 0.22f + 1.6f, -distance};
  AddSceneCamera(scene, "ShowroomCamera", eye, Quat::Euler(8 + longest * 0.3f, -12, 0), kStage);

  SceneObject& point = AddPart(hall, "Point", {0, 0.1f, 0}, Quat::Yaw(215));
  return point;
}

// What the two screen builders share. The pointers refer to objects the scene owns, and they must
// be filled in before the builders run, as these use them without a check.
struct Screen {
  SceneObject* canvas = nullptr;
  SceneObject* loading = nullptr;
  SoundManager* sound = nullptr;
  TimedMessage* message = nullptr;
};

// The family's levels: a grid of numbered buttons with their locks and best
// times, the night toggle, the coins, and the way back to the menu.
LevelSelect& BuildLevelList(Scene& scene, const Screen& screen, SceneObject& list,
                            VehicleType family, int levels) {
  AddScreenCover(list, "Background", kListBack);
  auto& select = scene.CreateObject("LevelSelect").AddComponent<LevelSelect>();
  select.vehicleType = family;
  select.LevelSelectMenu = list;

  AddText(list, "Title", {0, 1}, {250, -62}, {440, 70}, ScenesOf(family).title, 50).align =
      TextAlign::Left;
  Label& hint = AddText(list, "Hint", {0, 1}, {250, -112}, {440, 36}, "Choose a level", 26);
  hint.align = TextAlign::Left;
  hint.color = {1, 0.82f, 0.4f, 1};
  SceneObject& coins = AddPanel(list, "Coins", {1, 1}, {-200, -70}, {340, 64}, {0, 0, 0, 0.45f});
  AddIcon(coins, "Coin", {0, 0.5f}, {36, 0}, {42, 42}, "circle", {1, 0.8f, 0.15f, 1});
  auto& reader = coins.AddComponent<ReadTotalCoins>();
  reader.CashTXT = AddText(coins, "Amount", {0, 0.5f}, {200, 0}, {260, 56}, "", 26);
  reader.CashTXT->align = TextAlign::Left;

  // A grid that fits the family's count: 11 x 5 for the cars' 55, 5 x 3 for 15.
  const int columns = levels > 20 ? 11 : 5;
  const Vec2 size = levels > 20 ? Vec2{96, 80} : Vec2{176, 112};
  const float gap = levels > 20 ? 10 : 20;
  const int rows = (levels + columns - 1) / columns;
  const float gridHeight = static_cast<float>(rows) * (size.y + gap) - gap;
  const float gridTop = std::min(gridHeight * 0.5f - 10, 195.0f);
  for (int i = 0; i < levels; ++i) {
    const int column = i % columns, row = i / columns;
    const float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * (size.x + gap);
    const float y = gridTop - (size.y * 0.5f) - static_cast<float>(row) * (size.y + gap);
    const std::string name = "Level " + std::to_string(i);
    Button& button = AddMenuButton(list, name.c_str(), {0.5f, 0.5f}, {x, y}, size, "");
    button.onClick.Bind(select, &LevelSelect::LoadLevel, i);
    SceneObject& o = button.Object();
    o.FindChild("Text")->SetActive(false);
    AddText(o, "Number", {0.5f, 1}, {0, -size.y * 0.36f}, {size.x, size.y * 0.5f},
            std::to_string(i + 1), size.y * 0.36f)
        .color = kDarkColour;
    // Large enough to read in the game's face on every family's list.
    Label& best = AddText(o, "BestTime", {0.5f, 0}, {0, size.y * 0.2f}, {size.x, size.y * 0.3f},
                          "00:00", std::max(kSmallestText, size.y * 0.26f));
    best.oneLine = true;
    best.color = {0.25f, 0.15f, 0.02f, 1};
    select.bestTime.push_back(best);

    // Shown over the button until the level opens. Its first child is the
    // video offer of a locked level, which the scene keeps hidden.
    SceneObject& lock = AddWidget(o, "Lock", {0.5f, 0.5f}, {0, 0}, size);
    lock.AddComponent<Image>().sprite = MakeSprite("locked", "rounded", {0.24f, 0.25f, 0.3f, 1});
    Button& video =
        AddIconButton(lock, "Video", {1, 0}, {-18, 18}, {30, 30}, "camera", {1, 1, 1, 1});
    video.onClick.Bind(select, &LevelSelect::WatchVideoBtn, i + 1);
    video.Object().SetActive(false);
    AddText(lock, "Number", {0.5f, 1}, {0, -size.y * 0.36f}, {size.x, size.y * 0.5f},
            std::to_string(i + 1), size.y * 0.36f)
        .color = {0.62f, 0.64f, 0.7f, 1};
    // Where the best time of an open level shows.
    AddIcon(lock, "Icon", {0.5f, 0}, {0, size.y * 0.26f}, {size.y * 0.44f, size.y * 0.44f}, "lock",
            {0.9f, 0.9f, 0.95f, 1});
    select.Locks.push_back(lock);
  }

  Button& back = AddMenuButton(list, "Back", {0, 0}, {110, 56}, {180, 64}, "Back", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  Clicks(back, *screen.sound);
  auto& menu = list.AddComponent<MainMenu>();
  menu.Loading = screen.loading;
  back.onClick.Bind(menu, &MainMenu::LoadLevel, std::string(scene_names::kMenu));

  SceneObject& night = AddPanel(list, "Night", {1, 0}, {-150, 56}, {250, 64}, {0, 0, 0, 0.45f});
  AddIcon(night, "Moon", {0, 0.5f}, {34, 0}, {40, 40}, "moon", {0.95f, 0.9f, 0.6f, 1});
  AddText(night, "Text", {0, 0.5f}, {96, 0}, {90, 50}, "Night", 28);
  SceneObject& toggleObject = AddWidget(night, "Toggle", {1, 0.5f}, {-52, 0}, {78, 40});
  toggleObject.AddComponent<Image>().sprite =
      MakeSprite("toggle track", "rounded", {0.2f, 0.22f, 0.3f, 1});
  auto& toggle = toggleObject.AddComponent<Toggle>();
  select.nightMode = toggle;
  Handle<LevelSelect> owner(select);
  toggle.BindValue([owner](bool) {
    if (LevelSelect* s = owner.Get()) s->SetNightMode();
  });
  return select;
}

// `rims` stays null for buses and trucks, which get no rim chooser.
struct Showroom {
  CarSelect* select = nullptr;
  RingSport* rims = nullptr;
};

// The rim sets of the car on show: a button each, with a lock and a price
// until the set is bought.
RingSport& BuildRimChooser(SceneObject& panel, const FamilyCatalogue& cars, Label& coins,
                           TimedMessage& message) {
  auto& rims = panel.AddComponent<RingSport>();
  rims.ringPrice.assign(cars.rimPrices.begin(), cars.rimPrices.end());
  rims.ScoreText = coins;
  rims.coinsShort = message;
  AddText(panel, "RimsTitle", {0.5f, 1}, {0, -36}, {300, 40}, "Rims", 30);
  for (int i = 0; i < RimSet::kSets; ++i) {
    // The 1.5 centres a row of four: the slots stand at -117, -39, 39 and 117. Another number of
    // sets would need another offset to stay in the middle.
    const float x = (static_cast<float>(i) - 1.5f) * 78;
    const std::string name = "Rim " + std::to_string(i);
    SceneObject& slot =
        AddPanel(panel, name.c_str(), {0.5f, 1}, {x, -104}, {70, 70}, {0.9f, 0.9f, 0.93f, 1});
    auto& button = slot.AddComponent<Button>();
    button.onClick.Bind(rims, &RingSport::SelectRing, i);
    const std::string shape = "rim-" + std::to_string(i);
    AddIcon(slot, "Face", {0.5f, 0.5f}, {0, 0}, {58, 58}, shape.c_str(), kRimTints[i]);
    SceneObject& lock = AddWidget(slot, "Lock", {0.5f, 0.5f}, {0, 0}, {70, 70});
    lock.AddComponent<Image>().sprite = MakeSprite("rim lock", "rounded", {0, 0, 0, 0.55f});
    // The shade lets pointer hits through, so a press on a locked set still reaches the slot's
    // button and SelectRing.
    lock.GetComponent<Image>()->raycastTarget = false;
    AddIcon(lock, "Icon", {0.5f, 0.5f}, {0, 8}, {30, 30}, "lock", {1, 1, 1, 1});
    // A set the catalogue has no price for is labelled 0, which avoids reading past the end of the
    // list.
    const int price = i < static_cast<int>(cars.rimPrices.size()) ? cars.rimPrices[i] : 0;
    AddText(lock, "Price", {0.5f, 0}, {0, 12}, {70, 22}, std::to_string(price), 18).color = {
        1, 0.85f, 0.3f, 1};
    rims.ringLocks.push_back(lock);
  }
  return rims;
}

void BuildPaintChooser(SceneObject& panel, VehicleType family, const VehicleTemplate& first,
                       float top) {
  auto& paint = panel.AddComponent<ColorPicker1>();
  paint.vehicleType = family;
  // The paint loaders restore the same eight colours in the same order.
  paint.Colors.assign(first.palette.begin(), first.palette.end());
  AddText(panel, "PaintTitle", {0.5f, 1}, {0, top}, {300, 40}, "Paint", 30);
  // The ring of the colour the vehicle wears is drawn gold.
  auto& marks = panel.AddComponent<PaintMarks>();
  marks.vehicleType = family;
  for (int i = 0; i < static_cast<int>(paint.Colors.size()); ++i) {
    const float x = (static_cast<float>(i % 4) - 1.5f) * 74;
    const float y = top - 66 - static_cast<float>(i / 4) * 72;
    const std::string name = "Colour " + std::to_string(i);
    SceneObject& ring = AddIcon(panel, (name + " Ring").c_str(), {0.5f, 1}, {x, y}, {68, 68},
                                "circle", {0.95f, 0.95f, 0.95f, 1});
    marks.rings.push_back(*ring.GetComponent<Image>());
    AddIconButton(panel, name.c_str(), {0.5f, 1}, {x, y}, {56, 56}, "circle", paint.Colors[i])
        .onClick.Bind(paint, &ColorPicker1::SetColor, i);
  }
}

Showroom BuildShowroomScreen(const Screen& screen, SceneObject& room, VehicleType family,
                             const FamilyCatalogue& catalogue, SceneObject& point,
                             LevelSelect& list) {
  Showroom s;
  auto& select = room.AddComponent<CarSelect>();
  s.select = &select;
  select.vType = family;
  select.point = point;
  select.ModeSelectionSceneName = std::string(ScenesOf(family).mode);
  select.Loading = screen.loading;
  select.coinsShort = screen.message;
  for (size_t i = 0; i < catalogue.vehicles.size(); ++i) {
    const VehicleTemplate& v = catalogue.vehicles[i];
    select.cars.push_back(OnShow(MakeVehiclePrefab(v, {family, static_cast<int>(i)})));
    select.Values.push_back(v.price);
  }

  // A dark plate behind the title and the name, whatever the sky behind.
  AddPanel(room, "TitlePlate", {0, 1}, {190, -80}, {380, 112}, {0.02f, 0.03f, 0.06f, 0.55f});
  AddText(room, "Title", {0, 1}, {200, -56}, {340, 56}, "Showroom", 40).align = TextAlign::Left;
  select.carName = AddText(room, "CarName", {0, 1}, {200, -104}, {340, 40}, "", 30);
  select.carName->align = TextAlign::Left;
  select.carName->color = {1, 0.82f, 0.4f, 1};
  Label& coins = AddCoinLabel(room, "Coins", {0.5f, 1}, {0, -60});
  select.TotalScore = coins;

  AddIconButton(room, "Prev", {0, 0.5f}, {70, 0}, {84, 84}, "arrow-left", {1, 1, 1, 0.9f})
      .onClick.Bind(select, &CarSelect::PrevCar);
  AddIconButton(room, "Next", {0.5f, 0.5f}, {170, 0}, {84, 84}, "arrow-right", {1, 1, 1, 0.9f})
      .onClick.Bind(select, &CarSelect::NextCar);

  // Under the vehicle: its price, with the lock while it is not owned, and
  // Select, covered by Buy until it is owned.
  SceneObject& price = AddPanel(room, "Price", {0.5f, 0}, {-70, 160}, {250, 60}, {0, 0, 0, 0.5f});
  AddIcon(price, "Coin", {0, 0.5f}, {34, 0}, {38, 38}, "circle", {1, 0.8f, 0.15f, 1});
  select.CarValue = AddText(price, "CarValue", {0, 0.5f}, {130, 0}, {150, 50}, "0", 30);
  select.Lock = AddIcon(price, "Lock", {1, 0.5f}, {-30, 0}, {40, 40}, "lock", {1, 1, 1, 1});
  Button& choose =
      AddMenuButton(room, "Select", {0.5f, 0}, {-70, 76}, {250, 76}, "Select", kGoColour);
  choose.onClick.Bind(select, &CarSelect::SelectCar);
  Button& buy = AddMenuButton(room, "Buy", {0.5f, 0}, {-70, 76}, {250, 76}, "Buy");
  buy.onClick.Bind(select, &CarSelect::BuyCar);
  select.Buy = buy.Object();

  // The garage keeps its own record of what is bought: said here, so a car
  // bought there and locked here is no surprise.
  if (family == VehicleType::Car)
    AddText(room, "Kept", {1, 0}, {-230, 64}, {420, 64},
            "A car bought in the garage is kept there: choose it with the garage's Select", 20);
  Button& back = AddMenuButton(room, "Back", {0, 0}, {110, 56}, {180, 64}, "Levels", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  Clicks(back, *screen.sound);
  Handle<SceneObject> listObject(list.LevelSelectMenu), roomObject(room);
  Handle<LevelSelect> levels(list);
  back.onClick.Bind([listObject, roomObject, levels] {
    if (listObject) listObject->SetActive(true);
    if (roomObject) roomObject->SetActive(false);
    if (levels) levels->CheckLock();
  });

  // The choosers on the right: rims for cars, paint for every family.
  const bool rims = family == VehicleType::Car;
  SceneObject& side =
      AddPanel(room, "Customise", {1, 0.5f}, {-190, 20}, {340, rims ? 392.0f : 244.0f});
  if (rims) {
    s.rims = &BuildRimChooser(side, catalogue, coins, *screen.message);
    select.ringSport = *s.rims;
  }
  BuildPaintChooser(side, family, catalogue.vehicles.front(), rims ? -176 : -36);

  // After a car is bought.
  Dialog box = AddDialog(*screen.canvas, "CongratsDialoge", {600, 300});
  SceneObject& congrats = *box.dialog;
  SceneObject& panel = *box.panel;
  select.CongratsText = AddText(panel, "CongratsText", {0.5f, 1}, {0, -70}, {560, 60}, "", 30);
  Label& left = AddText(panel, "Coins", {0.5f, 0.5f}, {-30, 0}, {240, 50}, "Coins left:", 26);
  left.align = TextAlign::Right;
  select.totalCash = AddText(panel, "TotalCash", {0.5f, 0.5f}, {120, 0}, {160, 50}, "", 26);
  select.totalCash->align = TextAlign::Left;
  Button& ok = AddMenuButton(panel, "OK", {0.5f, 0}, {0, 66}, {200, 72}, "OK", kGoColour);
  Clicks(ok, *screen.sound);
  Handle<SceneObject> dialog(congrats);
  ok.onClick.Bind([dialog] {
    if (dialog) dialog->SetActive(false);
  });
  select.CongratsDialoge = congrats;
  return s;
}

}  // namespace

void BuildSelectScene(Scene& scene, const GameContent& content, VehicleType family) {
  const FamilyCatalogue& catalogue = FamilyOf(content.Catalog(), family);

  Screen screen;
  screen.sound = &AddSoundManager(scene);
  SceneObject& point = BuildStage(scene, catalogue);
  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  screen.canvas = &canvas;

  SceneObject& room = AddWidget(canvas, "CarSelectMenu", {0.5f, 0.5f}, {0, 0}, {0, 0});
  room.GetComponent<UiRect>()->Stretch();
  room.SetActive(false);
  SceneObject& list = AddWidget(canvas, "LevelSelectMenu", {0.5f, 0.5f}, {0, 0}, {0, 0});
  list.GetComponent<UiRect>()->Stretch();

  // Over both: the coins message, then the loading panel.
  screen.message =
      &AddTimedMessage(canvas, "CoinsShort", {560, 64}, {0.75f, 0.18f, 0.14f, 0.95f}, 26);
  screen.loading = &AddLoadingPanel(canvas);

  LevelSelect& levels = BuildLevelList(scene, screen, list, family, catalogue.slots);
  levels.CarSelectMenu = room;
  if (!catalogue.vehicles.empty())
    BuildShowroomScreen(screen, room, family, catalogue, point, levels);
}

}  // namespace ts
