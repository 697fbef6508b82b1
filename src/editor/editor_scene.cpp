/*
 * Builds the level editor's scene in code and registers the scenes that go with it.
 * BuildEditorScene makes one LevelEditor, then the builders bind each button to one of its methods
 * and store in its fields the labels, buttons and panels it must reach later. Control therefore
 * runs from a button or key to the editor, and what it shows runs back through those fields. The
 * editor has to exist before any builder runs. RegisterEditorScenes makes a single session that
 * the four registered scenes share.
 */
#include "editor/editor_scene.h"

#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "editor/level_editor.h"
#include "editor/my_levels_scene.h"
#include "editor/player_level_scene.h"
#include "front_end/landscape_screen.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/input/key_binding.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/world_pointers.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_names.h"
#include "scenes/scene_parts.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr Color kSky{0.74f, 0.85f, 0.95f, 1};
constexpr Color kToolColour{0.28f, 0.32f, 0.4f, 1};
constexpr Color kBarColour{0.08f, 0.1f, 0.16f, 0.82f};
// A finger's reach: every control at least this tall and wide (40 CSS
// pixels on a phone held sideways), and no text smaller than kSmallText.
constexpr float kTouch = 76;
constexpr float kSmallText = 24;

// What the builders need to wire a button. It holds references only, so the scene, the editor and
// the sound manager must be there before it, and it may go once building is done.
struct Kit {
  Scene& scene;
  LevelEditor& editor;
  SoundManager& sound;
};

// A button of the editor that clicks, works `method` and answers `keys`.
template <class... Args>
Button& Tool(Kit& kit, SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
             const std::string& text, Color colour, std::vector<Key> keys,
             void (LevelEditor::*method)(Args...), Args... args) {
  Button& b = AddMenuButton(parent, name, anchor, centre, size, text, colour);
  // Kept on one line: a long word shrinks rather than breaks.
  b.Object().FindChild("Text")->GetComponent<Label>()->oneLine = true;
  Clicks(b, kit.sound);
  // The method's parameters and the extra arguments deduce the same Args, so their types must
  // match exactly: a method taking an int needs an int here, not an enum value. With no arguments
  // the method is bound alone.
  if constexpr (sizeof...(Args) == 0)
    b.onClick.Bind(kit.editor, method);
  else
    b.onClick.Bind(kit.editor, method, args...);
  if (!keys.empty()) b.Object().AddComponent<KeyBinding>(std::move(keys));
  return b;
}

// A button whose face is a label the editor keeps up to date.
Label& Setting(Kit& kit, SceneObject& parent, const char* name, float x, float width,
               void (LevelEditor::*method)()) {
  // `x` is the button's left edge, measured from the left end of the parent, while Tool wants a
  // centre: x 376 and width 300 give 526. The text starts empty and is the editor's to fill.
  Button& b = Tool(kit, parent, name, {0, 0.5f}, {x + width * 0.5f, 0}, {width, kTouch}, "",
                   kToolColour, {}, method);
  Label& text = *b.Object().FindChild("Text")->GetComponent<Label>();
  text.color = Color::White();
  text.oneLine = true;
  return text;
}

// A bar along the whole top (`edge` 1) or bottom (0) of the screen, however
// wide it is; its buttons stay where they are placed from its left end.
void Across(SceneObject& bar, float edge, float height) {
  // Replaces the placement the panel was made with, its width included. At the top the offsets run
  // from -height to 0, so the bar hangs down from the edge; at the bottom they run from 0 to
  // height, so it stands on it.
  UiRect& r = *bar.GetComponent<UiRect>();
  r.anchorMin = {0, edge};
  r.anchorMax = {1, edge};
  r.offsetMin = {0, edge > 0 ? -height : 0};
  r.offsetMax = {0, edge > 0 ? 0 : height};
}

