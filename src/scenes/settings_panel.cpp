#include "scenes/settings_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "front_end/controls_card.h"
#include "front_end/settings_menu.h"
#include "garage/screen_placement.h"
#include "platform/input/key_binding.h"
#include "platform/ui/image.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"

namespace ts {

namespace {

// The settings' sheets, laid out twice from one set of numbers: wide, and
// upright for a level played upright, whose screen may be a phone's held
// upright (about 650 reference pixels across). Rows and buttons keep their
// heights either way; only their places along the sheet and a few widths change.
struct SheetLayout {
  float width;                     // of every sheet
  float nameX, nameWidth;          // a row's name, from the sheet's left
  float valueX;                    // a row's value, its buttons either side
  float bottomPitch, bottomWidth;  // the settings' three buttons along the bottom
  float schemePitch, schemeWidth;  // the three schemes' tiles
};
constexpr SheetLayout kWide{780, -170, 340, 190, 250, 220, 230, 210};
constexpr SheetLayout kUpright{640, -145, 330, 170, 210, 200, 210, 200};

struct Box {
  Vec2 centre, size;
};

// A sheet being built: its panel, and the scene's upright places if it has any.
struct Sheet {
  SceneObject* panel = nullptr;
  ScreenPlacement* upright = nullptr;

  // Places `o` where `where` puts it in the wide layout, and keeps where it
  // goes upright for the scene's upright layout.
  template <class Where>
  void Put(SceneObject& o, Vec2 anchor, Where where) const {
    UiRect& rect = *o.GetComponent<UiRect>();
    const Box wide = where(kWide);
    rect.Place(anchor, wide.centre, wide.size);
    if (!upright) return;
    const Box up = where(kUpright);
    upright->places.push_back({rect, anchor, up.centre, up.size});
  }
};

// A setting's name on the left of its row.
void AddRowName(const Sheet& sheet, const char* name, float y, const char* text) {
  Label& label = AddLabel(*sheet.panel, name, {0.5f, 0.5f}, {kWide.nameX, y}, text);
  sheet.Put(label.Object(), {0.5f, 0.5f}, [y](const SheetLayout& l) {
    return Box{{l.nameX, y}, {l.nameWidth, 56}};
  });
  label.align = TextAlign::Left;
  label.fontSize = 30;
  label.oneLine = true;
}

// A button of a sheet, placed in both layouts.
template <class Where>
Button& AddSheetButton(const Sheet& sheet, const std::string& name, Vec2 anchor, Where where,
                       const char* text, Color colour = kButtonColour) {
  const Box wide = where(kWide);
  Button& b =
      AddMenuButton(*sheet.panel, name.c_str(), anchor, wide.centre, wide.size, text, colour);
  sheet.Put(b.Object(), anchor, where);
  return b;
}

// A button at a row's value, `dx` from it.
auto AtValue(float dx, float y, Vec2 size) {
  return [=](const SheetLayout& l) { return Box{{l.valueX + dx, y}, size}; };
}

// An on/off row: the button shows the state and flips it.
Label& AddSwitchRow(const Sheet& sheet, SettingsMenu& menu, const char* name, float y,
                    const char* text, void (SettingsMenu::*flip)()) {
  AddRowName(sheet, name, y, text);
  Button& b = AddSheetButton(sheet, std::string(name) + "Switch", {0.5f, 0.5f},
                             AtValue(0, y, {200, 58}), "On");
  b.onClick.Bind(menu, flip);
  return *b.Object().FindChild("Text")->GetComponent<Label>();
}

// A stepped row: minus, the value, plus.
Label& AddStepRow(const Sheet& sheet, SettingsMenu& menu, const char* name, float y,
                  const char* text, void (SettingsMenu::*change)(int)) {
  AddRowName(sheet, name, y, text);
  const std::string base(name);
  AddSheetButton(sheet, base + "Down", {0.5f, 0.5f}, AtValue(-100, y, {58, 58}), "-")
      .onClick.Bind(menu, change, -1);
  AddSheetButton(sheet, base + "Up", {0.5f, 0.5f}, AtValue(100, y, {58, 58}), "+")
      .onClick.Bind(menu, change, 1);
  Label& value =
      AddLabel(*sheet.panel, (base + "Value").c_str(), {0.5f, 0.5f}, {kWide.valueX, y}, "");
  sheet.Put(value.Object(), {0.5f, 0.5f}, AtValue(0, y, {130, 56}));
  return value;
}

// A window over the screen: dimmed behind, a panel with a title.
SceneObject& AddSheet(SceneObject& canvas, const char* name, const char* title, Vec2 size,
                      SceneObject*& panel) {
  Dialog sheet = AddDialog(canvas, name, size, {0, 0, 0, 0.5f}, {0.08f, 0.1f, 0.16f, 1});
  // The caller's pointer is overwritten by each sheet, so all widgets of one sheet must be added
  // before the next AddSheet call.
  panel = sheet.panel;
  Label& heading = AddLabel(*panel, "Title", {0.5f, 1}, {0, -50}, title);
  heading.fontSize = 44;
  AddWidget(*panel, "Underline", {0.5f, 1}, {0, -88}, {160, 5}).AddComponent<Image>().sprite =
      MakeSprite("underline", "rect", kButtonColour);
  return *sheet.dialog;
}

// A settings' sheet `height` high, as wide as each layout wants.
SceneObject& AddSettingsSheet(SceneObject& canvas, const char* name, const char* title,
                              float height, Sheet& sheet) {
  SceneObject& dialog = AddSheet(canvas, name, title, {kWide.width, height}, sheet.panel);
  sheet.Put(*sheet.panel, {0.5f, 0.5f}, [height](const SheetLayout& l) {
    return Box{{0, 0}, {l.width, height}};
  });
  return dialog;
}

// What drives, a column of lines for each way of driving.
struct DrivingColumn {
  const char* name;
  std::vector<const char*> lines;
};

const std::vector<DrivingColumn>& DrivingColumns() {
  static const std::vector<DrivingColumn> columns = {
      {"Keyboard",
       {"Up or W: accelerate", "Down, S or Space: brake", "Left Right or A D: steer",
        "R: gear, drive or reverse", "H: hand brake", "C: camera", "Esc: pause",
        "J L: tilt, in the tilt scheme"}},
      {"Controller",
       {"Left stick or pad: steer", "A or right trigger: accelerate", "B or left trigger: brake",
        "Y: gear", "X: hand brake", "Back: camera", "Start: pause"}},
      {"Touch",
       {"Right pedal: accelerate", "Left pedal: brake", "D / R button: gear",
        "Wheel, arrows or tilt: steer", "Arrow at the top left: how you steer",
        "Drag the road: look around"}},
  };
  return columns;
}

// One column of the card: its heading, then its lines `pitch` apart.
void AddDrivingColumn(SceneObject& panel, const DrivingColumn& c, Vec2 centre, float width,
                      float pitch) {
  const float height = 64 + pitch * static_cast<float>(c.lines.size());
  SceneObject& column =
      AddWidget(panel, c.name, {0.5f, 1}, centre - Vec2{0, height / 2}, {width, height});
  AddText(column, "Heading", {0.5f, 1}, {0, -20}, {width, 44}, c.name, 30).color = {1, 0.82f, 0.4f,
                                                                                    1};
  float y = -52 - pitch / 2;
  int i = 0;
  for (const char* line : c.lines) {
    Label& text = AddText(column, ("Line" + std::to_string(i++)).c_str(), {0.5f, 1}, {0, y},
                          {width, std::min(36.0f, pitch)}, line, 21);
    text.oneLine = true;
    y -= pitch;
  }
}

// The card of what drives: the keyboard, a game controller and touch, and a
// button that closes it. Side by side on a wide screen; one under the other
// on an upright one, narrow enough for a phone held upright.
ControlsCard& AddControlsCard(SceneObject& canvas) {
  // On a part that is always there, so it starts with the scene; the sheets
  // open hidden.
  auto& card = AddPart(canvas, "HowToDrive").AddComponent<ControlsCard>();
  SceneObject* panel = nullptr;
  card.card = AddSheet(canvas, "ControlsCard", "How to drive", {1060, 620}, panel);
  float x = -340;
  for (const DrivingColumn& c : DrivingColumns()) {
    AddDrivingColumn(*panel, c, {x, -110}, 330, 44);
    x += 340;
  }
  Button& done = AddMenuButton(*panel, "Close", {0.5f, 0}, {0, 56}, {240, 70}, "Got it");
  done.onClick.Bind(card, &ControlsCard::Close);
  done.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Enter});

