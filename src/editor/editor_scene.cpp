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
  Button& b = Tool(kit, parent, name, {0, 0.5f}, {x + width * 0.5f, 0}, {width, 72}, "",
                   kToolColour, {}, method);
  Label& text = *b.Object().FindChild("Text")->GetComponent<Label>();
  text.color = Color::White();
  text.oneLine = true;
  return text;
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
  const float ground = 2 * LevelDraft::kReach + 200;
  AddFloor(world, "Ground", {0, -0.5f, 0}, {ground, ground},
           MakeMaterial("grass", {0.33f, 0.52f, 0.22f, 1}), "grass");
  Camera& camera = AddSceneCamera(scene, "TopCamera", {0, 60, 0}, Quat::Euler(90, 0, 0), kSky);
  camera.fieldOfView = TopView::kFieldOfView;
  camera.nearPlane = 1;
  camera.farPlane = TopView::kHighest + 100;
  editor.camera = camera;
  editor.stageRoot = scene.CreateObject("Stage");
  // The pointers that go down on the view, outside every button.
  auto& pointers = editor.Object().AddComponent<WorldPointers>();
  pointers.onPointer = [h = Handle<LevelEditor>(editor)](const WorldPointer& p) {
    if (h) h->OnPointer(p);
  };
}

// Along the top: the way out, the level's name and its settings.
void BuildTopBar(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& bar = AddPanel(tools, "Top", {0.5f, 1}, {0, -45}, {1280, 90}, kBarColour);
  float x = 8;
  auto next = [&](float width) {
    const float at = x;
    x += width + 6;
    return at;
  };
  Tool(kit, bar, "Menu", {0, 0.5f}, {next(100) + 50, 0}, {100, 72}, "Menu", kQuietColour,
       {Key::Escape}, &LevelEditor::ToMenu);
  Tool(kit, bar, "MyLevels", {0, 0.5f}, {next(150) + 75, 0}, {150, 72}, "My levels", kQuietColour,
       {}, &LevelEditor::ToMyLevels);
  Tool(kit, bar, "New", {0, 0.5f}, {next(100) + 50, 0}, {100, 72}, "New", kButtonColour, {},
       &LevelEditor::OpenNew);
  e.titleText = Setting(kit, bar, "Title", next(300), 300, &LevelEditor::EditTitle);
  e.familyText = Setting(kit, bar, "Family", next(120), 120, &LevelEditor::NextFamily);
  Label& clock = Setting(kit, bar, "Clock", next(160), 160, &LevelEditor::NextClock);
  e.clockText = clock;
  e.clockButton = clock.Object().Parent();
  e.settingText = Setting(kit, bar, "Setting", next(150), 150, &LevelEditor::NextSetting);
  Label& way = Setting(kit, bar, "WayIn", next(150), 150, &LevelEditor::NextWayIn);
  e.wayInText = way;
  e.wayInButton = way.Object().Parent();
}

// On the left: what can be put on the ground.
void BuildAddPanel(Kit& kit, SceneObject& tools) {
  SceneObject& panel = AddPanel(tools, "Add", {0, 0.5f}, {96, 0}, {188, 480}, kBarColour);
  const struct {
    const char* name;
    const char* text;
    EditorAddition what;
  } additions[] = {{"Cone", "Cone", EditorAddition::Cone},
                   {"Barrier", "Barrier", EditorAddition::Barrier},
                   {"Block", "Block", EditorAddition::Block},
                   {"Wall", "Wall", EditorAddition::Wall},
                   {"ParkedCar", "Car", EditorAddition::ParkedCar},
                   {"ParkedBus", "Bus", EditorAddition::ParkedBus},
                   {"ParkedTruck", "Truck", EditorAddition::ParkedTruck},
                   {"Gate", "Gate", EditorAddition::Gate},
                   {"StopBar", "Stop bar", EditorAddition::StopBar}};
  int i = 0;
  for (const auto& a : additions) {
    const float x = i % 2 == 0 ? -45 : 45, y = 192 - static_cast<float>(i / 2) * 94;
    Button& b = Tool(kit, panel, a.name, {0.5f, 0.5f}, {x, y}, {84, 84}, a.text, kButtonColour, {},
                     &LevelEditor::Add, static_cast<int>(a.what));
    b.Object().FindChild("Text")->GetComponent<Label>()->fontSize = 24;
    if (a.what == EditorAddition::Gate) kit.editor.gateButton = b.Object();
    if (a.what == EditorAddition::StopBar) kit.editor.stopBarButton = b.Object();
    ++i;
  }
}