void BuildWorld(Scene& scene, LevelEditor& editor) {
  SceneObject& world = scene.CreateObject("Environment");
  auto& look = world.AddComponent<RenderSettings>();
  look.sky = kSky;
  look.skyTop = {0.22f, 0.46f, 0.85f, 1};
  look.ambient = {0.55f, 0.57f, 0.62f, 1};
  look.fog = false;  // a view from above sees the ground far below
  Light& sun = AddSun(world, "Sun", {0, 30, 0}, Quat::Euler(60, 205, 0));
  sun.intensity = 0.9f;
  sun.color = {1, 0.96f, 0.88f, 1};
  // The floor is centred on the origin, so it runs 100 metres beyond the draft's reach on each
  // side and the view does not end at the last place an item can stand.
  const float ground = 2 * LevelDraft::kReach + 200;
  AddFloor(world, "Ground", {0, -0.5f, 0}, {ground, ground},
           MakeMaterial("grass", {0.33f, 0.52f, 0.22f, 1}), "grass");
  Camera& camera = AddSceneCamera(scene, "TopCamera", {0, 60, 0}, Quat::Euler(90, 0, 0), kSky);
  // Taken from TopView, as is the greatest height below, so that the camera and the view that
  // turns pixels into ground points go by the same figures. A change belongs there, not here.
  camera.fieldOfView = TopView::kFieldOfView;
  camera.nearPlane = 1;
  // The ground lies near height 0, so the far plane has to be further off than the highest view or
  // the ground would vanish when zoomed right out.
  camera.farPlane = TopView::kHighest + 100;
  editor.camera = camera;
  editor.stageRoot = scene.CreateObject("Stage");
  // The pointers that go down on the view, outside every button.
  auto& pointers = editor.Object().AddComponent<WorldPointers>();
  // Holds a handle instead of a reference, and tests it on each event, so a pointer event that
  // comes after the editor is gone does nothing.
  pointers.onPointer = [h = Handle<LevelEditor>(editor)](const WorldPointer& p) {
    if (h) h->OnPointer(p);
  };
}

// Along the top: the way out, the level's name and its settings.
void BuildTopBar(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& bar = AddPanel(tools, "Top", {0.5f, 1}, {0, -45}, {1280, 90}, kBarColour);
  Across(bar, 1, 90);
  float x = 8;
  // Hands out left edges from left to right with gaps of 6, and moves on at each call. It must be
  // called once per button and in the order they stand: the first edges are 8, 114 and 270. The
  // widths now add up to exactly 1280, the last button running from 1130 to 1280, so a wider one
  // pushes the row past that.
  auto next = [&](float width) {
    const float at = x;
    x += width + 6;
    return at;
  };
  Tool(kit, bar, "Menu", {0, 0.5f}, {next(100) + 50, 0}, {100, kTouch}, "Menu", kQuietColour,
       {Key::Escape}, &LevelEditor::ToMenu);
  Tool(kit, bar, "MyLevels", {0, 0.5f}, {next(150) + 75, 0}, {150, kTouch}, "My levels",
       kQuietColour, {}, &LevelEditor::ToMyLevels);
  Tool(kit, bar, "New", {0, 0.5f}, {next(100) + 50, 0}, {100, kTouch}, "New", kButtonColour, {},
       &LevelEditor::OpenNew);
  e.titleText = Setting(kit, bar, "Title", next(300), 300, &LevelEditor::EditTitle);
  e.familyText = Setting(kit, bar, "Family", next(120), 120, &LevelEditor::NextFamily);
  Label& clock = Setting(kit, bar, "Clock", next(160), 160, &LevelEditor::NextClock);
  e.clockText = clock;
  // The label is a child of its button, so the parent is the button itself. The editor gets both:
  // the label to change the words, the button to act on the whole control.
  e.clockButton = clock.Object().Parent();
  e.settingText = Setting(kit, bar, "Setting", next(150), 150, &LevelEditor::NextSetting);
  Label& way = Setting(kit, bar, "WayIn", next(150), 150, &LevelEditor::NextWayIn);
  e.wayInText = way;
  e.wayInButton = way.Object().Parent();
  // Hangs just under the top bar: 44 high about -118, it spans -96 to -140, 6 below the bar's
  // lower edge at -90.
  SceneObject& strip = AddPanel(tools, "Status", {0.5f, 1}, {0, -118}, {880, 44}, {0, 0, 0, 0.5f});
  Label& status = AddText(strip, "Line", {0.5f, 0.5f}, {0, 0}, {870, 40}, "", kSmallText);
  status.oneLine = true;
  e.statusText = status;
  e.statusStrip = strip;
}

