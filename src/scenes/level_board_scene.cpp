/*
 * Builds the screen where the player picks a level pack, a level and, for the jeep pack, the jeep.
 * A backdrop shows the chosen vehicles, one board object carries the components that act on
 * presses, and the pack screen and the two level panels are widgets whose buttons are bound to
 * those components. The panels start hidden; Next leaves the pack screen and Back on a panel
 * returns to it. Stored choices and progress are read while the scene is built, and later changes
 * on screen come from the bindings. The board's components and the loading panel must exist before
 * the screens that bind them.
 */
#include "scenes/level_board_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "front_end/landscape_screen.h"
#include "front_end/level_locking.h"
#include "front_end/level_selection.h"
#include "front_end/level_ui.h"
#include "front_end/ui.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/input/key_binding.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/vehicle_prefab.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr Color kSky{0.5f, 0.72f, 0.93f, 1};
// The chosen jeep stands in the top left of the picture, above its pack's
// card and beside its level grid; the chosen car in the top right.
constexpr Vec3 kJeepOnShow{-5, 0, 9};
// Mirrors the jeep's spot across x = 0; the bay lines in BuildBackdrop are laid out around both.
constexpr Vec3 kCarOnShow{5, 0, 9};
constexpr Color kPackOneColour{0.85f, 0.45f, 0.12f, 1};  // jeep trails: earth
constexpr Color kPackTwoColour{0.15f, 0.45f, 0.8f, 1};   // city clock: blue
constexpr Color kLevelColour{0.2f, 0.24f, 0.33f, 0.95f};
constexpr Color kMarkColour{1, 0.85f, 0.25f, 1};
constexpr int kPackOneLevels = 15;
constexpr int kPackTwoLevels = 20;

// `mode` counts from 1: 1 stands for the jeep pack throughout the builders, and mode - 1 indexes
// Screens::panel. The subtitles spell out the level counts, so they have to change together with
// `levels`.
struct Pack {
  int mode;
  const char* name;      // "Pack1"
  const char* title;     // on its card and panel
  const char* subtitle;  // what it is
  Color colour;
  int levels;
};

const Pack kPacks[] = {
    {1, "Pack1", "Pack 1  Jeep Trails", "15 jeep levels", kPackOneColour, kPackOneLevels},
    {2, "Pack2", "Pack 2  City Clock", "20 car levels against the clock", kPackTwoColour,
     kPackTwoLevels},
};

// The board's components, on one object.
struct Board {
  // Borrowed pointers to components that the scene objects own. BuildLevelBoardScene fills them
  // before a builder dereferences them. The buttons are bound to the components and not to this
  // struct, which is a local there.
  UI* ui = nullptr;
  LevelUI* levels = nullptr;
  LevelLocking* locks = nullptr;
  levelSelection* selection = nullptr;
  SoundManager* sound = nullptr;
};

// Every press on the board clicks.
Button& Clicking(Button& button, const Board& b) {
  button.onClick.Bind(*b.sound, &SoundManager::ButtonClickSound);
  return button;
}

// Stars kept and levels open in a pack, for its card.
std::string Progress(const PrefStore& prefs, const Pack& pack) {
  int stars = 0;
  for (int k = 0; k < pack.levels; ++k) {
    // Only 1 to 3 is a valid star count; another stored value adds nothing, so the sum cannot pass
    // pack.levels * 3.
    const int v = prefs.GetInt(StarsKey(pack.mode, k));
    if (v >= 1 && v <= 3) stars += v;
  }
  const int pointer =
      prefs.GetInt(pack.mode == 1 ? pref_keys::kPack1Pointer : pref_keys::kPack2Pointer);
  // The pointer is the zero-based index of the furthest open level, so the count is one more: 0
  // means 1 open and 4 means 5. Clamping keeps the text within the pack: 99 in a pack of 15 gives
  // 15.
  const int open = std::clamp(pointer, 0, pack.levels - 1) + 1;
  return std::to_string(stars) + " / " + std::to_string(pack.levels * 3) + " stars    " +
         std::to_string(open) + " / " + std::to_string(pack.levels) + " open";
}

