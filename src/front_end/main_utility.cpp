/*
 * Sets up the canvas, orientation, camera and stored defaults when the menu wakes, then serves its
 * buttons, nearly all of which click first and then act on an object that may be empty. The splash
 * runs on a delayed call, and a static flag shared by all menus of the run keeps it from coming
 * back.
 */
#include "front_end/main_utility.h"

#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "state/first_run.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void MainUtility::OnWake() {
  Device().SetCanvasSize(xx, yy, true);
  // A wide canvas is a landscape screen: coming back from the upright truck
  // menu or a portrait level, the menu turns the screen back.
  if (xx >= yy) Device().SetOrientation(ScreenOrientation::LandscapeLeft);
  if (mainCamera) mainCamera->aspect = 1.7777778f;
  PrefStore& prefs = Prefs();
  if (!WriteFirstRunSetUp(prefs, MainMenuDefaults())) MendCutMainMenuSetUp(prefs);
  if (!isSplashShowed) {
    Show(splash, true);
    Invoke(&MainUtility::DisableSplash, 2);
  }
}

void MainUtility::DisableSplash() {
  // Set when the splash ends, not when it appears, so a menu that wakes again before then shows it
  // once more.
  isSplashShowed = true;
  Show(splash, false);
}

void MainUtility::SetTrue(SceneObject* target) {
  PlayButtonClick();
  if (target) target->SetActive(true);
}

void MainUtility::SetFalse(SceneObject* target) {
  PlayButtonClick();
  if (target) target->SetActive(false);
}

void MainUtility::ToggleObject(SceneObject* target) {
  PlayButtonClick();
  // Reads the object's own state, so it stays right after SetTrue or SetFalse changed the same
  // object.
  if (target) target->SetActive(!target->ActiveSelf());
}

void MainUtility::LoadLevel(const std::string& name) {
  PlayButtonClick();
  Show(Loading, true);
  LoadScene(name);
}

void MainUtility::OpenURL(const std::string& url) {
  PlayButtonClick();
  Device().OpenUrl(url);
}

void MainUtility::Rateus() { PlayButtonClick(); }

void MainUtility::MoreApps() { PlayButtonClick(); }

void MainUtility::ExitDialogeShow() {
  PlayButtonClick();
  Show(ExitDialoge, true);
}

void MainUtility::ExitNo() {
  PlayButtonClick();
  Show(ExitDialoge, false);
}

void MainUtility::ExitYes() {
  PlayButtonClick();
  Device().Quit();
}

void MainUtility::Exit() {
  PlayButtonClick();
  Device().Quit();
}

void MainUtility::SpotLightActive() {
  // Goes by the component's own flag instead of the object's state: if something else hides the
  // light while the flag is true, the next call only clears the flag.
  spotLightActive = !spotLightActive;
  Show(UpGradeSpotLight, spotLightActive);
}

}  // namespace ts
