#pragma once
// Runs one parking level of the vehicle families: the six sensor flags, the
// finish countdown and finish, the optional time limit, and the two failures.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "state/vehicle_type.h"

namespace ts {

class ParkingManager : public Component {
 public:
  TS_COMPONENT(ParkingManager)

  // Set by the corner zones (t0..t3) and the end zones (tFront, tBack).
  bool t1 = false;
  bool t2 = false;
  bool t3 = false;
  bool t0 = false;
  bool tFront = false;
  bool tBack = false;
  Handle<SceneObject> FinishMenu;
  Handle<SceneObject> LBar;
  Handle<Image> Loadimg;
  Handle<SceneObject> Controller;
  Handle<SceneObject> FailedMenu;
  Handle<SceneObject> FailedMenuTime;

 private:
  bool isFinish = false;
  bool FinisheD = false;
  bool Score = false;
  double endTime = 0;

 public:
  Handle<Label> CountDownText;
  Handle<Label> CollistionCountText;
  int CollisionCount = 0;
  Handle<MeshRenderer> ParkRenderer;
  Handle<SceneObject> Helper;
  Handle<AudioSource> AlarmSound;
  ClipRef clipSucces;
  ClipRef clipLost;

 private:
  Handle<AudioSource> As;

 public:
  bool timeLimit = false;
  Handle<SceneObject> TimeDownMenu;
  VehicleType vType = VehicleType::Car;
  Handle<Label> _text;
  // The REMAINING time of the level clock.
  float seconds = 59;
  float minutes = 0;

  // Waits 4 s of game time, then finishes the level if the vehicle is still in.
  Routine CheckTimeToFinisheD();
  // Finishes the level now, once, unless it is lost. The finish window opens
  // when the parking bar is full, before the 4 s are up, and its buttons
  // reload the scene: it calls this as it opens, so the win it shows is kept
  // whatever the player presses.
  void Finish();
  void TimeDown();
  void TimeFailed();
  void CollideFailed();
  std::string ReadBestTime() const;
  std::string ReadCurrentTIme() const;

  bool AllFlagsSet() const { return t0 && t1 && t2 && t3 && tFront && tBack; }
  bool Finished() const { return FinisheD; }
  bool Failed() const { return failed_; }
  // What the finish did, for the finish window: game seconds from the
  // level's start to its finish, whether it kept a new best time, and
  // whether it opened the next level.
  double TimeTaken() const { return finishedAt_ - startedAt_; }
  bool NewBest() const { return newBest_; }
  bool OpenedNext() const { return openedNext_; }
  // The level's own sound source, made when it starts.
  AudioSource* OwnAudio() const { return As.Get(); }

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine StartSequence();
  void RecordBestTime();
  void UnlockNextLevel();
  void Fail(Handle<SceneObject>& window, bool hideCountdown);
  void ShowCountdown(int wholeSeconds);
  void PaintPlace(Color color);

  RoutineId finishCheck_ = 0;
  // Once failed, a level stays lost: a pending finish is dropped and a repeated
  // time-out does not restart the failure sound.
  bool failed_ = false;
  double startedAt_ = 0, finishedAt_ = 0;
  bool newBest_ = false;
  bool openedNext_ = false;
};

}  // namespace ts
