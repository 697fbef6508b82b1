#include "front_end/main_utility.h"

#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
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
  if (prefs.GetInt(pref_keys::kFirstRun) != 3) {
    prefs.SetInt(pref_keys::kFirstRun, 3);
    prefs.SetInt(pref_keys::kCarLevelNum, 1);
    prefs.SetInt(pref_keys::kBusLevelNum, 1);
    prefs.SetInt(pref_keys::kTruckLevelNum, 1);
    prefs.SetInt(pref_keys::kAmbientSound, 3);
    prefs.SetInt(pref_keys::kDrivingScheme, 1);
    prefs.SetInt(pref_keys::kSea, 3);
    prefs.SetInt(OwnedVehicleKey(VehicleType::Car, 0), 3);
    prefs.SetInt(OwnedVehicleKey(VehicleType::Bus, 0), 3);
    prefs.SetInt(OwnedVehicleKey(VehicleType::Truck, 0), 3);
  }
  if (!isSplashShowed) {
    Show(splash, true);
    Invoke(&MainUtility::DisableSplash, 2);
  }
}

void MainUtility::DisableSplash() {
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
  spotLightActive = !spotLightActive;
  Show(UpGradeSpotLight, spotLightActive);
}

}  // namespace ts
