/*
 * Reads the state of a run out of the level's own objects without changing them. JudgeRun picks
 * the reader for the list, and each reader fills the hits, clock, stars or health it finds and
 * moves the state away from Playing only on evidence of an end. Where signs of a loss and a win
 * are both present, the loss counts, because it is tested first. The won flag is derived once at
 * the end, so it agrees with the state.
 */
#include "replay/run_judge.h"

#include "level/hit_counter.h"
#include "level/obstacle_contact.h"
#include "level/parking_m.h"
#include "level/parking_manager.h"
#include "level/timer_counter_rcc.h"
#include "level_ui/collide_effect.h"
#include "level_ui/level_effects.h"
#include "level_ui/ui_manager.h"

namespace ts {

namespace {

// A window counts only when it and its parents are active; handles that no longer point to an
// object are skipped.
bool AnyShown(const std::vector<Handle<SceneObject>>& windows) {
  for (const auto& w : windows)
    if (w && w->ActiveInHierarchy()) return true;
  return false;
}

// Health and hits come from one value: what is left, and what is missing from kHealth. Without the
// vehicle's CollideEffect the run stays Playing, though these numbers may already be filled.
void JudgeCourse(Scene& scene, RunJudgement& j) {
  SceneObject* player = scene.FindWithTag("Player");
  const CollideEffect* effect = player ? player->GetComponent<CollideEffect>() : nullptr;
  if (const UIManager* ui = UIManager::instance.Get()) {
    j.result.health = ui->collisionvalue;
    j.result.hits = UIManager::kHealth - ui->collisionvalue;
  }
  if (!effect) return;
  // Any state other than Lost and Driving is taken as a win, so a new value added to that enum
  // would count as one too.
  if (effect->State() == CollideEffect::Run::Lost)
    j.state = RunState::Lost;
  else if (effect->State() != CollideEffect::Run::Driving)
    j.state = RunState::Won;
}

void JudgeJeep(Scene& scene, RunJudgement& j) {
  SceneObject* player = scene.FindWithTag("Player");
  if (const HitCounter* counter = player ? player->GetComponent<HitCounter>() : nullptr)
    j.result.hits = counter->Count();
  j.result.stars = CollideEffect::TotalCollision;
  // Tested before the parking place, so a vehicle that parks with its losing hit has still lost.
  if (j.result.hits >= HitCounter::kLosingHit) {
    j.state = RunState::Lost;
    return;
  }
  const ParkingM* place = scene.FindComponent<ParkingM>();
  if (place && place->Succeeded()) j.state = RunState::Won;
}

void JudgeParking(Scene& scene, LevelListId list, RunJudgement& j) {
  const LevelEffects* effects = scene.FindComponent<LevelEffects>();
  SceneObject* managerObject = scene.FindWithTag("Manager");
  const ParkingManager* manager =
      managerObject ? managerObject->GetComponent<ParkingManager>() : nullptr;
  if (manager) j.result.hits = manager->CollisionCount;
  // Before the level is shown there is no manager yet, nor a vehicle.
  if (!manager && !scene.FindWithTag("Player")) return;
  if (list == LevelListId::Pack2) {
    // The pack's own clock times it, and its win window is its win.
    if (const TimerCounterRCC* clock = scene.FindComponent<TimerCounterRCC>()) {
      j.result.clock = true;
      j.result.minutes = static_cast<float>(clock->tempTime);
      j.result.clockSeconds = clock->sec;
    }
    j.result.stars = CollideEffect::TotalCollision;
    if (effects && AnyShown(effects->lossWindows))
      j.state = RunState::Lost;
    else if (effects && AnyShown(effects->winWindows))
      j.state = RunState::Won;
    // Reached after the windows, so a win window already open outweighs the missing manager.
    if (!manager && j.state == RunState::Playing) j.state = RunState::Lost;
    return;
  }
  if (!manager) {  // the fourth hit removed it
    // The count went with the manager, so the losing number is filled in for it.
    j.result.hits = ObstacleContact::kLosingHit;
    j.state = RunState::Lost;
    return;
  }
  j.result.clock = manager->timeLimit;
  j.result.minutes = manager->minutes;
  j.result.clockSeconds = manager->seconds;
  // Either sign of a loss is enough, and both come before Finished.
  if (manager->Failed() || (effects && AnyShown(effects->lossWindows)))
    j.state = RunState::Lost;
  else if (manager->Finished())
    j.state = RunState::Won;
}

}  // namespace

RunJudgement JudgeRun(Scene& scene, LevelListId list) {
  RunJudgement j;
  switch (list) {
    case LevelListId::Course:
    case LevelListId::TruckCourse:
      JudgeCourse(scene, j);
      break;
    case LevelListId::Jeep:
      JudgeJeep(scene, j);
      break;
    case LevelListId::Car:
    case LevelListId::Bus:
    case LevelListId::Truck:
    case LevelListId::Pack2:
      JudgeParking(scene, list, j);
      break;
  }
  // A run still being driven has won false, just like a lost one; only the state tells them apart.
  j.result.won = j.state == RunState::Won;
  return j;
}

}  // namespace ts