// On the right: try, prove, keep and pass on the level, and the move pad.
void BuildActions(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& panel = AddPanel(tools, "Actions", {1, 0.5f}, {-96, -12}, {188, 570}, kBarColour);
  const Vec2 wide{176, 62};
  Tool(kit, panel, "TryIt", {0.5f, 0.5f}, {0, 244}, wide, "Try it", kGoColour, {Key::T},
       &LevelEditor::TryIt);
  Label& with = Setting(kit, panel, "TryWith", -88, 176, &LevelEditor::NextTryVehicle);
  with.Object().Parent()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, 188}, {176, 40});
  with.fontSize = 20;
  e.tryText = with;
  Tool(kit, panel, "ProveIt", {0.5f, 0.5f}, {0, 132}, wide, "Prove it", kButtonColour, {Key::P},
       &LevelEditor::ProveIt);
  Tool(kit, panel, "Save", {0.5f, 0.5f}, {0, 64}, wide, "Save", kButtonColour, {},
       &LevelEditor::Save);
  Tool(kit, panel, "Share", {0.5f, 0.5f}, {0, -4}, wide, "Share", kQuietColour, {},
       &LevelEditor::Share);
  Tool(kit, panel, "Paste", {0.5f, 0.5f}, {0, -72}, wide, "Paste code", kQuietColour, {},
       &LevelEditor::PasteCode);
  // The move pad: the arrow keys work it too.
  const struct {
    const char* name;
    const char* shape;
    Vec2 at;
    Key key;
  } arrows[] = {{"MoveUp", "arrow-up", {0, -144}, Key::Up},
                {"MoveLeft", "arrow-left", {-58, -200}, Key::Left},
                {"MoveRight", "arrow-right", {58, -200}, Key::Right},
                {"MoveDown", "arrow-down", {0, -256}, Key::Down}};
  int direction[] = {2, 0, 1, 3};
  for (size_t i = 0; i < std::size(arrows); ++i) {
    Button& b = AddIconButton(panel, arrows[i].name, {0.5f, 0.5f}, arrows[i].at, {56, 56},
                              arrows[i].shape, Color{0.85f, 0.88f, 0.95f, 1});
    Clicks(b, kit.sound);
    b.onClick.Bind(e, &LevelEditor::Move, direction[i]);
    b.Object().AddComponent<KeyBinding>(std::vector<Key>{arrows[i].key});
  }
}