// The world behind the board: a car park with the chosen jeep and the
// chosen car on show.
void BuildBackdrop(Scene& scene, const Catalogue& catalogue, const PrefStore& prefs,
                   std::vector<SceneObject*>& jeepsOnShow) {
  AddLook(scene, kSky);
  SceneObject& world = scene.CreateObject("Backdrop");
  AddSun(world, "Sun", {0, 30, 0}, Quat::Euler(50, -30, 0)).color = {1, 0.96f, 0.9f, 1};
  AddFloor(world, "Ground", {0, -0.5f, 0}, {80, 80},
           MakeMaterial("asphalt", {0.45f, 0.45f, 0.47f, 1}), "asphalt");
  MaterialRef paint = MakeMaterial("bay line", {0.95f, 0.95f, 0.9f, 1});
  // Two bays 5.5 wide, reaching 2.75 to either side of the vehicles at x = -5 and x = 5.
  for (float x : {-7.75f, -2.25f, 2.25f, 7.75f}) {
    SceneObject& line = AddPart(world, "Bay line", {x, 0.02f, 9});
    AddMesh(line, MeshShape::Box, {0.15f, 0.01f, 6}, paint).castShadow = false;
  }
  SceneObject& vehicles = AddPart(world, "Vehicles");
  const int chosen = prefs.GetInt(pref_keys::kChosenJeep);
  const size_t jeepCount = catalogue.jeep.vehicles.size();
  // The whole jeep list is built on the same spot with one jeep active, because the pick buttons
  // of the jeep panel swap them by switching objects on and off.
  for (size_t i = 0; i < jeepCount; ++i) {
    Prefab jeep =
        MakeVehiclePrefab(catalogue.jeep.vehicles[i],
                          {VehicleType::Car, static_cast<int>(i), VehicleMarkers::JeepSix});
    // Yaw 140 here and 220 for the car lie 40 degrees either side of 180, so the two vehicles
    // stand as mirror images.
    SceneObject& shown = AddShowVehicle(vehicles, jeep, kJeepOnShow, Quat::Yaw(140));
    // The jeep that will drive: the chosen one, or the first for a choice the
    // list lacks.
    const bool isChosen = chosen >= 0 && static_cast<size_t>(chosen) < jeepCount
                              ? static_cast<size_t>(chosen) == i
                              : i == 0;
    shown.SetActive(isChosen);
    // Pushed in catalogue order, so the index here is also the jeep's index; BuildLevelPanel
    // relies on that to pair pick buttons with jeeps.
    jeepsOnShow.push_back(&shown);
  }
  const auto& cars = catalogue.car.vehicles;
  if (cars.empty()) return;
  // Only one car is built, since this board offers no way to change it. A stored index outside the
  // list falls back to the first car, and an empty list has returned above.
  int car = prefs.GetInt(pref_keys::kCarId);
  if (car < 0 || car >= static_cast<int>(cars.size())) car = 0;
  AddShowVehicle(vehicles,
                 MakeVehiclePrefab(cars[static_cast<size_t>(car)],
                                   {VehicleType::Car, car, VehicleMarkers::Ends}),
                 kCarOnShow, Quat::Yaw(220));
}

// A star group: its first three children are the gold stars, hidden.
SceneObject& AddStarGroup(SceneObject& parent, Vec2 centre, float size) {
  // Three stars at a step of 1.05 span 3.1 times `size`, which fits the group's width of 3.2.
  SceneObject& group = AddWidget(parent, "Stars", {0.5f, 0.5f}, centre, {size * 3.2f, size});
  for (int i = 0; i < 3; ++i) {
    SceneObject& star = AddWidget(group, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                  {(i - 1) * size * 1.05f, 0}, {size, size});
    star.AddComponent<Image>().sprite = MakeSprite("star", "star", {1, 0.8f, 0.15f, 1});
    star.SetActive(false);
  }
  return group;
}