  card.uprightCard = AddSheet(canvas, "ControlsCardUpright", "How to drive", {620, 1080}, panel);
  constexpr float kUprightPitch = 30;
  float y = -115;
  for (const DrivingColumn& c : DrivingColumns()) {
    AddDrivingColumn(*panel, c, {0, y}, 580, kUprightPitch);
    y -= 64 + kUprightPitch * static_cast<float>(c.lines.size()) + 10;
  }
  Button& uprightDone = AddMenuButton(*panel, "Close", {0.5f, 0}, {0, 56}, {240, 70}, "Got it");
  uprightDone.onClick.Bind(card, &ControlsCard::Close);
  uprightDone.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Enter});
  return card;
}

}  // namespace

SettingsMenu& BuildSettingsPanel(SceneObject& canvas, const SettingsPanelOptions& options) {
  auto& menu = AddPart(canvas, "SettingsMenu").AddComponent<SettingsMenu>();
  menu.settings = options.settings;
  menu.ambientSound = options.ambientSound;
  menu.sea = options.sea;
  menu.openedFrom = options.openedFrom;

  Sheet sheet;
  sheet.upright = options.upright;
  // Low enough for a wide phone held sideways, whose screen shows about 650
  // reference pixels top to bottom: the rows close up, their buttons as big.
  menu.settingsPanel = AddSettingsSheet(canvas, "SettingsPanel", "Settings", 600, sheet);
  // One row a setting, top down; the sea only where there is one to switch.
  const float row = 64;
  float y = options.sea ? 175 : 175 - row / 2;
  menu.ambientText =
      AddSwitchRow(sheet, menu, "Ambient", y, "Ambient sound", &SettingsMenu::SwitchAmbientSound);
  if (options.sea)
    menu.seaText = AddSwitchRow(sheet, menu, "Sea", y -= row, "Sea", &SettingsMenu::SwitchSea);
  menu.soundText =
      AddStepRow(sheet, menu, "Sound", y -= row, "Sound volume", &SettingsMenu::ChangeSoundVolume);
  menu.musicText =
      AddStepRow(sheet, menu, "Music", y -= row, "Music volume", &SettingsMenu::ChangeMusicVolume);
  menu.vibrationText =
      AddSwitchRow(sheet, menu, "Vibration", y -= row, "Vibration", &SettingsMenu::SwitchVibration);
  menu.graphicsText =
      AddStepRow(sheet, menu, "Graphics", y -= row, "Graphics", &SettingsMenu::ChangeGraphics);
  AddSheetButton(sheet, "GraphicsAuto", {0.5f, 0.5f}, AtValue(-215, y, {110, 58}), "Auto")
      .onClick.Bind(menu, &SettingsMenu::AutomaticGraphics);
  // Along the bottom: the other sheets, and back.
  auto bottom = [](float side) {
    return [side](const SheetLayout& l) {
      return Box{{side * l.bottomPitch, 60}, {l.bottomWidth, 70}};
    };
  };
  AddSheetButton(sheet, "Controls", {0.5f, 0}, bottom(-1), "Controls")
      .onClick.Bind(menu, &SettingsMenu::OpenControls);
  AddSheetButton(sheet, "Aids", {0.5f, 0}, bottom(0), "Parking aids")
      .onClick.Bind(menu, &SettingsMenu::OpenAids);
  Button& back = AddSheetButton(sheet, "Back", {0.5f, 0}, bottom(1), "Back");
  back.onClick.Bind(menu, &SettingsMenu::CloseSettings);
  // Over a paused level Escape leaves the settings; in the menu it already asks to quit.
  if (options.openedFrom)
    back.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});

  menu.controlPanel = AddSettingsSheet(canvas, "ControlSelection", "Controls", 560, sheet);
  // Lit in the settings' own colours: the stored scheme bright, the others dim.
  const char* schemes[SettingsMenu::kSchemes][2] = {
      {"Arrows", "Arrows"}, {"Wheel", "Wheel"}, {"Tilt", "Tilt"}};
  for (int i = 0; i < SettingsMenu::kSchemes; ++i) {
    const float side = static_cast<float>(i - 1);
    auto tile = [side](const SheetLayout& l) {
      return Box{{side * l.schemePitch, 110}, {l.schemeWidth, 110}};
    };
    Button& b =
        AddSheetButton(sheet, schemes[i][0], {0.5f, 0.5f}, tile, schemes[i][1], Color::White());
    b.onClick.Bind(menu, &SettingsMenu::ChooseScheme, i);
    menu.schemeImages[i] = b.Object().GetComponent<Image>();
  }
  menu.sensitivityText = AddStepRow(sheet, menu, "Sensitivity", -10, "Steering sensitivity",
                                    &SettingsMenu::ChangeSensitivity);
  SceneObject& controlsPanel = *sheet.panel;
  if (options.calibration)
    AddMenuButton(controlsPanel, "Calibrate", {0.5f, 0.5f}, {0, -95}, {300, 64}, "Calibrate tilt")
        .onClick.Bind(menu, &SettingsMenu::Calibrate);
  Button& keys =
      AddMenuButton(controlsPanel, "HowToDrive", {0.5f, 0}, {-150, 60}, {240, 70}, "Keys");
  Button& controlsBack =
      AddMenuButton(controlsPanel, "Back", {0.5f, 0}, {150, 60}, {240, 70}, "Back");
  controlsBack.onClick.Bind(menu, &SettingsMenu::CloseControls);
  if (options.openedFrom)
    controlsBack.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});

  // Drawn over the Controls sheet it is opened from.
  ControlsCard& card = AddControlsCard(canvas);
  card.firstLevel = options.firstLevelCard;
  keys.onClick.Bind(card, &ControlsCard::Open);

  // Each aid steps through first levels, always and off.
  menu.aidsPanel = AddSettingsSheet(canvas, "ParkingAids", "Parking aids", 600, sheet);
  const char* aidRows[ParkingAidSettings::kAids][2] = {
      {"GuideLines", "Guide lines"}, {"Beeps", "Proximity beeps"}, {"ParkedCue", "Parked cue"}};
  for (int i = 0; i < ParkingAidSettings::kAids; ++i) {
    const float rowY = 150 - 85.0f * static_cast<float>(i);
    AddRowName(sheet, aidRows[i][0], rowY, aidRows[i][1]);
    Button& b = AddSheetButton(sheet, std::string(aidRows[i][0]) + "Switch", {0.5f, 0.5f},
                               AtValue(0, rowY, {240, 58}), "");
    b.onClick.Bind(menu, &SettingsMenu::ChangeAid, i);
    menu.aidTexts[i] = b.Object().FindChild("Text")->GetComponent<Label>();
  }
  // The ghost of the level's best run, driving beside the player.
  const float ghostY = 150 - 85.0f * ParkingAidSettings::kAids;
  AddRowName(sheet, "Ghost", ghostY, "Ghost of best run");
  Button& ghost =
      AddSheetButton(sheet, "GhostSwitch", {0.5f, 0.5f}, AtValue(0, ghostY, {240, 58}), "");
  ghost.onClick.Bind(menu, &SettingsMenu::SwitchGhost);
  menu.ghostText = ghost.Object().FindChild("Text")->GetComponent<Label>();
  Button& aidsBack = AddMenuButton(*sheet.panel, "Back", {0.5f, 0}, {0, 60}, {240, 70}, "Back");
  aidsBack.onClick.Bind(menu, &SettingsMenu::CloseAids);
  if (options.openedFrom)
    aidsBack.Object().AddComponent<KeyBinding>(std::vector<enum Key>{Key::Escape});
  return menu;
}

SettingsMenu& AddLevelSettings(SceneObject& pausePanel, const LevelSceneParts& parts) {
  SettingsPanelOptions options;
  options.settings = parts.settings;
  options.ambientSound = parts.ambient;
  options.openedFrom = &pausePanel;
  options.calibration = true;
  options.firstLevelCard = true;
  options.upright = parts.upright;
  SettingsMenu& menu = BuildSettingsPanel(*parts.canvas, options);
  AddMenuButton(pausePanel, "Settings", {1, 1}, {-115, -55}, {150, 54}, "Settings", kQuietColour)
      .onClick.Bind(menu, &SettingsMenu::OpenSettings);
  return menu;
}

}  // namespace ts
