#include "level/parking_manager.h"

#include <algorithm>

#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "state/level_number.h"
#include "state/pref_keys.h"

namespace ts {

namespace {
constexpr double kParkSeconds = 4;
}  // namespace

void ParkingManager::OnStart() {
  startedAt_ = Time().Now();
  StartRoutine(StartSequence());
}

Routine ParkingManager::StartSequence() {
  SetShown(TimeDownMenu, timeLimit);
  endTime = Time().Now() + kParkSeconds;
  ShowCountdown(3);
  AudioSource& source = Object().AddComponent<AudioSource>();
  source.spatialBlend = 0;
  source.playOnWake = false;
  source.loop = false;
  As = source;
  co_await WaitSeconds{0.03};
}

void ParkingManager::OnFrame() {
  if (FinisheD) return;
  if (AllFlagsSet()) {
    Log::Write("park correctly");
    // The check starts when the vehicle gets fully in and stays pending while
    // it stays in; leaving cancels it below. Hiding the level's object stops
    // routines, so one is started again if the pending one is gone.
    if (!isFinish || !IsRoutineRunning(finishCheck_))
      finishCheck_ = StartRoutine(CheckTimeToFinisheD());
    isFinish = true;
    PaintPlace(Color::Green());
    if (CountDownText) CountDownText->Object().SetActive(true);
    const double left = endTime - Time().Now();
    // A vehicle already inside in the level's first frame sees the full 4 s
    // left; the countdown still starts at "3".
    ShowCountdown(left > 0 ? std::min(3, static_cast<int>(left)) : 0);
  } else {
    StopRoutine(finishCheck_);
    finishCheck_ = 0;
    isFinish = false;
    SetShown(LBar, false);
    endTime = Time().Now() + kParkSeconds;
    ShowCountdown(3);
    PaintPlace(Color::White());
  }
  if (timeLimit) TimeDown();
}

Routine ParkingManager::CheckTimeToFinisheD() {
  co_await WaitSeconds{kParkSeconds};
  if (!isFinish) co_return;
  finishCheck_ = 0;
  Finish();
}

void ParkingManager::Finish() {
  if (Score || failed_) return;
  StopRoutine(finishCheck_);
  finishCheck_ = 0;
  FinisheD = true;
  Score = true;
  finishedAt_ = Time().Now();
  // The countdown has done its work; it would stand over the finish window.
  if (CountDownText) CountDownText->Object().SetActive(false);
  // Odd counts finish silently; four or more never get here in a normal level.
  if (CollisionCount < 0 || CollisionCount > 3) {
    UnlockNextLevel();
    return;
  }
  if (CollisionCount % 2 == 0 && As) As->PlayOneShot(clipSucces);
  {
    // The best time and the unlock land together: a kill in between must not
    // leave new minutes beside old seconds.
    PrefTransaction win(Prefs());
    RecordBestTime();
    UnlockNextLevel();
  }
  MakeVehicleKinematic(GetScene());
}

void ParkingManager::RecordBestTime() {
  if (!IsFamily(vType)) return;
  PrefStore& prefs = Prefs();
  const int level = prefs.GetInt(LevelIdKey(vType));
  const std::string minutesKey = BestMinutesKey(vType, level);
  const std::string secondsKey = BestSecondsKey(vType, level);
  if (prefs.GetFloat(minutesKey) == minutes && prefs.GetFloat(secondsKey) < seconds) {
    prefs.SetFloat(secondsKey, seconds);
    newBest_ = true;
  }
  if (prefs.GetFloat(minutesKey) < minutes) {
    prefs.SetFloat(minutesKey, minutes);
    prefs.SetFloat(secondsKey, seconds);
    newBest_ = true;
  }
}

void ParkingManager::UnlockNextLevel() {
  if (!IsFamily(vType)) return;
  PrefStore& prefs = Prefs();
  const int level = prefs.GetInt(LevelIdKey(vType));
  const int open = prefs.GetInt(LevelNumKey(vType));
  if (NextLevel(level, LevelIdKey(vType)) == open) {
    prefs.SetInt(LevelNumKey(vType), NextLevel(open, LevelNumKey(vType)));
    openedNext_ = true;
  }
}

void ParkingManager::TimeDown() {
  if (seconds > 0) {
    seconds -= Time().Delta();
    if (_text) _text->text = ClockDigits(minutes) + ":" + ClockDigits(seconds);
  } else {
    // A clock minute lasts 59 s: the label never shows :59 after a rollover.
    seconds = 59;
    if (minutes >= 1) {
      minutes -= 1;
    } else {
      minutes = 0;
      seconds = 0;
      if (_text) _text->text = "0:00";
    }
  }
  if (minutes <= 0 && seconds <= 0) TimeFailed();
}

void ParkingManager::TimeFailed() { Fail(FailedMenuTime, true); }

void ParkingManager::CollideFailed() { Fail(FailedMenu, false); }

void ParkingManager::Fail(Handle<SceneObject>& window, bool hideCountdown) {
  StopRoutine(finishCheck_);
  finishCheck_ = 0;
  if (!failed_ && As) {
    As->clip = clipLost;
    As->Play();
  }
  failed_ = true;
  SetShown(window, true);
  SetShown(LBar, false);
  if (hideCountdown && CountDownText) CountDownText->Object().SetActive(false);
  SetShown(Controller, false);
  SetEnabled(false);
  if (_text) _text->text = "00:00";
  MakeVehicleKinematic(GetScene());
}

std::string ParkingManager::ReadBestTime() const {
  if (!IsFamily(vType)) return "Best Time : 00:00";
  const PrefStore& prefs = Prefs();
  const int level = prefs.GetInt(LevelIdKey(vType));
  const float best = prefs.GetFloat(BestMinutesKey(vType, level));
  const float bestSeconds = prefs.GetFloat(BestSecondsKey(vType, level));
  return "Best Time : " + ClockDigits(best) + ":" + ClockDigits(bestSeconds);
}

std::string ParkingManager::ReadCurrentTIme() const {
  return "CurrentTime : " + ClockDigits(minutes) + ":" + ClockDigits(seconds);
}

void ParkingManager::ShowCountdown(int wholeSeconds) {
  if (CountDownText) CountDownText->text = std::to_string(wholeSeconds);
}

void ParkingManager::PaintPlace(Color color) {
  if (ParkRenderer) ParkRenderer->OwnMaterial().color = color;
}

}  // namespace ts