// One level's button with its number, star group and lock; returns the cell.
SceneObject& AddLevelCell(SceneObject& grid, const Pack& pack, int k, Vec2 centre, float size,
                          const std::string& note, const Board& b, LevelUI& levelUI,
                          LevelLocking& locking) {
  // The cell only holds the button and its lock as siblings. `k` counts from 0 in names, lists and
  // handlers; the text on the button shows k + 1.
  SceneObject& cell =
      AddWidget(grid, "Level " + std::to_string(k), {0.5f, 0.5f}, centre, {size, size});
  Button& button = AddMenuButton(cell, "Button", {0.5f, 0.5f}, {0, 0}, {size, size},
                                 std::to_string(k + 1), kLevelColour);
  Label& number = *button.Object().FindChild("Text")->GetComponent<Label>();
  number.color = Color::White();
  number.fontSize = size * 0.36f;
  // Lifted above the middle to leave the lower part of the button to the stars.
  number.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, size * 0.12f},
                                                {size, size * 0.5f});
  // Dim slots under the stars show what is still to win.
  SceneObject& slots = AddWidget(button.Object(), "Slots", {0.5f, 0.5f}, {0, -size * 0.24f},
                                 {size * 0.2f * 3.2f, size * 0.2f});
  for (int i = 0; i < 3; ++i)
    AddWidget(slots, "Slot" + std::to_string(i + 1), {0.5f, 0.5f},
              {(i - 1) * size * 0.2f * 1.05f, 0}, {size * 0.2f, size * 0.2f})
        .AddComponent<Image>()
        .sprite = MakeSprite("star slot", "star", {1, 1, 1, 0.2f});
  // Same place, size and spacing as the dim slots, so a gold star exactly covers its slot. The
  // group is added after the slots to lie over them, and is stored in level order, which makes its
  // list index equal to `k`.
  SceneObject& stars = AddStarGroup(button.Object(), {0, -size * 0.24f}, size * 0.2f);
  (pack.mode == 1 ? levelUI.Level1Stars : levelUI.Level2Stars).push_back(stars);
  if (!note.empty()) {
    Label& line = AddLabel(button.Object(), "Note", {0.5f, 1}, {0, -size * 0.13f}, note);
    line.Object().GetComponent<UiRect>()->Place({0.5f, 1}, {0, -size * 0.13f}, {size, size * 0.2f});
    line.fontSize = size * 0.15f;
    line.color = {0.75f, 0.85f, 1, 1};
  }
  // Choosing the level is bound ahead of loading it; swapped, the load would come before the
  // choice.
  button.onClick.Bind(*b.ui, &UI::setLevel, k);
  button.onClick.Bind(*b.ui, &UI::LoadLevel);
  Clicking(button, b);

  // Over the button, not in it: a press on a lock never reaches the level.
  // The number still reads through it; a small lock sits in the corner.
  SceneObject& lock =
      AddPanel(cell, "Lock", {0.5f, 0.5f}, {0, 0}, {size, size}, {0.04f, 0.05f, 0.08f, 0.5f});
  // Measured from the top right corner: the centre is 0.17 of the size inwards and half the icon
  // is 0.13, which leaves a margin of 0.04, or about 5 units on a button of 118.
  AddWidget(lock, "Icon", {1, 1}, {-size * 0.17f, -size * 0.17f}, {size * 0.26f, size * 0.26f})
      .AddComponent<Image>()
      .sprite = MakeSprite("lock", "lock", {0.85f, 0.85f, 0.9f, 1});
  (pack.mode == 1 ? locking.Locks1 : locking.Locks2).push_back(lock);
  return cell;
}