// On the left: the chosen item's name, the move pad and the zoom.
void BuildSide(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& side = AddPanel(tools, "Side", {0, 0.5f}, {96, -4}, {188, 500}, kBarColour);
  Label& name = AddText(side, "Name", {0.5f, 1}, {0, -40}, {176, 60}, "", kSmallText);
  name.oneLine = true;
  e.chosenText = name;
  // The move pad: the arrow keys work it too.
  const struct {
    const char* name;
    const char* shape;
    Vec2 at;
    Key key;
    // The number handed to LevelEditor::Move: 0 left, 1 right, 2 up, 3 down. It must keep in step
    // with what that method expects.
    int direction;
  } arrows[] = {{"MoveUp", "arrow-up", {0, 100}, Key::Up, 2},
                {"MoveLeft", "arrow-left", {-50, 20}, Key::Left, 0},
                {"MoveRight", "arrow-right", {50, 20}, Key::Right, 1},
                {"MoveDown", "arrow-down", {0, -60}, Key::Down, 3}};
  for (const auto& a : arrows) {
    // These carry an icon instead of text, so they don't go through Tool; the click sound, the
    // method and the key are wired here one by one.
    Button& b = AddIconButton(side, a.name, {0.5f, 0.5f}, a.at, {kTouch, kTouch}, a.shape,
                              Color{0.85f, 0.88f, 0.95f, 1});
    Clicks(b, kit.sound);
    b.onClick.Bind(e, &LevelEditor::Move, a.direction);
    b.Object().AddComponent<KeyBinding>(std::vector<Key>{a.key});
  }
  // The view's own: closer and further.
  Tool(kit, side, "ZoomIn", {0.5f, 0.5f}, {-44, -190}, {84, kTouch}, "+", kToolColour, {Key::Plus},
       &LevelEditor::ZoomIn);
  Tool(kit, side, "ZoomOut", {0.5f, 0.5f}, {44, -190}, {84, kTouch}, "-", kToolColour, {Key::Minus},
       &LevelEditor::ZoomOut);
}

// What can be put on the ground: a dialog of its own, opened by Add.
void BuildAddDialog(Kit& kit, SceneObject& canvas) {
  LevelEditor& e = kit.editor;
  Dialog add = AddDialog(canvas, "AddItem", {640, 470}, {0, 0, 0, 0.3f});
  // The editor keeps the whole dialog, while the widgets go on the panel inside it.
  e.addPanel = add.dialog;
  AddText(*add.panel, "Title", {0.5f, 1}, {0, -44}, {600, 50}, "Put on the ground", 34);
  const struct {
    const char* name;
    const char* text;
    EditorAddition what;
  } additions[] = {{"Cone", "Cone", EditorAddition::Cone},
                   {"Barrier", "Barrier", EditorAddition::Barrier},
                   {"Block", "Concrete", EditorAddition::Block},
                   {"Wall", "Wall", EditorAddition::Wall},
                   {"ParkedCar", "Parked car", EditorAddition::ParkedCar},
                   {"ParkedBus", "Parked bus", EditorAddition::ParkedBus},
                   {"ParkedTruck", "Parked truck", EditorAddition::ParkedTruck},
                   {"Gate", "Gate", EditorAddition::Gate},
                   {"StopBar", "Stop bar", EditorAddition::StopBar}};
  int i = 0;
  for (const auto& a : additions) {
    // Three to a row, filled from the top left: entry 5 falls in column 2 of row 1, which gives x
    // 200 and y 100 - 92 = 8. A tenth entry would open a fourth row at y -176, where the Cancel
    // button stands.
    const Vec2 at{static_cast<float>(i % 3 - 1) * 200, 100 - static_cast<float>(i / 3) * 92};
    // The cast is needed: Add is bound with an int, and Tool does not convert the enum by itself.
    Button& b = Tool(kit, *add.panel, a.name, {0.5f, 0.5f}, at, {190, 84}, a.text, kButtonColour,
                     {}, &LevelEditor::Add, static_cast<int>(a.what));
    // These two buttons are also handed to the editor, so that it can reach them apart from the
    // other additions.
    if (a.what == EditorAddition::Gate) e.gateButton = b.Object();
    if (a.what == EditorAddition::StopBar) e.stopBarButton = b.Object();
    ++i;
  }
  Tool(kit, *add.panel, "Cancel", {0.5f, 0}, {0, 52}, {200, kTouch}, "Cancel", kQuietColour,
       {Key::Escape}, &LevelEditor::CloseDialogs);
}