// Along the bottom: the chosen item and what can be done to it.
void BuildBottomBar(Kit& kit, SceneObject& tools) {
  LevelEditor& e = kit.editor;
  SceneObject& bar = AddPanel(tools, "Chosen", {0.5f, 0}, {0, 46}, {896, 92}, kBarColour);
  Label& name = AddText(bar, "Name", {0, 0.5f}, {100, 0}, {190, 60}, "", 24);
  name.oneLine = true;
  e.chosenText = name;
  const struct {
    const char* name;
    const char* text;
    std::vector<Key> keys;
    void (LevelEditor::*method)(int);
    int arg;
  } tools1[] = {{"Previous", "<", {}, nullptr, 0},
                {"Next", ">", {Key::Tab}, nullptr, 0},
                {"TurnLeft", "Turn -", {Key::Q}, &LevelEditor::Turn, -1},
                {"TurnRight", "Turn +", {Key::E}, &LevelEditor::Turn, 1},
                {"Narrower", "W -", {}, &LevelEditor::Resize, 0},
                {"Wider", "W +", {}, &LevelEditor::Resize, 1},
                {"Shorter", "L -", {}, &LevelEditor::Resize, 2},
                {"Longer", "L +", {}, &LevelEditor::Resize, 3}};
  float x = 200;
  for (const auto& t : tools1) {
    const Vec2 at{x + 36, 0};
    x += 76;
    Button& b = AddMenuButton(bar, t.name, {0, 0.5f}, at, {72, 76}, t.text, kToolColour);
    Label& text = *b.Object().FindChild("Text")->GetComponent<Label>();
    text.color = Color::White();
    text.oneLine = true;
    Clicks(b, kit.sound);
    if (t.method)
      b.onClick.Bind(e, t.method, t.arg);
    else if (std::string(t.name) == "Next")
      b.onClick.Bind(e, &LevelEditor::SelectNext);
    else
      b.onClick.Bind(e, &LevelEditor::SelectPrevious);
    if (!t.keys.empty()) b.Object().AddComponent<KeyBinding>(t.keys);
  }
  e.removeButton =
      Tool(kit, bar, "Remove", {0, 0.5f}, {x + 42, 0}, {84, 62}, "Delete",
           Color{0.85f, 0.3f, 0.25f, 1}, {Key::Delete, Key::Backspace}, &LevelEditor::Remove);
  // Undo and redo by the view's top right, beside the actions.
  e.undoButton = Tool(kit, tools, "Undo", {1, 1}, {-250, -136}, {100, 64}, "Undo", kQuietColour,
                      {Key::Z}, &LevelEditor::Undo);
  e.redoButton = Tool(kit, tools, "Redo", {1, 1}, {-250, -208}, {100, 64}, "Redo", kQuietColour,
                      {Key::Y}, &LevelEditor::Redo);
  // The view's own: closer and further, by the top of the view.
  Tool(kit, tools, "ZoomIn", {0, 1}, {236, -136}, {68, 64}, "+", kToolColour, {Key::Plus},
       &LevelEditor::ZoomIn);
  Tool(kit, tools, "ZoomOut", {0, 1}, {236, -208}, {68, 64}, "-", kToolColour, {Key::Minus},
       &LevelEditor::ZoomOut);
  SceneObject& strip = AddPanel(tools, "Status", {0.5f, 1}, {0, -118}, {560, 40}, {0, 0, 0, 0.45f});
  Label& status = AddText(strip, "Line", {0.5f, 0.5f}, {0, 0}, {550, 36}, "", 22);
  status.oneLine = true;
  e.statusText = status;
  e.statusStrip = strip;
}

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
  SceneObject& fill = AddWidget(back, "Fill", {0.5f, 0.5f}, {0, 0}, {550, 22});
  Image& bar = fill.AddComponent<Image>();
  bar.sprite = MakeSprite("proof fill", "rect", {0.2f, 0.85f, 0.3f, 1});
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0;
  e.proofBar = bar;
  DialogButton(kit, proof, "Cancel", {0, 46}, {200, 60}, "Cancel", kQuietColour,
               &LevelEditor::CancelProof, {Key::Escape});
  proof.SetActive(false);
  e.proofPanel = proof;

  // What the bot made of the level.
  Dialog result = AddDialog(canvas, "Result", {760, 330}, {0, 0, 0, 0.2f});
  e.resultPanel = result.dialog;
  e.resultTitle = AddText(*result.panel, "Title", {0.5f, 1}, {0, -46}, {700, 56}, "", 38);
  Label& line = AddText(*result.panel, "Line", {0.5f, 1}, {0, -130}, {700, 100}, "", 24);
  e.resultText = line;
  e.resultSave = DialogButton(kit, *result.panel, "Save", {-180, 50}, {200, 64}, "Save", kGoColour,
                              &LevelEditor::SaveFinished)
                     .Object();
  e.resultDraft = DialogButton(kit, *result.panel, "KeepDraft", {-180, 50}, {240, 64},
                               "Keep as draft", kButtonColour, &LevelEditor::KeepDraft)
                      .Object();
  DialogButton(kit, *result.panel, "Close", {160, 50}, {200, 64}, "Back to it", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});

  // A new level: parking or a course.
  Dialog fresh = AddDialog(canvas, "NewLevel", {700, 300});
  e.newPanel = fresh.dialog;
  AddText(*fresh.panel, "Title", {0.5f, 1}, {0, -50}, {640, 56}, "Start a new level", 38);
  AddText(*fresh.panel, "Line", {0.5f, 1}, {0, -104}, {640, 40},
          "The one on the table is kept as a draft", 22);
  DialogButton(kit, *fresh.panel, "Parking", {-220, 60}, {210, 70}, "Parking", kButtonColour,
               &LevelEditor::NewParking);
  DialogButton(kit, *fresh.panel, "Course", {0, 60}, {210, 70}, "Course", kButtonColour,
               &LevelEditor::NewCourse);
  DialogButton(kit, *fresh.panel, "Cancel", {220, 60}, {210, 70}, "Cancel", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});

  // The title, typed in.
  Dialog title = AddDialog(canvas, "TitleEntry", {760, 280});
  e.titlePanel = title.dialog;
  AddText(*title.panel, "Title", {0.5f, 1}, {0, -46}, {700, 50}, "The level's title", 34);
  SceneObject& field =
      AddPanel(*title.panel, "Field", {0.5f, 1}, {0, -118}, {680, 64}, {0, 0, 0, 0.5f});
  Label& typed = AddText(field, "Text", {0.5f, 0.5f}, {0, 0}, {660, 56}, "", 30);
  typed.oneLine = true;
  e.titleEdit = typed;
  DialogButton(kit, *title.panel, "Erase", {-230, 48}, {180, 64}, "Erase", kToolColour,
               &LevelEditor::EraseLetter, {Key::Backspace});
  DialogButton(kit, *title.panel, "OK", {0, 48}, {200, 64}, "OK", kGoColour,
               &LevelEditor::AcceptTitle, {Key::Enter});
  DialogButton(kit, *title.panel, "Cancel", {230, 48}, {200, 64}, "Cancel", kQuietColour,
               &LevelEditor::CancelTitle, {Key::Escape});

  // The share code.
  Dialog share = AddDialog(canvas, "ShareCode", {800, 300});
  e.sharePanel = share.dialog;
  AddText(*share.panel, "Title", {0.5f, 1}, {0, -46}, {740, 50}, "The level's code", 34);
  AddText(*share.panel, "Line", {0.5f, 1}, {0, -96}, {740, 36},
          "Copy it and pass it on: anyone can paste it into their editor", 22);
  Label& code = AddText(*share.panel, "Code", {0.5f, 1}, {0, -148}, {740, 44}, "", 24);
  code.oneLine = true;
  e.shareText = code;
  DialogButton(kit, *share.panel, "Copy", {-130, 48}, {220, 64}, "Copy code", kGoColour,
               &LevelEditor::CopyCode);
  DialogButton(kit, *share.panel, "Close", {130, 48}, {200, 64}, "Close", kQuietColour,
               &LevelEditor::CloseDialogs, {Key::Escape});
}

}  // namespace

