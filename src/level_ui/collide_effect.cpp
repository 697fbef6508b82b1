/*
 * Turns the vehicle's physics callbacks into the result of a level. OnContact takes health from
 * the UIManager's collisionvalue and ends the run as lost when that reaches 0; OnTriggerEnter
 * moves it to finishing and schedules LevelComplete. Both act only while run_ is Driving, so
 * whichever comes first decides the level. The loss and the completion share RequestInterstitial,
 * which lets one request through for each OnStart.
 */
#include "level_ui/collide_effect.h"

#include "level/level_objects.h"
#include "level_ui/ui_manager.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/device/device_services.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/engine_sound.h"
#include "state/pref_keys.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

// Changes the first renderer found, on the object itself or else among its children; with an empty
// material or no renderer nothing happens.
void Repaint(SceneObject& object, const MaterialRef& material) {
  if (!material) return;
  MeshRenderer* r = object.GetComponent<MeshRenderer>();
  if (!r) r = object.GetComponentInChildren<MeshRenderer>(true);
  if (r) r->SetMaterial(material);
}

}  // namespace

void CollideEffect::OnStart() {
  instance = this;
  onetimeAds = true;
  TotalCollision = 3;
  activeScene = GetScene().Name();
}

void CollideEffect::RequestInterstitial() {
  if (!onetimeAds) return;
  onetimeAds = false;
  GetServices().ads.ShowInterstitial(interstitialAdvertiser);
}

// A new step number empties the list, so an object met through three colliders in one step costs
// one point, but a contact it reports in a later step counts again.
bool CollideEffect::CountedThisStep(SceneObject& other) {
  const PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>();
  const uint64_t step = world ? world->StepCount() : 0;
  if (step != step_) {
    step_ = step;
    touched_.clear();
  }
  for (const Handle<SceneObject>& t : touched_)
    if (t.Get() == &other) return true;
  touched_.emplace_back(&other);
  return false;
}

void CollideEffect::OnContact(const Contact& contact) {
  UIManager* ui = UIManager::instance.Get();
  if (run_ != Run::Driving || !ui || !contact.other) return;
  // A static obstacle's collider sits on the tagged object itself; a moving
  // one's may sit below its body.
  SceneObject& other = contact.other->AttachedBody() ? contact.other->AttachedBody()->Object()
                                                     : contact.OtherObject();
  if (CountedThisStep(other)) return;
  // The floor tag is read from the collider's own object, the repaint tags below from the object
  // of its body.
  if (!contact.other->Object().CompareTag("Floor")) {
    --ui->collisionvalue;
    const int star = ui->collisionvalue;
    // The lowered value is the index: going from 3 to 2 hides helthstar[2]. The bounds test covers
    // a list shorter than the health.
    if (star >= 0 && star < static_cast<int>(ui->helthstar.size()))
      SetShown(ui->helthstar[static_cast<size_t>(star)], false);
    Device().Vibrate();
  }
  if (other.CompareTag("Cones")) {
    Repaint(other, m1);
    Device().Vibrate();
  }
  if (other.CompareTag("vlc") || other.CompareTag("Obstacles")) {
    Repaint(other, m5);
    Device().Vibrate();
  }
  if (ui->collisionvalue == 0) {
    run_ = Run::Lost;
    RequestInterstitial();
    SetShown(ui->levelfailPannel, true);
    SetShown(ui->carControlls, false);
    MakeVehicleKinematic(GetScene());
    Time().SetScale(0);
  }
}

void CollideEffect::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("finsh") || run_ != Run::Driving) return;
  // Set before anything else, so a second collider entering the volume returns above and cannot
  // schedule LevelComplete twice.
  run_ = Run::Finishing;
  UIManager* ui = UIManager::instance.Get();
  if (ui) SetShown(ui->carControlls, false);
  MakeVehicleKinematic(GetScene());
  if (ui && Prefs().GetInt(pref_keys::kScreenLayout) == 0) SetShown(ui->landCam, true);
  if (ui && Prefs().GetInt(pref_keys::kScreenLayout) == 1) SetShown(ui->potCam, true);
  if (SoundManager* sound = SoundManager::instance.Get()) sound->ConfitiSound();
  if (auto* engine = Object().GetComponent<EngineSound>()) {
    engine->soundOff = true;
    if (engine->audioSource) engine->audioSource->volume = 0;
  }
  Invoke(&CollideEffect::LevelComplete, kCompleteAfter);
}

void CollideEffect::LevelComplete() {
  if (run_ != Run::Finishing) return;
  run_ = Run::Complete;
  UIManager* ui = UIManager::instance.Get();
  if (ui) {
    SetShown(ui->levelcopannel, true);
    SetShown(ui->coinsImg, true);
  }
  if (SoundManager* sound = SoundManager::instance.Get()) sound->FinalSound();
  RequestInterstitial();
  const int level = Prefs().GetInt(pref_keys::kCarLevelId);
  // Level 4 brings the offer, 0 and 5 do not, and none does once kRateUs is 1.
  if (ui && Prefs().GetInt(pref_keys::kRateUs) != 1 && level != 0 && level % 2 == 0)
    SetShown(ui->rateus, true);
}

}  // namespace ts
