#include "scenes/level_scene_parts.h"

#include "front_end/player_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/ui/canvas.h"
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
  w.AddComponent<Image>().sprite = MakeSprite(name, "rounded", {0.1f, 0.12f, 0.18f, 0.92f});
  AddLabel(w, "Title", {0.5f, 1}, {0, -60}, title);
  w.SetActive(false);
  return w;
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
  o.AddComponent<Image>().sprite = MakeSprite(name, "rounded", {0.95f, 0.62f, 0.12f, 1});
  Label& label = AddLabel(o, "Text", {0.5f, 0.5f}, {0, 0}, text);
  label.Object().GetComponent<UiRect>()->Stretch();
  label.color = {0.1f, 0.1f, 0.12f, 1};  // dark text on the bright button
  label.fontSize = 30;
  return o.AddComponent<Button>();
}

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
  const Color sky = night ? Color{0.03f, 0.04f, 0.09f, 1} : Color{0.53f, 0.75f, 0.95f, 1};

  SceneObject& world = scene.CreateObject("Environment");
  SceneObject& sun = AddPart(world, "Sun", {0, 30, 0}, Quat::Euler(50, 30, 0));
  auto& sunLight = sun.AddComponent<Light>();
  sunLight.kind = LightKind::Directional;
  sunLight.intensity = night ? 0.12f : 1.0f;
  sunLight.color = night ? Color{0.5f, 0.55f, 0.8f, 1} : Color{1, 0.97f, 0.9f, 1};
  SceneObject& ground = AddPart(world, "Ground", {0, -0.5f, 0});
  ground.SetTag("Floor");
  AddBox(ground, {groundSize, 1, groundSize});
  SceneObject& surface = AddPart(ground, "Surface", {0, 0.5f, 0});
  auto& asphalt = AddMesh(
      surface, MeshShape::Plane, {groundSize, 0.01f, groundSize},
      MakeMaterial("asphalt", night ? Color{0.2f, 0.2f, 0.22f, 1} : Color{0.42f, 0.42f, 0.44f, 1}));
  asphalt.material->texture = "asphalt";
  asphalt.castShadow = false;

  SceneObject& orbit = scene.CreateObject("OrbitCamera");
  orbit.SetLocalPosition({0, 8, -20});
  auto& camera = orbit.AddComponent<Camera>();
  camera.clearColor = sky;
  camera.SetEnabled(false);  // the vehicle's spawn point switches it on
  orbit.AddComponent<FollowCamera>();

  SoundManager& sound = AddSoundManager(scene);

  SceneObject& settings = scene.CreateObject("SettingsLoader");
  auto& ambient = settings.AddComponent<AudioSource>();
  ambient.clip = Clip(night ? "ambient_night" : "ambient_day");
  ambient.loop = true;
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
  parts.settings->wheel = parts.input->SW;
  parts.ambient = &ambient;
  parts.aids = BuildLevelAids(scene, canvas);
  return parts;
}

void AddStreetLamps(SceneObject& levelRoot, const LevelLayout& layout) {
  SceneObject& lamps = AddPart(levelRoot, "StreetLamps");
  Vec3 a = layout.start.position, b = layout.place.pose.position;
  Vec3 spots[] = {a + Vec3{-5, 0, 0}, a + Vec3{5, 0, 0}, b + Vec3{-6, 0, 0}, b + Vec3{6, 0, 0},
                  (a + b) * 0.5f + Vec3{-7, 0, 0}};
  int n = 0;
  for (Vec3 p : spots) {
    SceneObject& lamp = AddPart(lamps, "Lamp " + std::to_string(n++), p);
    AddMesh(AddPart(lamp, "Post", {0, 2.5f, 0}), MeshShape::Cylinder, {0.15f, 5, 0.15f},
            MakeMaterial("lamp post", {0.3f, 0.3f, 0.32f, 1}));
    SceneObject& bulb = AddPart(lamp, "Bulb", {0, 5.1f, 0});
    AddMesh(bulb, MeshShape::Sphere, {0.4f, 0.4f, 0.4f}, MakeMaterial("bulb", {1, 0.9f, 0.6f, 1}))
        .unlit = true;
    auto& light = bulb.AddComponent<Light>();
    light.kind = LightKind::Point;
    light.color = {1, 0.85f, 0.55f, 1};
    light.intensity = 1.6f;
    light.range = 14;
  }
}

}  // namespace ts