// On the right: try, prove, keep and pass on the level.
void BuildActions(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& panel = AddPanel(tools, "Actions", {1, 0.5f}, {-96, -4}, {188, 500}, kBarColour);
  const Vec2 wide{176, kTouch};
  const float step = kTouch + 8;
  // Six buttons 84 apart, centred on the panel: 210, 126, 42, -42, -126, -210. The outer ones
  // reach 248 of the 250 the panel has to either side, so a seventh needs a taller panel or
  // smaller steps.
  float y = 2.5f * step;
  Tool(kit, panel, "TryIt", {0.5f, 0.5f}, {0, y}, wide, "Try it", kGoColour, {Key::T},
       &LevelEditor::TryIt);
  Label& with = Setting(kit, panel, "TryWith", -88, 176, &LevelEditor::NextTryVehicle);
  // Setting places its button from the parent's left end, as the top bar needs, so it is placed
  // anew here in the column. From this button on, `y -= step` inside each call moves down one row
  // before placing; the order of the calls is the order on screen.
  with.Object().Parent()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, y -= step}, wide);
  with.fontSize = kSmallText;
  e.tryText = with;
  Tool(kit, panel, "ProveIt", {0.5f, 0.5f}, {0, y -= step}, wide, "Prove it", kButtonColour,
       {Key::P}, &LevelEditor::ProveIt);
  Tool(kit, panel, "Save", {0.5f, 0.5f}, {0, y -= step}, wide, "Save", kButtonColour, {},
       &LevelEditor::Save);
  Tool(kit, panel, "Share", {0.5f, 0.5f}, {0, y -= step}, wide, "Share", kQuietColour, {},
       &LevelEditor::Share);
  Tool(kit, panel, "Paste", {0.5f, 0.5f}, {0, y -= step}, wide, "Paste code", kQuietColour, {},
       &LevelEditor::PasteCode);
}

// Along the bottom: adding, undoing, and what can be done to the chosen item.
void BuildBottomBar(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& bar = AddPanel(tools, "Bottom", {0.5f, 0}, {0, 46}, {1280, 92}, kBarColour);
  Across(bar, 0, 92);
  float x = 8;
  // Like the top bar's helper, but gives the centre instead of the left edge: the first button,
  // 110 wide from 8, gets 63 and the next starts at 124. Each call moves on, so call it once per
  // button, left to right.
  auto at = [&](float width) {
    const Vec2 centre{x + width * 0.5f, 0};
    x += width + 6;
    return centre;
  };
  Tool(kit, bar, "Add", {0, 0.5f}, at(110), {110, kTouch}, "Add", kGoColour, {Key::A},
       &LevelEditor::OpenAdd);
  e.undoButton = Tool(kit, bar, "Undo", {0, 0.5f}, at(100), {100, kTouch}, "Undo", kQuietColour,
                      {Key::Z}, &LevelEditor::Undo);
  e.redoButton = Tool(kit, bar, "Redo", {0, 0.5f}, at(100), {100, kTouch}, "Redo", kQuietColour,
                      {Key::Y}, &LevelEditor::Redo);
  // A wider gap that sets the chosen item's tools apart from adding and undoing.
  x += 30;
  const struct {
    const char* name;
    const char* text;
    std::vector<Key> keys;
    void (LevelEditor::*method)(int);
    // What the number means depends on the method. For Choose and Turn it is a direction, -1 or 1;
    // for Resize it picks the change: 0 narrower, 1 wider, 2 shorter, 3 longer.
    int arg;
  } tools1[] = {{"Previous", "<", {}, &LevelEditor::Choose, -1},
                {"Next", ">", {Key::Tab}, &LevelEditor::Choose, 1},
                {"TurnLeft", "\u21BA", {Key::Q}, &LevelEditor::Turn, -1},
                {"TurnRight", "\u21BB", {Key::E}, &LevelEditor::Turn, 1},
                {"Narrower", "W -", {}, &LevelEditor::Resize, 0},
                {"Wider", "W +", {}, &LevelEditor::Resize, 1},
                {"Shorter", "L -", {}, &LevelEditor::Resize, 2},
                {"Longer", "L +", {}, &LevelEditor::Resize, 3}};
  for (const auto& t : tools1) {
    Button& b = Tool(kit, bar, t.name, {0, 0.5f}, at(kTouch), {kTouch, kTouch}, t.text, kToolColour,
                     t.keys, t.method, t.arg);
    // The text colour Tool leaves on a button is replaced by white here, as Setting does on the
    // same dark colour.
    b.Object().FindChild("Text")->GetComponent<Label>()->color = Color::White();
  }
  e.removeButton =
      Tool(kit, bar, "Remove", {0, 0.5f}, at(120), {120, kTouch}, "Delete",
           Color{0.85f, 0.3f, 0.25f, 1}, {Key::Delete, Key::Backspace}, &LevelEditor::Remove);
}

