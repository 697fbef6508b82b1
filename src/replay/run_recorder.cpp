#include "replay/run_recorder.h"

#include <ctime>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/vehicle/paint_loader.h"
#include "platform/vehicle/rim_set.h"
#include "replay/replay_codec.h"
#include "replay/replay_shelf.h"
#include "state/pref_keys.h"
#include "vehicle/level_loader.h"
#include "vehicle/level_manager.h"

namespace ts {

namespace {

// The key of the vehicle number each list's scene spawns by.
std::string VehicleKey(LevelListId list) {
  switch (list) {
    case LevelListId::Bus:
      return ChosenVehicleKey(VehicleType::Bus);
    case LevelListId::Truck:
      return ChosenVehicleKey(VehicleType::Truck);
    case LevelListId::Jeep:
      return std::string(pref_keys::kChosenJeep);
    default:
      return ChosenVehicleKey(VehicleType::Car);
  }
}

}  // namespace

double RunRecorder::Seconds() const { return Time().Now() - run_.clock.now; }

void RunRecorder::OnWake() {
  // Where game time stands as the scene is built, before its first frame.
  run_.clock = Time().Saved();
}

void RunRecorder::OnStart() {
  // The run is kept with the win's own writes when it is decided in them.
  Prefs().SetCommitHook([self = Handle<RunRecorder>(this)] {
    if (self && !self->ended_ && self->begun_) self->Judge();
  });
}

void RunRecorder::OnDisable() {
  if (Prefs().InTransaction()) return;  // the hook may be running; it checks itself
  Prefs().SetCommitHook({});
}

VehicleController* RunRecorder::Vehicle() {
  if (!vehicle_) {
    SceneObject* player = FindWithTag("Player");
    if (player) vehicle_ = player->GetComponent<VehicleController>();
  }
  return vehicle_.Get();
}

void RunRecorder::OnFixedStep() {
  if (ended_ || tooLong_) return;
  VehicleController* car = Vehicle();
  // Nothing drives the controller inside the physics steps: what it holds at
  // the frame's first is what all of them use.
  if (car)
    held_ = {car->Steering(), car->Throttle(), car->FootBrake(), car->HandBrake(),
             car->Reversing()};
  if (car && steps_ % Replay::kPoseSteps == 0)
    run_.poses.push_back({steps_, car->Object().WorldPosition(), car->Object().WorldRotation()});
  ++steps_;
}

void RunRecorder::Begin() {
  begun_ = true;
  ReplayLevel& l = run_.level;
  l.list = listName;
  l.scene = GetScene().Name();
  int root = -1;
  bool drew = false;
  if (const LevelLoader* loader = GetScene().FindComponent<LevelLoader>()) {
    root = loader->shown;
    drew = loader->drew;
  } else if (const LevelManager* manager = GetScene().FindComponent<LevelManager>()) {
    root = manager->shown;
  }
  l.layout = root;
  l.level = drew ? LevelLoader::levelno : root;
  const int chosen = Prefs().GetInt(VehicleKey(list));
  const int vehicles = static_cast<int>(vehiclePrints.size());
  l.vehicle = chosen >= 0 && chosen < vehicles ? chosen : 0;
  l.vehiclePrint = vehicles > 0 ? vehiclePrints[static_cast<size_t>(l.vehicle)] : 0;
  l.levelPrint = levelPrint && root >= 0 ? levelPrint(root) : 0;
  l.control = Prefs().GetInt(pref_keys::kScreenLayout);
  if (VehicleController* car = Vehicle()) {
    if (const RimSet* rims = car->Object().GetComponent<RimSet>()) l.rims = rims->chosenSet;
    if (const PaintLoader* paint = car->Object().GetComponent<PaintLoader>())
      l.paint = paint->chosenColour;
  }
  run_.machine = std::string(ThisMachine());
  // The gates of the level shown, as the course builds them.
  std::vector<GateController*> gates;
  for (auto& r : GetScene().Roots()) r->GetComponentsInChildren<GateController>(gates);
  for (GateController* g : gates) gates_.push_back(g);
  reached_.assign(gates_.size(), false);
}

void RunRecorder::NoteFrame() {
  const uint64_t frame = Time().FrameCount() + 1;
  if (noted_ == frame) return;
  noted_ = frame;
  if (run_.frames.size() >= ReplayCodec::kMaxFrames) {
    tooLong_ = true;
    Log::Write("this run is longer than a replay keeps: it is not recorded");
    return;
  }
  run_.frames.push_back({Time().FrameDelta(), held_});
}

void RunRecorder::NoteGates() {
  for (size_t i = 0; i < gates_.size(); ++i) {
    if (reached_[i] || !gates_[i] || !gates_[i]->Occupied()) continue;
    reached_[i] = true;
    run_.splits.push_back(static_cast<float>(Seconds()));
  }
}

void RunRecorder::OnFrame() {
  if (ended_ || tooLong_) return;
  if (!begun_) Begin();
  NoteFrame();
  if (tooLong_) return;
  NoteGates();
  Judge();
}

void RunRecorder::Judge() {
  const RunJudgement j = JudgeRun(GetScene(), list);
  if (j.state != RunState::Playing) End(j);
}

void RunRecorder::End(const RunJudgement& judgement) {
  // Decided inside a fixed step or a routine of this frame: the frame counts.
  NoteFrame();
  if (tooLong_) return;
  ended_ = true;
  run_.result = judgement.result;
  run_.result.seconds = Seconds();
  run_.recordedAt = static_cast<int64_t>(std::time(nullptr));
  if (!keep) return;
  // Inside the win's own transaction this joins it; otherwise it is one.
  PrefTransaction together(Prefs());
  best_ = ReplayShelf(Prefs()).Keep(list, run_);
}

}  // namespace ts
