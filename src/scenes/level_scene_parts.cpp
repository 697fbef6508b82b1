/*
 * Builds the surroundings, camera, sound, input and canvas that level scenes share, and the
 * windows, labels and buttons their panels are made of. BuildLevelSceneParts creates things in the
 * order they need each other: the camera before the settings loader that refers to it, the input
 * and the camera manager before the controls that take both. The parts it returns are plain
 * pointers to objects the scene holds. AddWindow starts a panel; AddWindowButton and AddWindowLine
 * then fill it, measuring the window to fit their pieces.
 */
#include "scenes/level_scene_parts.h"

#include <algorithm>

#include "front_end/player_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/vehicle/camera_sight.h"
#include "scenes/driving_controls.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "state/sound_manager.h"
#include "vehicle/camera_manager.h"
#include "vehicle/car_input.h"
#include "vehicle/settings_loader.h"

namespace ts {

namespace {

ClipRef Clip(const char* name) { return ClipLibrary::Shared().Get(name); }

}  // namespace

SceneObject& AddWindow(SceneObject& canvas, const char* name, const std::string& title) {
  SceneObject& w = AddWidget(canvas, name, {0.5f, 0.5f}, {0, 0}, {620, 380});
  // Opaque: nothing of the level (its hint, its clock) reads through it.
  w.AddComponent<Image>().sprite = MakeSprite(name, "rounded", {0.1f, 0.12f, 0.18f, 1});
  AddLabel(w, "Title", {0.5f, 1}, {0, -60}, title);
  w.SetActive(false);
  return w;
}

namespace {

constexpr float kRowY = 80;       // the row's middle, above the window's bottom edge
constexpr float kRowMargin = 24;  // from the window's sides
constexpr float kButtonGap = 16;  // between two buttons
constexpr float kWidestButton = 200;

}  // namespace

// The first call makes the "Buttons" row and later calls find it by that name, so the order of the
// calls is the order from left to right. Each call places the whole row anew, which overrides any
// place given to one of its buttons in between.
Button& AddWindowButton(SceneObject& window, const char* name, const std::string& text,
                        Color colour) {
  SceneObject* row = window.FindChild("Buttons");
  const UiRect* frame = window.GetComponent<UiRect>();
  // A window without a UiRect counts as 620 wide, the width AddWindow gives.
  const float width = frame ? frame->offsetMax.x - frame->offsetMin.x : 620;
  if (!row) {
    row = &AddWidget(window, "Buttons", {0.5f, 0}, {0, kRowY}, {width - 2 * kRowMargin, 76});
  }
  Button& button = AddTextButton(*row, name, {0.5f, 0.5f}, {0, 0}, text);
  button.Object().GetComponent<Image>()->sprite = MakeSprite(name, "rounded", colour);
  button.Object().FindChild("Text")->GetComponent<Label>()->oneLine = true;
  // Every button of the row spread again, the new one last.
  std::vector<UiRect*> buttons;
  // Only children with a Button take a share of the row; anything else in it keeps its place.
  for (auto& child : row->Children())
    if (child->GetComponent<Button>()) buttons.push_back(child->GetComponent<UiRect>());
  const float across = width - 2 * kRowMargin;
  // In a window 620 wide the row is 572 across. Two buttons get slots of 286, are held at the
  // widest 200 and sit at -143 and 143; four get slots of 143 and are 127 wide, which leaves the
  // gap of 16 between them.
  const float slot = across / static_cast<float>(buttons.size());
  const float wide = std::min(kWidestButton, slot - kButtonGap);
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->Place({0.5f, 0.5f}, {-across / 2 + slot * (static_cast<float>(i) + 0.5f), 0},
                      {wide, 76});
  return button;
}

Label& AddWindowLine(SceneObject& window, const char* name, float y, float fontSize) {
  const UiRect* frame = window.GetComponent<UiRect>();
  const float width = frame ? frame->offsetMax.x - frame->offsetMin.x : 620;
  Label& line = AddLabel(window, name, {0.5f, 0.5f}, {0, y}, "");
  line.fontSize = fontSize;
  line.oneLine = true;
  // Placed again because AddLabel makes a box of 400 by 60; a line in a window 620 wide gets 572
  // by 44.
  line.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0, y}, {width - 2 * kRowMargin, 44});
  return line;
}

Label& AddLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre,
                const std::string& text) {
  SceneObject& o = AddWidget(parent, name, anchor, centre, {400, 60});
  auto& label = o.AddComponent<Label>();
  label.text = text;
  return label;
}

Button& AddTextButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre,
                      const std::string& text) {
  SceneObject& o = AddWidget(parent, name, anchor, centre, {170, 76});
  o.AddComponent<Image>().sprite = MakeSprite(name, "rounded", kWindowButtonColour);
  // AddWindowButton looks the label up by the name "Text", so the two must agree. Stretched over
  // the button, the label follows when the button is resized.
  Label& label = AddLabel(o, "Text", {0.5f, 0.5f}, {0, 0}, text);
  label.Object().GetComponent<UiRect>()->Stretch();
  label.color = {0.1f, 0.1f, 0.12f, 1};  // dark text on the bright button
  label.fontSize = 30;
  return o.AddComponent<Button>();
}

