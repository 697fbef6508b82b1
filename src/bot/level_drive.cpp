/*
 * Plays one level without a person at the controls and reports whether its own rules call it won.
 * The constructor writes the chosen level and vehicle where the scene looks for them, loads it and
 * notes which level root is showing. Begin then sets up a run, and must come before Step, which
 * moves it through warming, driving and holding until it is over; Drive does both in one go. While
 * holding, Judge reads the outcome from the scene's own components, and Conclude turns it into the
 * result.
 */
#include "bot/level_drive.h"

#include <cmath>
#include <sstream>

#include "bot/scripted_driver.h"
#include "level/hit_counter.h"
#include "level/parking_m.h"
#include "level/parking_manager.h"
#include "level_ui/collide_effect.h"
#include "level_ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"
#include "vehicle/level_manager.h"

namespace ts::bot {

namespace {

// After the last leg: a parked vehicle wins 4 s after it is fully inside,
// and a jeep once its place's bar has filled.
constexpr double kSettleSeconds = 8;

// Loads the scene the way the front end would for this list.
bool Open(Engine& engine, const LevelList& list, int level, int vehicle) {
  // LoadSceneNow is given only a scene name, so the level and vehicle have to be stored before
  // each call.
  PrefStore& prefs = engine.Prefs();
  switch (list.id) {
    case LevelListId::Car:
    case LevelListId::Bus:
    case LevelListId::Truck: {
      static const struct {
        LevelListId id;
        std::string_view levelKey, vehicleKey, scene;
      } kFamilies[] = {
          {LevelListId::Car, pref_keys::kCarLevelId, pref_keys::kCarId, scene_names::kCarDay},
          {LevelListId::Bus, pref_keys::kBusLevelId, pref_keys::kBusId, scene_names::kBusDay},
          {LevelListId::Truck, pref_keys::kTruckLevelId, pref_keys::kTruckId,
           scene_names::kTruckDay}};
      for (const auto& f : kFamilies)
        if (f.id == list.id) {
          prefs.SetInt(f.levelKey, level);
          prefs.SetInt(f.vehicleKey, vehicle);
          return engine.LoadSceneNow(f.scene);
        }
      return false;
    }
    case LevelListId::Jeep:
      prefs.SetInt(pref_keys::kChosenJeep, vehicle);
      prefs.SetInt(pref_keys::kPack1Level, level);
      // This static belongs to the whole process, not to this engine, which is why LevelDrive
      // saves it and puts it back.
      LevelManager::lvl = level;
      return engine.LoadSceneNow(scene_names::kGamePlay);
    case LevelListId::Pack2:
      prefs.SetInt(pref_keys::kCarId, vehicle);
      prefs.SetInt(pref_keys::kPackMode, 2);
      prefs.SetInt(pref_keys::kPack2Level, level);
      return engine.LoadSceneNow(scene_names::kDayCar);
    case LevelListId::Course:
    case LevelListId::TruckCourse:
      // The truck course, too, goes by the car level number.
      prefs.SetInt(pref_keys::kCarLevelId, level);
      prefs.SetInt(pref_keys::kCarId, vehicle);
      return engine.LoadSceneNow(list.id == LevelListId::Course ? scene_names::kCourse
                                                                : scene_names::kTruckCourse);
  }
  return false;
}

// What the level's own rules say, and the hits they counted.
Outcome Judge(Scene& scene, const LevelList& list, SceneObject& player, int& hits) {
  if (list.course) {
    const CollideEffect* effect = player.GetComponent<CollideEffect>();
    // The course keeps remaining health rather than a hit count, so hits are the health lost. They
    // are read before the effect is checked, so a loss for want of an effect still reports them.
    if (UIManager* ui = UIManager::instance.Get()) hits = UIManager::kHealth - ui->collisionvalue;
    if (!effect) return Outcome::Lost;
    if (effect->State() == CollideEffect::Run::Lost) return Outcome::Lost;
    return effect->State() == CollideEffect::Run::Driving ? Outcome::Playing : Outcome::Won;
  }
  if (list.id == LevelListId::Jeep) {
    if (const HitCounter* counter = player.GetComponent<HitCounter>()) hits = counter->Count();
    // Tested before the parking place, so a jeep that has parked but reached the losing hit still
    // loses.
    if (hits >= HitCounter::kLosingHit) return Outcome::Lost;
    const ParkingM* place = scene.FindComponent<ParkingM>();
    return place && place->Succeeded() ? Outcome::Won : Outcome::Playing;
  }
  SceneObject* managerObject = scene.FindWithTag("Manager");
  const ParkingManager* manager =
      managerObject ? managerObject->GetComponent<ParkingManager>() : nullptr;
  if (!manager) return Outcome::Lost;  // removed by the fourth hit
  hits = manager->CollisionCount;
  // Both ways of losing come before Finished, so a level that is finished and failed at once
  // counts as lost.
  if (manager->Failed()) return Outcome::Lost;
  // The timed pack's own clock shows its window when it runs out.
  if (SceneObject* timeUp = scene.FindPath("/Canvas/FailedMenuTime");
      timeUp && timeUp->ActiveSelf())
    return Outcome::Lost;
  return manager->Finished() ? Outcome::Won : Outcome::Playing;
}

// The shown root's number, from its name "Level N".
int ShownRoot(Scene& scene, const LevelList& list) {
  const char* path = list.id == LevelListId::Jeep ? "/Levels" : "/LevelLoader/Levels";
  SceneObject* levels = scene.FindPath(path);
  if (!levels) return -1;
  // Takes the first active child with the prefix: "Level 12" gives "12" after six characters,
  // hence 12. The text after the prefix must start with a number, or stoi throws.
  for (auto& root : levels->Children())
    if (root->ActiveSelf() && root->Name().rfind("Level ", 0) == 0)
      return std::stoi(root->Name().substr(6));
  return -1;
}

}  // namespace

// The old jeep level is saved in the initialiser list, before Open can overwrite it. A failed load
// does not throw; it leaves a text in fault_, which Begin hands on as the reason of a run that is
// over at once.
LevelDrive::LevelDrive(std::shared_ptr<const GameContent> content, const LevelList& list, int level,
                       int vehicle, unsigned long long seed)
    : list_(list), vehicle_(vehicle), savedJeepLevel_(LevelManager::lvl) {
  EngineOptions options;
  options.seed = seed;
  engine_ = std::make_unique<Engine>(std::move(options));
  RegisterGameScenes(engine_->Scenes(), std::move(content));
  if (!Open(*engine_, list, level, vehicle)) {
    fault_ = "the level scene did not load";
    return;
  }
  engine_->Frame();  // the loader shows its level as it starts
  shown_ = ShownRoot(engine_->ActiveScene(), list);
  if (shown_ < 0) fault_ = "the scene shows no level";
}

LevelDrive::~LevelDrive() {
  // The engine goes first, so its scenes are torn down while the static still holds this drive's
  // level.
  engine_.reset();
  LevelManager::lvl = savedJeepLevel_;
}

DriveResult LevelDrive::Drive(const LevelLayout& layout, const LevelPlan& plan) {
  Begin(layout, plan);
  while (!Step(1 << 20)) {
  }
  return result_;
}

void LevelDrive::Begin(const LevelLayout& layout, const LevelPlan& plan) {
  // Only the addresses are kept, so the caller's layout and plan must outlive the run.
  layout_ = &layout;
  plan_ = &plan;
  result_ = {};
  result_.clockSeconds = list_.ClockSeconds(shown_, layout);
  driver_.reset();
  if (!fault_.empty()) {
    result_.reason = fault_;
    phase_ = Phase::Over;
    return;
  }
  warmupFrames_ = static_cast<int>(std::llround(0.5 / Engine::kFrameSeconds));
  phase_ = Phase::Warming;
}

// Leaves out the warm-up, which result_.seconds includes, and stays 0 until the driver exists.
double LevelDrive::Seconds() const { return driver_ ? driver_->SecondsDriven() + heldSeconds_ : 0; }

bool LevelDrive::Step(int frames) {
  Engine& engine = *engine_;
  // Only branches that advance the engine count towards the budget; a change of phase is free.
  // With no warm-up frames left, Step(1) finds the player, builds the driver and ticks it once. A
  // last frame may leave the verdict to the next call.
  for (int frame = 0; frame < frames && phase_ != Phase::Over;) {
    switch (phase_) {
      case Phase::Warming:
        if (warmupFrames_-- > 0) {
          engine.Frame();
          ++frame;
          continue;
        }
        player_ = engine.ActiveScene().FindWithTag("Player");
        if (!player_) {
          result_.reason = "no vehicle tagged Player";
          phase_ = Phase::Over;
          continue;
        }
        driver_ = std::make_unique<ScriptedDriver>(
            engine, *player_, *plan_, (*list_.vehicles)[static_cast<size_t>(vehicle_)]);
        // Dates the start back over the half second of warm-up and the one frame run in the
        // constructor, so the reported time covers the level from its loading.
        started_ = engine.Time().Now() - 0.5 - Engine::kFrameSeconds;
        // A 60 s clock passes 65 here, and a level without a clock passes 125.
        driver_->Begin(result_.clockSeconds.value_or(120) + 5);
        heldSeconds_ = 0;
        phase_ = Phase::Driving;
        continue;
      case Phase::Driving:
        if (!driver_->Over()) {
          driver_->Tick();
          ++frame;
          continue;
        }
        drove_ = driver_->Succeeded();
        phase_ = Phase::Holding;
        continue;
      case Phase::Holding: {
        const Outcome outcome = Judge(engine.ActiveScene(), list_, *player_, result_.hits);
        // Judged before each held frame, so a level already decided ends without holding. One
        // still undecided after the settling time is concluded as Playing, which is reported as
        // "not won".
        if (outcome != Outcome::Playing || heldSeconds_ >= kSettleSeconds) {
          Conclude(outcome);
          continue;
        }
        driver_->Hold(Engine::kFrameSeconds);
        heldSeconds_ += Engine::kFrameSeconds;
        ++frame;
        continue;
      }
      case Phase::Idle:
      case Phase::Over:
        break;
    }
  }
  return phase_ == Phase::Over;
}

void LevelDrive::Conclude(Outcome outcome) {
  DriveResult& result = result_;
  result.won = outcome == Outcome::Won;
  result.seconds = engine_->Time().Now() - started_;
  result.path = driver_->Path();
  // A win leaves the reason empty. The driver's trace is added only if it did not finish its plan,
  // which tells a driving failure from a plan driven through that the level did not accept.
  if (!result.won) {
    std::ostringstream why;
    why << (outcome == Outcome::Lost ? "lost" : "not won") << " after " << result.seconds
        << " s with " << result.hits << " hits";
    if (!drove_) why << "; the bot: " << driver_->Trace();
    const Vec3 p = player_->WorldPosition();
    why << "; stood at (" << p.x << ", " << p.z << ") heading "
        << player_->WorldRotation().YawDegrees();
    result.reason = why.str();
  }
  phase_ = Phase::Over;
}

DriveResult LevelDrive::Run(std::shared_ptr<const GameContent> content, const LevelList& list,
                            int level, int vehicle, const LevelLayout& layout,
                            const LevelPlan& plan) {
  LevelDrive drive(std::move(content), list, level, vehicle);
  return drive.Drive(layout, plan);
}

}  // namespace ts::bot