// Filled in as the screens are built: `loading` first, then `packs`, then the panels. Later
// builders bind the earlier entries, so a builder called too early would bind a null pointer.
struct Screens {
  SceneObject* packs = nullptr;
  SceneObject* panel[2] = {nullptr, nullptr};
  SceneObject* loading = nullptr;
};

void BuildPackScreen(SceneObject& canvas, const Board& b, const PrefStore& prefs, Screens& s) {
  SceneObject& packs = AddWidget(canvas, "Packs", {0.5f, 0.5f}, {0, 0}, {0, 0});
  packs.GetComponent<UiRect>()->Stretch();
  s.packs = &packs;
  Label& title = AddLabel(packs, "Title", {0, 1}, {330, -60}, "LEVEL PACKS");
  title.Object().GetComponent<UiRect>()->Place({0, 1}, {330, -60}, {560, 80});
  title.fontSize = 60;
  Label& hint = AddLabel(packs, "Hint", {0, 1}, {330, -112}, "Choose a pack, then Next");
  hint.Object().GetComponent<UiRect>()->Place({0, 1}, {330, -112}, {560, 40});
  hint.fontSize = 26;
  hint.color = {1, 0.9f, 0.6f, 1};

  // Kept until both cards exist, because each card has to switch the other card's mark as well as
  // its own.
  SceneObject* marks[2] = {nullptr, nullptr};
  for (int p = 0; p < 2; ++p) {
    // A card is 440 x 250 and its mark 456 x 266 at the same centre, so 8 units of the mark show
    // all round. At 235 either side of the middle the marks stay 14 apart.
    const Pack& pack = kPacks[p];
    // Below the jeep on show, which stands in the top left.
    const Vec2 centre{p == 0 ? -235.0f : 235.0f, -92};
    // The frame that marks the chosen pack sits behind its card.
    SceneObject& mark = AddPanel(packs, (std::string(pack.name) + "Mark").c_str(), {0.5f, 0.5f},
                                 centre, {456, 266}, kMarkColour);
    mark.SetActive(false);
    marks[p] = &mark;
    Button& card = AddMenuButton(packs, pack.name, {0.5f, 0.5f}, centre, {440, 250}, "",
                                 {0.08f, 0.1f, 0.16f, 1});
    SceneObject& o = card.Object();
    SceneObject& band = AddPanel(o, "Band", {0.5f, 1}, {0, -46}, {420, 76}, pack.colour);
    AddLabel(band, "Name", {0.5f, 0.5f}, {0, 0}, pack.title).fontSize = 38;
    band.FindChild("Name")->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {410, 70});
    Label& what = AddLabel(o, "What", {0.5f, 0.5f}, {0, 4}, pack.subtitle);
    what.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 4}, {420, 44});
    what.fontSize = 26;
    SceneObject& icon = AddWidget(o, "Icon", {0.5f, 0.5f}, {-160, -62}, {60, 60});
    icon.AddComponent<Image>().sprite = MakeSprite("star", "star", {1, 0.8f, 0.15f, 1});
    Label& progress = AddLabel(o, "Progress", {0.5f, 0.5f}, {35, -62}, Progress(prefs, pack));
    progress.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {35, -62}, {330, 44});
    progress.fontSize = 26;
    progress.align = TextAlign::Left;
    card.onClick.Bind(*b.ui, &UI::setMode, pack.mode);
    Clicking(card, b);
  }
  // The two marks work as a pair: a press on card p shows its own mark and hides marks[1 - p], so
  // at most one is lit. None is lit until the first press.
  for (int p = 0; p < 2; ++p) {
    Button& card = *packs.FindChild(kPacks[p].name)->GetComponent<Button>();
    card.onClick.Bind(*b.ui, &UI::SetTrue, marks[p]);
    card.onClick.Bind(*b.ui, &UI::SetFalse, marks[1 - p]);
  }

  Button& next = AddMenuButton(packs, "Next", {1, 0}, {-150, 70}, {220, 76}, "Next");
  next.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Enter});
  // Hides the pack screen, then has the board open a level panel, fill in its stars and check its
  // locks. This happens on the press and not while building, because the pack is not chosen before
  // then.
  next.onClick.Bind(*b.ui, &UI::SetFalse, &packs);
  next.onClick.Bind(*b.levels, &LevelUI::LevelLoadUI);
  next.onClick.Bind(*b.levels, &LevelUI::loadStars);
  next.onClick.Bind(*b.locks, &LevelLocking::CheckLock);
  Clicking(next, b);
  // Hidden at the start, when no pack is chosen, and handed to the UI as nextButton; no binding
  // made here shows it.
  next.Object().SetActive(false);
  b.ui->nextButton = next.Object();

  Button& back = AddMenuButton(packs, "Back", {0, 0}, {150, 70}, {220, 76}, "Back", kQuietColour);
  // The level panels bind Escape to their own Back as well, so only one of these screens may be
  // active at a time.
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  // The loading panel is bound ahead of the scene change, so that it is up before the menu is
  // asked for.
  back.onClick.Bind(*b.ui, &UI::SetTrue, s.loading);
  back.onClick.Bind(*b.selection, &levelSelection::menu);
  Clicking(back, b);

  // Straight into the newest open jeep level, with the jeep already chosen.
  const int newest = std::clamp(prefs.GetInt(pref_keys::kPack1Pointer), 0, kPackOneLevels - 1);
  Button& resume =
      AddMenuButton(packs, "Continue", {0.5f, 0}, {0, 70}, {420, 76},
                    "Continue  Jeep level " + std::to_string(newest + 1), {0.2f, 0.65f, 0.35f, 1});
  // This button skips the cards and the level panel, so it has to set the mode and the level
  // itself. `newest` counts from 0: a pointer of 4 reads "Jeep level 5" and passes 4 on.
  resume.onClick.Bind(*b.ui, &UI::setMode, 1);
  resume.onClick.Bind(*b.ui, &UI::setLevel, newest);
  resume.onClick.Bind(*b.ui, &UI::SetTrue, s.loading);
  resume.onClick.Bind(*b.selection, &levelSelection::setLevel, newest);
  Clicking(resume, b);
}

