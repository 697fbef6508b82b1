// What replays cost: a level's frame with its run being recorded against the
// same frame without, and with the best run's ghost driving beside it; the
// save of a best run with the win against the win alone; and how many bytes
// a minute of driving takes (the counter "bytes_per_minute"), with the
// on-screen buttons at the steady frame time of the headless loop, and with
// the wheel at frame times as the page and the desktop window measure them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/runtime/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "replay/ghost_car.h"
#include "replay/replay_codec.h"
#include "replay/replay_shelf.h"
#include "replay/run_recorder.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "support/source_assets.h"

namespace {

using namespace ts;

constexpr int kFramesPerLoad = 5000;

// Car level 5, the car held on the hand brake while the wheel turns to and
// fro: a frame of driving that never ends the level.
class Level {
 public:
  explicit Level(bool record, bool ghost = false) : record_(record) {
    Log::SetEcho(false);
    RegisterGameScenes(engine_.Scenes(), SourceContent());
    engine_.Prefs().SetInt("CarLevelID", 4);
    if (ghost) {
      // A best run to race: this level's own, recorded once beforehand.
      Level first(true);
      for (int i = 0; i < 600; ++i) first.Frame();
      Replay best = first.Recorder().Run();
      best.result.won = true;
      engine_.Prefs().SetRecording(ReplayShelf::BestKey(best.level), ReplayCodec::Encode(best));
    }
    Load();
  }
  void Load() {
    engine_.LoadSceneNow(scene_names::kCarDay);
    if (!record_) Recorder().SetEnabled(false);
    frames_ = 0;
  }
  void Frame() {
    if (SceneObject* player = engine_.ActiveScene().FindWithTag("Player"))
      if (auto* car = player->GetComponent<VehicleController>())
        car->Drive(std::sin(static_cast<float>(frames_) * 0.05f), 0, 0, 1, false);
    engine_.Frame();
    ++frames_;
  }
  int Frames() const { return frames_; }
  RunRecorder& Recorder() { return *engine_.ActiveScene().FindComponent<RunRecorder>(); }
  GhostCar& Ghost() { return *engine_.ActiveScene().FindComponent<GhostCar>(); }

 private:
  Engine engine_;
  bool record_;
  int frames_ = 0;
};

void RunFrames(benchmark::State& state, Level& level) {
  for (auto _ : state) {
    if (level.Frames() >= kFramesPerLoad) {
      state.PauseTiming();
      level.Load();
      state.ResumeTiming();
    }
    level.Frame();
  }
}

void BM_LevelFrame(benchmark::State& state) {
  Level level(false);
  RunFrames(state, level);
}

void BM_LevelFrameRecorded(benchmark::State& state) {
  Level level(true);
  RunFrames(state, level);
}

void BM_LevelFrameRecordedWithGhost(benchmark::State& state) {
  Level level(true, true);
  RunFrames(state, level);
  if (!level.Ghost().Best()) state.SkipWithError("no ghost drove");
}

// A minute of driving as the codec writes it: with the on-screen arrows and
// pedals at the headless loop's steady frame time, or with the wheel at frame
// times a window measures (`tenths`: in steps of a tenth of a millisecond, as
// a browser's clock gives them; else to the nanosecond, as the desktop's).
Replay Minute(bool wheel, bool tenths = true) {
  Replay r;
  r.level = {"car", 4, 4, "CarDay"};
  std::mt19937 jitter(7);
  std::normal_distribution<float> ms(0, 0.4f);
  float steer = 0;
  double carry = 0;
  for (int i = 0; i < 3600; ++i) {
    ReplayFrame f;
    f.delta = 1.0f / 60;
    if (wheel) {
      // A window's frame times: measured, a little off each frame, in steps
      // of a tenth of a millisecond (a browser's clock); the wheel moves.
      const double real = 1.0 / 60 + ms(jitter) / 1000.0 + carry;
      f.delta = static_cast<float>(tenths ? std::round(real * 10000) / 10000 : real);
      carry = real - f.delta;
      steer = std::sin(static_cast<float>(i) * 0.02f);
    } else {
      if (i % 90 == 0) steer = i % 180 == 0 ? -1.0f : 0.0f;  // the arrows, tapped
    }
    f.input = {steer, i % 400 < 300 ? 1.0f : 0.0f, 0, i % 400 < 300 ? 0.0f : 1.0f, false};
    r.frames.push_back(f);
  }
  // The vehicle going round at parking speed, a pose ten times a second.
  for (uint32_t s = 0; s < 3000; s += Replay::kPoseSteps) {
    const float a = static_cast<float>(s) * 0.002f;
    r.poses.push_back({s, {20 * std::sin(a), 0.31f, 20 * std::cos(a)}, Quat::Yaw(a * 57.3f + 90)});
  }
  return r;
}

void Size(benchmark::State& state, bool wheel, bool tenths = true) {
  const Replay r = Minute(wheel, tenths);
  size_t bytes = 0;
  for (auto _ : state) bytes = ReplayCodec::Encode(r).size();
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}

void BM_EncodeMinuteButtons(benchmark::State& state) { Size(state, false); }
void BM_EncodeMinuteWheel(benchmark::State& state) { Size(state, true); }
void BM_EncodeMinuteWheelDesktop(benchmark::State& state) { Size(state, true, false); }

// The save of a win: its keys alone, or with a minute's best and last run.
void Save(benchmark::State& state, bool withRun) {
  Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / "tightspot-replay-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PrefStore prefs(SqlitePrefsBackend::Open(dir / "prefs.sqlite"));
  Replay run = Minute(true);
  run.result.won = true;
  float seconds = 0;
  for (auto _ : state) {
    PrefTransaction win(prefs);
    prefs.SetFloat("CarSeconds4", seconds += 0.01f);
    prefs.SetInt("CarLevelNum", static_cast<int>(seconds * 100));
    if (withRun) {
      run.result.clockSeconds = seconds;  // each one better than the last
      ReplayShelf(prefs).Keep(LevelListId::Car, run);
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_SaveWin(benchmark::State& state) { Save(state, false); }
void BM_SaveWinWithItsRun(benchmark::State& state) { Save(state, true); }

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameRecordedWithGhost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeMinuteButtons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeMinuteWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeMinuteWheelDesktop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWinWithItsRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
