/*
 * Builders that turn a few arguments into finished scene objects: each creates an object or
 * widget, adds its components, sets their starting values and returns the part a caller goes on to
 * bind, fill or switch. The larger builders stand on the smaller ones, so a dialog is a stretched
 * holder with a cover and a panel, and its texts and buttons come from the same helpers as those
 * on the open screen. Dialogs, strips and loading panels are built complete and then switched off,
 * so showing one later takes a single switch. The vehicle helpers run a template's build first and
 * quieten the result afterwards.
 */
#include "scenes/menu_parts.h"

#include "front_end/player_settings.h"
#include "garage/timed_message.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/level_scene_parts.h"
#include "scenes/scene_parts.h"
#include "state/sound_manager.h"

namespace ts {

// Each call creates another "RenderSettings" object. The fog form already calls this one, so a
// scene uses one form or the other, once.
RenderSettings& AddLook(Scene& scene, Color sky) {
  auto& look = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
  look.sky = sky;
  return look;
}

RenderSettings& AddLook(Scene& scene, Color sky, Color fog, float fogStart, float fogEnd) {
  RenderSettings& look = AddLook(scene, sky);
  look.fog = true;
  look.fogColor = fog;
  look.fogStart = fogStart;
  look.fogEnd = fogEnd;
  return look;
}

SceneObject& AddScreenCanvas(Scene& scene, const char* name, int sortOrder) {
  SceneObject& canvas = scene.CreateObject(name);
  canvas.AddComponent<Canvas>().sortOrder = sortOrder;
  canvas.AddComponent<UiRect>().Stretch();
  return canvas;
}

// `name` does double duty: it names the object and is passed on to MakeSprite for its picture.
SceneObject& AddPanel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      Color colour) {
  SceneObject& panel = AddWidget(parent, name, anchor, centre, size);
  panel.AddComponent<Image>().sprite = MakeSprite(name, "panel", colour);
  return panel;
}

SceneObject& AddScreenCover(SceneObject& parent, const char* name, Color colour) {
  // The zero size is only a placeholder, as Stretch replaces the placement on the next line.
  SceneObject& cover = AddWidget(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  cover.GetComponent<UiRect>()->Stretch();
  cover.AddComponent<Image>().sprite = MakeSprite(name, "rect", colour);
  return cover;
}

Button& AddMenuButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      const std::string& text, Color colour) {
  // AddTextButton takes neither size nor colour, so its placement and face are replaced
  // afterwards. This relies on it giving the button a UiRect, an Image and a child named "Text".
  Button& button = AddTextButton(parent, name, anchor, centre, text);
  SceneObject& o = button.Object();
  o.GetComponent<UiRect>()->Place(anchor, centre, size);
  o.GetComponent<Image>()->sprite = MakeSprite(name, "rounded", colour);
  // Low buttons get text in proportion to their height: 58 gives 26.1 and 64 gives 28.8. From 70
  // up, as with the 76 high dialog buttons, the size set by AddTextButton stays.
  if (size.y < 70) o.FindChild("Text")->GetComponent<Label>()->fontSize = size.y * 0.45f;
  return button;
}