void BuildLevelPanel(SceneObject& canvas, const Pack& pack, const Board& b, const GameContent& c,
                     const PrefStore& prefs, const std::vector<SceneObject*>& jeepsOnShow,
                     Screens& s) {
  const bool jeeps = pack.mode == 1;
  SceneObject& panel = AddWidget(canvas, jeeps ? "LevelSelection1" : "LevelSelection2",
                                 {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.GetComponent<UiRect>()->Stretch();
  // Stays hidden until the board opens it; LevelUI is given the panel next, under the name that
  // goes with the pack.
  panel.SetActive(false);
  s.panel[pack.mode - 1] = &panel;
  (jeeps ? b.levels->LevelSelection1 : b.levels->LevelSelection2) = panel;

  SceneObject& band = AddPanel(panel, "Band", {0, 1}, {330, -56}, {560, 80}, pack.colour);
  AddLabel(band, "Name", {0.5f, 0.5f}, {0, 0}, pack.title).fontSize = 40;
  band.FindChild("Name")->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {540, 70});

  // The level grid, on the right half.
  const int columns = 5;
  // Rounds up, so a last row that is only partly filled still gets its space: 15 levels give 3
  // rows and 20 give 4.
  const int rows = (pack.levels + columns - 1) / columns;
  const float size = jeeps ? 118 : 104, step = size + 14;
  // Pack 1's grid hangs from the right edge and pack 2's from the left, each on the side away from
  // its vehicle. The size follows the rows: 690 x 426 for pack 1 and 620 x 502 for pack 2.
  SceneObject& grid =
      AddPanel(panel, "Levels", {jeeps ? 1.0f : 0.0f, 0.5f}, {jeeps ? -370.0f : 370.0f, -8},
               {columns * step + 30, rows * step + 30}, {0.05f, 0.06f, 0.1f, 1});
  for (int k = 0; k < pack.levels; ++k) {
    const int col = k % columns, row = k / columns;
    // Measured from the middle of the grid, with y upwards, so level 0 is top left. In pack 1,
    // with a step of 132, k = 0 lands at (-264, 132) and k = 7, column 2 of row 1, at (0, 0).
    const Vec2 at{(col - (columns - 1) * 0.5f) * step, ((rows - 1) * 0.5f - row) * step};
    // Minutes are noted only for pack 2, and a level beyond the end of the time list simply goes
    // without a note.
    std::string note;
    if (!jeeps && static_cast<size_t>(k) < c.Catalog().pack2.LevelTime.size())
      note = std::to_string(c.Catalog().pack2.LevelTime[static_cast<size_t>(k)]) + " min";
    AddLevelCell(grid, pack, k, at, size, note, b, *b.levels, *b.locks);
  }

  // The left side: the vehicle that drives.
  // Below the vehicle on show: the jeep on the left, the car on the right.
  SceneObject& side = AddPanel(panel, "Vehicle", {jeeps ? 0.0f : 1.0f, 0},
                               {jeeps ? 200.0f : -200.0f, jeeps ? 262.0f : 200.0f},
                               {340, jeeps ? 284.0f : 150.0f}, {0.05f, 0.06f, 0.1f, 0.82f});
  if (jeeps) {
    AddLabel(side, "Title", {0.5f, 1}, {0, -28}, "Your jeep").fontSize = 28;
    const auto& list = c.Catalog().jeep.vehicles;
    const int chosen = prefs.GetInt(pref_keys::kChosenJeep);
    std::vector<SceneObject*> marks;
    std::vector<Button*> buttons;
    for (size_t i = 0; i < list.size(); ++i) {
      // Rows are 44 apart, as tall as a mark, with the first centred at 64 after the shift by 20.
      // The panel reaches down to -142, so five rows fit: the fifth ends at -134.
      const float y = 84 - static_cast<float>(i) * 44;
      SceneObject& mark = AddPanel(side, ("Mark" + std::to_string(i)).c_str(), {0.5f, 0.5f},
                                   {0, y - 20}, {304, 44}, kMarkColour);
      // The same rule as in BuildBackdrop, including the fallback to the first jeep. If the two
      // differed, the marked name and the jeep on show would disagree.
      const bool isChosen = chosen >= 0 && static_cast<size_t>(chosen) < list.size()
                                ? static_cast<size_t>(chosen) == i
                                : i == 0;
      mark.SetActive(isChosen);
      marks.push_back(&mark);
      Button& pick = AddMenuButton(side, ("Jeep" + std::to_string(i)).c_str(), {0.5f, 0.5f},
                                   {0, y - 20}, {292, 36}, list[i].name, {0.2f, 0.24f, 0.33f, 1});
      Label& name = *pick.Object().FindChild("Text")->GetComponent<Label>();
      name.color = Color::White();
      name.fontSize = 24;
      buttons.push_back(&pick);
    }
    // A second pass, because each button switches the full set of marks and jeeps: its own on and
    // the others off. That keeps exactly one lit after a press, whichever was lit before.
    for (size_t i = 0; i < buttons.size(); ++i) {
      Button& pick = *buttons[i];
      pick.onClick.Bind(*b.ui, &UI::setJeep, static_cast<int>(i));
      for (size_t j = 0; j < marks.size(); ++j) {
        pick.onClick.Bind(*b.ui, i == j ? &UI::SetTrue : &UI::SetFalse, marks[j]);
        if (j < jeepsOnShow.size())
          pick.onClick.Bind(*b.ui, i == j ? &UI::SetTrue : &UI::SetFalse, jeepsOnShow[j]);
      }
      Clicking(pick, b);
    }
  } else {
    const auto& cars = c.Catalog().car.vehicles;
    int car = prefs.GetInt(pref_keys::kCarId);
    // The same fallback as in BuildBackdrop, so the name fits the car on show. With an empty list
    // `car` is 0 as well, which is why the name below tests for an empty list before indexing.
    if (car < 0 || car >= static_cast<int>(cars.size())) car = 0;
    AddLabel(side, "Title", {0.5f, 1}, {0, -32}, "Your car").fontSize = 30;
    Label& name = AddLabel(side, "Name", {0.5f, 0.5f}, {0, -6},
                           cars.empty() ? "" : cars[static_cast<size_t>(car)].name);
    name.color = kMarkColour;
    Label& where = AddLabel(side, "Where", {0.5f, 0}, {0, 26}, "Change it in Car Parking");
    where.fontSize = 22;
  }

  Button& back = AddMenuButton(panel, "Back", {0, 0}, {150, 70}, {220, 76}, "Back", kQuietColour);
  back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  back.onClick.Bind(*b.ui, &UI::SetFalse, &panel);
  // The pointer is taken while building, so BuildPackScreen must have set s.packs already.
  back.onClick.Bind(*b.ui, &UI::SetTrue, s.packs);
  Clicking(back, b);
  const Vec2 hintAt{jeeps ? -370.0f : -200.0f, jeeps ? 70.0f : 90.0f};
  // Pack 2 opens up to the level after the one last won, even an earlier one.
  Label& hint = AddLabel(panel, "Hint", {1, 0}, hintAt,
                         jeeps ? "Tap an open level to play it"
                               : "A win opens the level after it, counted from the last level won");
  hint.Object().GetComponent<UiRect>()->Place({1, 0}, hintAt, {jeeps ? 600.0f : 380.0f, 40});
  hint.fontSize = 26;
  hint.color = {1, 0.9f, 0.6f, 1};
}

}  // namespace

