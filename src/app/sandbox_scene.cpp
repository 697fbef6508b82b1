/*
 * Builds the sandbox scene in code: a small lit set, a sound object and a canvas of controls. One
 * SandboxCounter on the canvas joins the controls together: their events are bound to its methods,
 * and it gets handles to the label, bar and panel it changes. It is therefore created before the
 * controls, and its handles are filled in as each one appears. RegisterSandboxScene hands the
 * builder to the registry under the scene's name.
 */
#include "app/sandbox_scene.h"

#include "app/sandbox_counter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "state/sound_manager.h"

namespace ts {
namespace {

// The offsets passed as `centre` point inwards from the anchor: an anchor of 1 goes with a
// negative offset and one of 0 with a positive, as in {1, 0} with {-120, 120}.
SceneObject& Element(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size) {
  SceneObject& o = parent.AddChild(name);
  o.AddComponent<UiRect>().Place(anchor, centre, size);
  return o;
}

void Build(Scene& scene) {
  SceneObject& cam = scene.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 6, -10});
  cam.SetLocalRotation(Quat::Euler(25, 0, 0));
  cam.AddComponent<Camera>();
  SceneObject& sun = scene.CreateObject("Sun");
  sun.SetLocalRotation(Quat::Euler(50, 30, 0));
  sun.AddComponent<Light>().kind = LightKind::Directional;
  SceneObject& ground = scene.CreateObject("Ground");
  auto& groundMesh = ground.AddComponent<MeshRenderer>();
  groundMesh.mesh = {MeshShape::Plane, {40, 0, 40}};
  groundMesh.material = MakeMaterial("asphalt", {0.3f, 0.3f, 0.32f, 1});
  SceneObject& box = scene.CreateObject("Box");
  box.SetLocalPosition({0, 0.5f, 0});
  box.AddComponent<MeshRenderer>().material = MakeMaterial("box", {0.9f, 0.4f, 0.1f, 1});

  SceneObject& sound = scene.CreateObject("SoundManager");
  auto& source = sound.AddComponent<AudioSource>();
  source.spatialBlend = 0;
  auto& player = sound.AddComponent<SoundManager>();
  // The source sits on the same object as the SoundManager that uses it, so the two share one
  // lifetime.
  player.generalAudio = &source;
  player.clickSound = AudioClip::Silent("click", 0.08f);
  player.confetiSound = AudioClip::Silent("confetti", 1.2f);
  player.finalsound = AudioClip::Silent("final", 2.5f);

  SceneObject& canvasObj = scene.CreateObject("Canvas");
  canvasObj.AddComponent<Canvas>();
  canvasObj.AddComponent<UiRect>().Stretch();
  auto& counter = canvasObj.AddComponent<SandboxCounter>();

  SceneObject& count = Element(canvasObj, "Count", {0.5f, 1}, {0, -50}, {200, 60});
  auto& label = count.AddComponent<Label>();
  label.text = "0";
  counter.countText = &label;

  SceneObject& barObj = Element(canvasObj, "Bar", {0.5f, 1}, {0, -110}, {400, 24});
  auto& bar = barObj.AddComponent<Image>();
  bar.sprite = MakeSprite("bar", "rounded", {0.2f, 0.8f, 0.3f, 1});
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0;
  counter.bar = &bar;

  SceneObject& controls = Element(canvasObj, "Controls", {1, 0}, {-120, 120}, {200, 200});
  SceneObject& accel = Element(controls, "Accelerator", {0.5f, 0.5f}, {0, 0}, {120, 160});
  accel.AddComponent<Image>().sprite = MakeSprite("pedal", "pedal");
  auto& accelButton = accel.AddComponent<Button>();
  // One tap reaches the counter by three events: the press starts the bar filling, the release
  // stops it, and the click adds one to the count. Holding therefore fills the bar without raising
  // the count.
  accelButton.onClick.Bind(counter, &SandboxCounter::Count);
  accelButton.onPress.Bind(counter, &SandboxCounter::Hold, true);
  accelButton.onRelease.Bind(counter, &SandboxCounter::Hold, false);

  SceneObject& soundToggle = Element(canvasObj, "Sound", {0, 1}, {90, -50}, {140, 50});
  auto& toggle = soundToggle.AddComponent<Toggle>();
  // Set while nothing is bound yet, so giving the toggle its starting state cannot call SetSound
  // and write a "sound on" line to the log.
  toggle.SetIsOn(true, false);
  toggle.BindValue(counter, &SandboxCounter::SetSound);

  SceneObject& pause = Element(canvasObj, "Pause", {1, 1}, {-60, -50}, {80, 80});
  pause.AddComponent<Image>().sprite = MakeSprite("pause", "rounded");
  pause.AddComponent<Button>().onClick.Bind(counter, &SandboxCounter::Pause);

  SceneObject& panel = Element(canvasObj, "PausePanel", {0.5f, 0.5f}, {0, 0}, {500, 300});
  panel.AddComponent<Image>().sprite = MakeSprite("panel", "rounded", {0, 0, 0, 0.7f});
  // A child of the panel, so it shows and hides with it and can be clicked only while the game is
  // paused.
  SceneObject& resume = Element(panel, "Resume", {0.5f, 0.5f}, {0, 0}, {220, 80});
  resume.AddComponent<Image>().sprite = MakeSprite("button", "rounded");
  resume.AddComponent<Button>().onClick.Bind(counter, &SandboxCounter::Resume);
  // Hidden once its contents are built, so the scene starts unpaused; Pause shows it again through
  // the handle set below.
  panel.SetActive(false);
  counter.pausePanel = &panel;
}

}  // namespace

void RegisterSandboxScene(SceneRegistry& registry) { registry.Add(kSandboxScene, Build); }

}  // namespace ts