Dialog AddDialog(SceneObject& canvas, const char* name, Vec2 size, Color dim, Color colour) {
  SceneObject& holder = AddWidget(canvas, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder.GetComponent<UiRect>()->Stretch();
  AddScreenCover(holder, "Cover", dim);
  SceneObject& panel = AddPanel(holder, "Panel", {0.5f, 0.5f}, {0, 0}, size, colour);
  // Only the holder is switched off; cover and panel keep their own state, so activating the
  // holder brings both up together. Callers add texts and buttons to the panel while it is hidden.
  holder.SetActive(false);
  return {&holder, &panel};
}

YesNoDialog AddYesNoDialog(SceneObject& canvas, const char* name, const std::string& question) {
  YesNoDialog d;
  Dialog box = AddDialog(canvas, name, {560, 300});
  SceneObject& holder = *box.dialog;
  SceneObject& panel = *box.panel;
  d.question = &AddLabel(panel, "Question", {0.5f, 1}, {0, -90}, question);
  // AddLabel takes no size, so the label is placed again with one: 520 wide in a panel of 560,
  // which leaves 20 at each side.
  d.question->Object().GetComponent<UiRect>()->Place({0.5f, 1}, {0, -90}, {520, 80});
  // The buttons mirror each other around the middle: "Yes" covers -215 to -25 and "No" 25 to 215,
  // a gap of 50 and well inside the panel's half width of 280.
  d.yes = &AddMenuButton(panel, "Yes", {0.5f, 0}, {-120, 70}, {190, 76}, "Yes");
  d.no = &AddMenuButton(panel, "No", {0.5f, 0}, {120, 70}, {190, 76}, "No");
  d.dialog = &holder;
  return d;
}

MessageDialog AddMessageDialog(SceneObject& canvas, const char* name, const std::string& title,
                               const std::string& line, const std::string& button) {
  MessageDialog d;
  Dialog box = AddDialog(canvas, name, {580, 320});
  d.dialog = box.dialog;
  d.title = &AddText(*box.panel, "Title", {0.5f, 1}, {0, -62}, {540, 64}, title, 42);
  d.line = &AddText(*box.panel, "Line", {0.5f, 1}, {0, -136}, {540, 70}, line, 26);
  d.button = &AddMenuButton(*box.panel, "Button", {0.5f, 0}, {0, 68}, {220, 76}, button);
  return d;
}

TimedMessage& AddTimedMessage(SceneObject& canvas, const char* name, Vec2 size, Color colour,
                              float fontSize) {
  SceneObject& strip = AddPanel(canvas, name, {0.5f, 1}, {0, -150}, size, colour);
  // The component goes on the canvas and not on the strip, so it stays on an active object while
  // the strip is hidden. Each call adds one more to the same canvas, so keep the returned
  // reference to tell them apart.
  auto& message = canvas.AddComponent<TimedMessage>();
  message.panel = strip;
  // The text box is 10 narrower than the strip at each side and 4 lower at top and bottom.
  message.text = AddText(strip, "Text", {0.5f, 0.5f}, {0, 0}, size - Vec2{20, 8}, "", fontSize);
  strip.SetActive(false);
  return message;
}

SceneObject& AddLoadingPanel(SceneObject& canvas, const char* name) {
  SceneObject& panel = AddScreenCover(canvas, name, {0.04f, 0.05f, 0.09f, 0.96f});
  Label& text = AddLabel(panel, "Text", {0.5f, 0.5f}, {0, 0}, "Loading...");
  text.fontSize = 48;
  panel.SetActive(false);
  return panel;
}

Label& AddText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
               const std::string& text, float fontSize) {
  Label& label = AddLabel(parent, name, anchor, centre, text);
  label.Object().GetComponent<UiRect>()->Place(anchor, centre, size);
  label.fontSize = fontSize;
  return label;
}

SceneObject& AddIcon(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                     const char* shape, Color colour) {
  SceneObject& icon = AddWidget(parent, name, anchor, centre, size);
  auto& image = icon.AddComponent<Image>();
  image.sprite = MakeSprite(name, shape, colour);
  // An icon laid over a button would otherwise take the press meant for the button.
  image.raycastTarget = false;
  return icon;
}

// Unlike AddMenuButton this makes no "Text" child, and the picture stays a pointer target so that
// the button can be pressed.
Button& AddIconButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      const char* shape, Color colour) {
  SceneObject& o = AddWidget(parent, name, anchor, centre, size);
  o.AddComponent<Image>().sprite = MakeSprite(name, shape, colour);
  return o.AddComponent<Button>();
}

void Clicks(Button& button, SoundManager& sound) {
  button.onClick.Bind(sound, &SoundManager::ButtonClickSound);
}

Label& AddCoinLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre) {
  SceneObject& line = AddPanel(parent, name, anchor, centre, {230, 64}, {0, 0, 0, 0.5f});
  SceneObject& coin = AddWidget(line, "Coin", {0, 0.5f}, {36, 0}, {44, 44});
  coin.AddComponent<Image>().sprite = MakeSprite("coin", "circle", {1, 0.8f, 0.15f, 1});
  Label& amount = AddLabel(line, "Amount", {0, 0.5f}, {140, 0}, "0");
  // In the 230 wide panel the coin covers 14 to 58 and this box 65 to 215. With the text aligned
  // left, a growing balance extends to the right and its first digit stays beside the coin.
  amount.Object().GetComponent<UiRect>()->Place({0, 0.5f}, {140, 0}, {150, 56});
  amount.align = TextAlign::Left;
  return amount;
}