void BuildLevelBoardScene(Scene& scene, const GameContent& content) {
  const PrefStore& prefs = scene.GetServices().prefs;

  // Tilted 32 degrees down from a height of 4.5, the view's centre meets the ground near z = 6.2.
  // The vehicles at z = 9 therefore appear above the middle, which leaves the lower part to the
  // cards.
  AddSceneCamera(scene, "BoardCamera", {0, 4.5f, -1}, Quat::Euler(32, 0, 0), kSky);
  Board b;
  b.sound = &AddSoundManager(scene);
  std::vector<SceneObject*> jeepsOnShow;
  BuildBackdrop(scene, content.Catalog(), prefs, jeepsOnShow);

  SceneObject& board = scene.CreateObject("LevelBoard");
  b.ui = &board.AddComponent<UI>();
  b.levels = &board.AddComponent<LevelUI>();
  b.locks = &board.AddComponent<LevelLocking>();
  b.selection = &board.AddComponent<levelSelection>();

  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  Label& coins = AddCoinLabel(canvas, "Cash", {1, 1}, {-140, -50});
  // Written once here; nothing on this board updates the coins afterwards.
  coins.text = std::to_string(prefs.GetInt(pref_keys::kCash));

  Screens s;
  // Over everything, shown while a level or the menu loads.
  SceneObject& top = AddScreenCanvas(scene, "LoadingCanvas", 5);
  // Built before the pack screen, whose Back and Continue buttons bind this pointer to show the
  // panel.
  s.loading = &AddLoadingPanel(top);
  b.ui->LoadingScreen = s.loading;

  BuildPackScreen(canvas, b, prefs, s);
  // After the pack screen, since each panel's Back leads there. Both panels share the one list of
  // jeeps on show, but only the jeep panel uses it.
  for (const Pack& pack : kPacks) BuildLevelPanel(canvas, pack, b, content, prefs, jeepsOnShow, s);
}

}  // namespace ts