// Centres are measured from the middle of the panel's bottom edge, so a positive y goes up into
// the panel. The keys come last so that a button without any can leave them out.
Button& DialogButton(Kit& kit, SceneObject& panel, const char* name, Vec2 centre, Vec2 size,
                     const std::string& text, Color colour, void (LevelEditor::*method)(),
                     std::vector<Key> keys = {}) {
  return Tool(kit, panel, name, {0.5f, 0}, centre, size, text, colour, std::move(keys), method);
}

void BuildDialogs(Kit& kit, SceneObject& canvas) {
  LevelEditor& e = kit.editor;
  // The proof under way: a bar that fills as the bot drives, and Cancel.
  SceneObject& proof = AddPanel(canvas, "Proof", {0.5f, 0.5f}, {0, 0}, {640, 240});
  AddText(proof, "Title", {0.5f, 1}, {0, -44}, {600, 50}, "Proving the level", 36);
  e.proofText = AddText(proof, "Line", {0.5f, 1}, {0, -96}, {600, 40}, "", 24);
  SceneObject& back = AddWidget(proof, "Bar", {0.5f, 1}, {0, -140}, {560, 30});
  back.AddComponent<Image>().sprite = MakeSprite("proof back", "rounded", {0, 0, 0, 0.6f});
  // 10 narrower and 8 lower than its back, which leaves a rim of 5 at the ends and 4 above and
  // below.
  SceneObject& fill = AddWidget(back, "Fill", {0.5f, 0.5f}, {0, 0}, {550, 22});
  Image& bar = fill.AddComponent<Image>();
  bar.sprite = MakeSprite("proof fill", "rect", {0.2f, 0.85f, 0.3f, 1});
  bar.fillMethod = FillMethod::Horizontal;
  // Starts empty; the editor holds the image and raises the amount, 1 being a full bar.
  bar.fillAmount = 0;
  e.proofBar = bar;
  DialogButton(kit, proof, "Cancel", {0, 52}, {200, kTouch}, "Cancel", kQuietColour,
               &LevelEditor::CancelProof, {Key::Escape});
  // This is a plain panel and not made by AddDialog, so it is switched off here, once its children
  // are in place, to start hidden.
  proof.SetActive(false);
  e.proofPanel = proof;

  // What the bot made of the level.
  Dialog result = AddDialog(canvas, "Result", {760, 330}, {0, 0, 0, 0.2f});
  e.resultPanel = result.dialog;
  e.resultTitle = AddText(*result.panel, "Title", {0.5f, 1}, {0, -46}, {700, 56}, "", 38);
  Label& line = AddText(*result.panel, "Line", {0.5f, 1}, {0, -130}, {700, 100}, "", 24);
  e.resultText = line;
  // Save and KeepDraft stand at the same centre, so no more than one of them may be shown at a
  // time. The editor gets both objects to choose between them.
  e.resultSave = DialogButton(kit, *result.panel, "Save", {-180, 50}, {200, kTouch}, "Save",
                              kGoColour, &LevelEditor::SaveFinished)
                     .Object();
  e.resultDraft = DialogButton(kit, *result.panel, "KeepDraft", {-180, 50}, {240, kTouch},
                               "Keep as draft", kButtonColour, &LevelEditor::KeepDraft)
                      .Object();
  DialogButton(kit, *result.panel, "Close", {160, 50}, {200, kTouch}, "Back to it", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});

  // A new level: parking or a course.
  Dialog fresh = AddDialog(canvas, "NewLevel", {700, 300});
  e.newPanel = fresh.dialog;
  AddText(*fresh.panel, "Title", {0.5f, 1}, {0, -50}, {640, 56}, "Start a new level", 38);
  AddText(*fresh.panel, "Line", {0.5f, 1}, {0, -104}, {640, 40},
          "The one on the table is kept as a draft", kSmallText);
  DialogButton(kit, *fresh.panel, "Parking", {-220, 60}, {210, kTouch}, "Parking", kButtonColour,
               &LevelEditor::NewParking);
  DialogButton(kit, *fresh.panel, "Course", {0, kTouch}, {210, kTouch}, "Course", kButtonColour,
               &LevelEditor::NewCourse);
  DialogButton(kit, *fresh.panel, "Cancel", {220, kTouch}, {210, kTouch}, "Cancel", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});

  // The title, typed in.
  Dialog title = AddDialog(canvas, "TitleEntry", {760, 280});
  e.titlePanel = title.dialog;
  AddText(*title.panel, "Title", {0.5f, 1}, {0, -46}, {700, 50}, "The level's title", 34);
  SceneObject& field =
      AddPanel(*title.panel, "Field", {0.5f, 1}, {0, -118}, {680, kTouch}, {0, 0, 0, 0.5f});
  // The typed title is shown in a plain label, not an input field: the editor holds the label and
  // puts the text in it, and the buttons below erase, accept or drop it.
  Label& typed = AddText(field, "Text", {0.5f, 0.5f}, {0, 0}, {660, 56}, "", 30);
  typed.oneLine = true;
  e.titleEdit = typed;
  DialogButton(kit, *title.panel, "Erase", {-230, 48}, {180, kTouch}, "Erase", kToolColour,
               &LevelEditor::EraseLetter, {Key::Backspace});
  DialogButton(kit, *title.panel, "OK", {0, 48}, {200, kTouch}, "OK", kGoColour,
               &LevelEditor::AcceptTitle, {Key::Enter});
  DialogButton(kit, *title.panel, "Cancel", {230, 48}, {200, kTouch}, "Cancel", kQuietColour,
               &LevelEditor::CancelTitle, {Key::Escape});

  // The share code.
  Dialog share = AddDialog(canvas, "ShareCode", {800, 300});
  e.sharePanel = share.dialog;
  AddText(*share.panel, "Title", {0.5f, 1}, {0, -46}, {740, 50}, "The level's code", 34);
  AddText(*share.panel, "Line", {0.5f, 1}, {0, -96}, {740, 36},
          "Copy it and pass it on: anyone can paste it into their editor", kSmallText);
  // Empty until the editor puts a code in it. It is kept on one line, so a long code shrinks to
  // fit.
  Label& code = AddText(*share.panel, "Code", {0.5f, 1}, {0, -148}, {740, 44}, "", 24);
  code.oneLine = true;
  e.shareText = code;
  DialogButton(kit, *share.panel, "Copy", {-130, 48}, {220, kTouch}, "Copy code", kGoColour,
               &LevelEditor::CopyCode);
  DialogButton(kit, *share.panel, "Close", {130, 48}, {200, kTouch}, "Close", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});
}

}  // namespace

