#pragma once
// The main menu of the vehicle families: fixes the screen set-up when it
// wakes, writes the defaults of a fresh install, shows the start-up splash
// once per run, and serves the menu's generic buttons (panels, scene loads,
// links, the spot light, the exit dialog).

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace ts {

class MainUtility : public Component {
 public:
  TS_COMPONENT(MainUtility)

  Handle<SceneObject> Loading;
  Handle<SceneObject> ExitDialoge;
  Handle<SceneObject> UpGradeSpotLight;
  bool spotLightActive = false;
  int xx = 1280;
  int yy = 720;
  Handle<SceneObject> splash;
  // The splash has been shown and hidden in this run of the game.
  static inline bool isSplashShowed = false;
  // The camera the menu is seen through; its aspect is fixed at 16:9.
  Handle<Camera> mainCamera;

  void DisableSplash();
  void SetTrue(SceneObject* target);
  void SetFalse(SceneObject* target);
  void ToggleObject(SceneObject* target);
  void LoadLevel(const std::string& name);
  void OpenURL(const std::string& url);
  void Rateus();
  void MoreApps();
  void ExitDialogeShow();
  void ExitNo();
  void ExitYes();
  void Exit();
  void SpotLightActive();
  void ActiveCarPickerObj() {}
  void AdCall() {}

  void OnWake() override;
};

}  // namespace ts