SoundManager& AddSoundManager(Scene& scene) {
  SceneObject& object = scene.CreateObject("SoundManager");
  auto& general = object.AddComponent<AudioSource>();
  // The source must not start by itself; the SoundManager is given it to play its clips. A spatial
  // blend of 0 keeps them equally loud wherever the camera stands.
  general.playOnWake = false;
  general.spatialBlend = 0;
  auto& sound = object.AddComponent<SoundManager>();
  sound.generalAudio = general;
  sound.clickSound = ClipLibrary::Shared().Get("click");
  sound.confetiSound = ClipLibrary::Shared().Get("confetti");
  sound.finalsound = ClipLibrary::Shared().Get("final");
  // This must share the SoundManager's object: BuildMenuScene fetches it from there through the
  // returned reference.
  object.AddComponent<PlayerSettings>();
  return sound;
}

SceneObject& AddDisplayStand(SceneObject& parent, float longest, float yaw) {
  // A vehicle 4.5 m long gets a radius of 2.79 m, so the disc reaches about 0.54 m past each end.
  // The disc is 0.1 thick and centred at 0.05, so it rests on the parent's ground.
  const float radius = longest * 0.62f;
  SceneObject& table = AddPart(parent, "Turntable", {0, 0.05f, 0}, Quat::Yaw(yaw));
  AddMesh(table, MeshShape::Cylinder, {radius * 2, 0.1f, radius * 2},
          MakeMaterial("turntable", {0.42f, 0.43f, 0.48f, 1}))
      .castShadow = false;
  // The light hangs under the parent and not under the disc, so turning the disc leaves it alone.
  // For 4.5 m it hangs 10.75 m up with a range of 23.5 m; the range grows faster than the height,
  // so the beam reaches the disc at any length.
  SceneObject& spot = AddPart(parent, "Spot", {0, longest * 1.5f + 4, 0}, Quat::Euler(90, 0, 0));
  auto& light = spot.AddComponent<Light>();
  light.kind = LightKind::Spot;
  light.color = {1, 0.95f, 0.85f, 1};
  light.intensity = 2.5f;
  light.range = longest * 3 + 10;
  light.spotAngle = 50;
  return table;
}

Camera& AddSceneCamera(Scene& scene, const char* name, Vec3 position, Quat rotation, Color sky) {
  SceneObject& object = scene.CreateObject(name);
  object.SetLocalPosition(position);
  object.SetLocalRotation(rotation);
  auto& camera = object.AddComponent<Camera>();
  camera.clearColor = sky;
  return camera;
}

// Call this after the vehicle is built, since it looks for components that the build adds. A
// vehicle lacking one of them just skips that step.
void StandOnShow(SceneObject& vehicle) {
  if (auto* body = vehicle.GetComponent<RigidBody>()) body->SetKinematic(true);
  // The screens it stands in are daylit, whatever the last level was.
  if (auto* controller = vehicle.GetComponent<VehicleController>()) controller->night = false;
  if (auto* engine = vehicle.GetComponent<EngineSound>()) {
    engine->soundOff = true;
    // This has to happen before the source wakes, or the engine sound may already have started.
    if (engine->audioSource) engine->audioSource->playOnWake = false;
  }
}

Prefab OnShow(const Prefab& vehicle) {
  // The lambda holds its own copy of the template, so the new one stays usable after the argument
  // is gone. The quietening runs inside the build, so each spawned copy gets it.
  return Prefab(vehicle.Name(), [vehicle](SceneObject& root) {
    vehicle.Build(root);
    StandOnShow(root);
  });
}

SceneObject& AddShowVehicle(SceneObject& parent, const Prefab& vehicle, Vec3 position,
                            Quat rotation) {
  SceneObject& root = AddPart(parent, vehicle.Name(), position, rotation);
  vehicle.Build(root);
  // The tag is replaced after Build because the template's own build marks the vehicle as the
  // player's.
  root.SetTag("Untagged");
  StandOnShow(root);
  return root;
}

}  // namespace ts
