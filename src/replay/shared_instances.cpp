/*
 * Copies a fixed set of statics into a value object and writes the same set back, so the two lists
 * must match: one missing from Saved() is overwritten with its member's default, one missing from
 * Restore() keeps its latest value.
 */
#include "replay/shared_instances.h"

#include "front_end/main_utility.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {

SharedInstances SharedInstances::Saved() {
  SharedInstances s;
  s.carInput_ = CarInput::instance;
  s.sound_ = SoundManager::instance;
  s.uiManager_ = UIManager::instance;
  s.ui_ = UI::instance;
  s.score_ = Score::instance;
  s.collideEffect_ = CollideEffect::instance;
  s.timer_ = TimerCounterRCC::instance;
  s.locking_ = LevelLocking::instance;
  // If this is 1 now and later play leaves it at 3, Restore() makes it 1 again.
  s.totalCollision_ = CollideEffect::TotalCollision;
  s.levelno_ = LevelLoader::levelno;
  s.lvl_ = LevelManager::lvl;
  s.vehicleno_ = LevelManager::Vehicleno;
  s.splashShowed_ = MainUtility::isSplashShowed;
  return s;
}

// Leaves the snapshot unchanged, so it can be applied again; a default-constructed one would set
// TotalCollision to 3 and the level numbers to 0.
void SharedInstances::Restore() const {
  CarInput::instance = carInput_;
  SoundManager::instance = sound_;
  UIManager::instance = uiManager_;
  UI::instance = ui_;
  Score::instance = score_;
  CollideEffect::instance = collideEffect_;
  TimerCounterRCC::instance = timer_;
  LevelLocking::instance = locking_;
  CollideEffect::TotalCollision = totalCollision_;
  LevelLoader::levelno = levelno_;
  LevelManager::lvl = lvl_;
  LevelManager::Vehicleno = vehicleno_;
  MainUtility::isSplashShowed = splashShowed_;
}

}  // namespace ts