void BuildEditorScene(Scene& scene, std::shared_ptr<EditorSession> session) {
  SceneObject& host = scene.CreateObject("LevelEditor");
  LevelEditor& editor = host.AddComponent<LevelEditor>();
  // The last use of the parameter, so it is moved. The editor then holds a share in the session
  // and keeps it alive while the scene stands.
  editor.session = std::move(session);
  BuildWorld(scene, editor);
  SoundManager& sound = AddSoundManager(scene);
  // Made after the sound manager because it refers to it. The buttons are bound to the editor and
  // the sound, not to the kit, so the kit may end with this function.
  Kit kit{scene, editor, sound};

  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  SceneObject& tools = AddWidget(canvas, "Tools", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Made with no size and then stretched over the canvas, so that the bars and side panels
  // anchored to its edges follow the screen.
  tools.GetComponent<UiRect>()->Stretch();
  // The bars and side panels sit under this one object, while the dialogs and the proof hang on
  // the canvas beside it. Switching the tools off therefore leaves an open dialog in place.
  editor.tools = tools;
  BuildTopBar(kit, tools);
  BuildSide(kit, tools);
  BuildActions(kit, tools);
  BuildBottomBar(kit, tools);
  BuildAddDialog(kit, canvas);
  BuildDialogs(kit, canvas);
}

std::shared_ptr<EditorSession> RegisterEditorScenes(SceneRegistry& registry,
                                                    std::shared_ptr<const GameContent> content,
                                                    const std::filesystem::path& dataDir) {
  auto session = std::make_shared<EditorSession>(std::move(content), dataDir);
  using namespace scene_names;
  // Each builder captures its own share of the session, so it lives as long as the registry keeps
  // them. A scene built again gets the same session, which is how work carries over from one scene
  // to the next.
  registry.Add(std::string(kEditor), [session](Scene& s) { BuildEditorScene(s, session); });
  registry.Add(std::string(kMyLevels), [session](Scene& s) { BuildMyLevelsScene(s, session); });
  // Trying a level and playing a kept one use the same builder; they differ in the scene name and
  // the flag passed, the editor with false here and the list of levels with true below.
  registry.Add(std::string(kTryLevel),
               [session](Scene& s) { BuildPlayerLevelScene(s, session, kEditor, false); });
  registry.Add(std::string(kPlayMyLevel),
               [session](Scene& s) { BuildPlayerLevelScene(s, session, kMyLevels, true); });
  // The caller gets the very session the scenes use, so a change made through it is seen by them.
  return session;
}

}  // namespace ts