void BuildEditorScene(Scene& scene, std::shared_ptr<EditorSession> session) {
  SceneObject& host = scene.CreateObject("LevelEditor");
  LevelEditor& editor = host.AddComponent<LevelEditor>();
  editor.session = std::move(session);
  BuildWorld(scene, editor);
  SoundManager& sound = AddSoundManager(scene);
  Kit kit{scene, editor, sound};

  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  SceneObject& tools = AddWidget(canvas, "Tools", {0.5f, 0.5f}, {0, 0}, {0, 0});
  tools.GetComponent<UiRect>()->Stretch();
  editor.tools = tools;
  BuildTopBar(kit, tools);
  BuildAddPanel(kit, tools);
  BuildActions(kit, tools);
  BuildBottomBar(kit, tools);
  BuildDialogs(kit, canvas);
}

std::shared_ptr<EditorSession> RegisterEditorScenes(SceneRegistry& registry,
                                                    std::shared_ptr<const GameContent> content,
                                                    const std::filesystem::path& dataDir) {
  auto session = std::make_shared<EditorSession>(std::move(content), dataDir);
  using namespace scene_names;
  registry.Add(std::string(kEditor), [session](Scene& s) { BuildEditorScene(s, session); });
  registry.Add(std::string(kMyLevels), [session](Scene& s) { BuildMyLevelsScene(s, session); });
  registry.Add(std::string(kTryLevel),
               [session](Scene& s) { BuildPlayerLevelScene(s, session, kEditor, false); });
  registry.Add(std::string(kPlayMyLevel),
               [session](Scene& s) { BuildPlayerLevelScene(s, session, kMyLevels, true); });
  return session;
}

}  // namespace ts