// The caller moves the bar through `fill`, from 0 for empty to 1 for full, and has to show the
// holder, which starts hidden.
SceneObject& AddProgressBar(SceneObject& canvas, const char* name, Image*& fill) {
  SceneObject& holder = AddWidget(canvas, name, {0.5f, 0}, {0, 200}, {420, 40});
  holder.AddComponent<Image>().sprite = MakeSprite("bar back", "rounded", {0, 0, 0, 0.6f});
  SceneObject& f = AddWidget(holder, "Loadimg", {0.5f, 0.5f}, {0, 0}, {410, 30});
  fill = &f.AddComponent<Image>();
  fill->sprite = MakeSprite("bar fill", "rect", {0.2f, 0.85f, 0.3f, 1});
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  holder.SetActive(false);
  return holder;
}

LevelSceneParts BuildLevelSceneParts(Scene& scene, bool night, float groundSize) {
  LevelSceneParts parts;
  // A clear sky paling to the horizon, the far ground fading into it; at
  // night a dark blue one with stars and a pale moon.
  const Color sky = night ? Color{0.07f, 0.09f, 0.17f, 1} : Color{0.74f, 0.85f, 0.95f, 1};
  const Color skyTop = night ? Color{0.01f, 0.015f, 0.05f, 1} : Color{0.22f, 0.46f, 0.85f, 1};

  SceneObject& world = scene.CreateObject("Environment");
  auto& look = world.AddComponent<RenderSettings>();
  look.sky = sky;
  look.skyTop = skyTop;
  look.stars = night;
  look.ambient = night ? Color{0.1f, 0.11f, 0.17f, 1} : Color{0.5f, 0.52f, 0.58f, 1};
  look.fog = true;
  // The fog has the colour of the sky's horizon, so the ground's far edge melts into it; a
  // different colour would show the edge as a line.
  look.fogColor = sky;
  look.fogStart = night ? 30.0f : 45.0f;
  look.fogEnd = night ? 110.0f : 170.0f;
  // The sun high on the right ahead, lighting the tops and the right-hand
  // sides; the moon at night in the same place.
  Light& sunLight = AddSun(world, "Sun", {0, 30, 0}, Quat::Euler(42, 205, 0));
  sunLight.intensity = night ? 0.14f : 0.95f;
  sunLight.color = night ? Color{0.62f, 0.68f, 0.9f, 1} : Color{1, 0.95f, 0.86f, 1};
  // The ground reaches 40 beyond the largest level on each side. The camera's far plane below
  // grows with it once it passes 300: a level ground of 100 gives 180 and keeps 300, one of 260
  // gives 340.
  const float size = groundSize + 80;
  AddFloor(world, "Ground", {0, -0.5f, 0}, {size, size},
           MakeMaterial("grass", {0.33f, 0.52f, 0.22f, 1}), "grass");

  SceneObject& orbit = scene.CreateObject("OrbitCamera");
  orbit.SetLocalPosition({0, 8, -20});
  auto& camera = orbit.AddComponent<Camera>();
  camera.clearColor = sky;
  camera.farPlane = std::max(300.0f, size);
  camera.SetEnabled(false);  // the vehicle's spawn point switches it on
  orbit.AddComponent<FollowCamera>();
  orbit.AddComponent<CameraSight>();

  SoundManager& sound = AddSoundManager(scene);

  SceneObject& settings = scene.CreateObject("SettingsLoader");
  auto& ambient = settings.AddComponent<AudioSource>();
  ambient.clip = Clip(night ? "ambient_night" : "ambient_day");
  ambient.loop = true;
  // Does not start by itself; the source is handed to the SettingsLoader below.
  ambient.playOnWake = false;
  ambient.spatialBlend = 0;
  ambient.volume = 0.5f;
  auto& settingsLoader = settings.AddComponent<SettingsLoader>();
  settingsLoader.AmbiantSound = ambient;
  settingsLoader.mainCamera = camera;

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<UiRect>().Stretch();
  parts.canvas = &canvas;

  parts.input = &scene.CreateObject("CarInput").AddComponent<CarInput>();
  parts.cameras = &scene.CreateObject("CameraManager").AddComponent<CameraManager>();
  // Beyond the vehicle's two views the button also reaches the scene camera.
  parts.cameras->Cams = {{}, {}, Handle<Camera>(camera)};
  parts.controls = &BuildDrivingControls(canvas, *parts.input, *parts.cameras);
  // The player's sensitivity scales this level's tilt gain and wheel travel.
  parts.settings = sound.Object().GetComponent<PlayerSettings>();
  parts.settings->input = parts.input;
  // Read after the controls were built on this input, so a wheel they set there is the one taken.
  parts.settings->wheel = parts.input->SW;
  parts.ambient = &ambient;
  parts.aids = BuildLevelAids(scene, canvas);
  return parts;
}

}  // namespace ts
