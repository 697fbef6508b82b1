/*
 * Runs a replay in a scene played aside and shows its progress, speed and verdict on labels.
 * WatchReplay hands the scene loader a set of callbacks that share one state: they prepare the
 * store and clock, build the player and its controls, feed frames and put the shared instances
 * back at the end. In between, FramesNow sets the pace from the speed and pause state, and OnFrame
 * halts the show once the player reports a mismatch.
 */
#include "replay/replay_watch.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "replay/replay_codec.h"
#include "replay/shared_instances.h"

namespace ts {

namespace {

// Frames that last no game time (a pause in the run) go by at once, up to so many.
constexpr int kMostStillFrames = 600;

// Fractions are cut off, so 75.9 gives "1:15"; zero and below give "0:00".
std::string MinutesSeconds(double seconds) {
  const int s = seconds > 0 ? static_cast<int>(seconds) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

}  // namespace

// The count may run past the last frame; the player's BeforeFrame then has nothing left to feed
// and returns false.
int ReplayWatch::FramesNow() const {
  if (!player || paused_ || stopped_ || player->Done()) return 0;
  const auto& frames = player->replay.frames;
  size_t n = static_cast<size_t>(Speed());
  const size_t at = player->Played();
  // Starts at the first frame after the speed's share. At speed 2 from frame 10, with frames 12 to
  // 14 lasting no time, n grows from 2 to 5. The size test comes first because it guards the
  // index.
  for (int still = 0;
       at + n < frames.size() && frames[at + n].delta == 0 && still < kMostStillFrames; ++still)
    ++n;
  return static_cast<int>(n);
}

void ReplayWatch::TogglePause() {
  paused_ = !paused_;
  Show();
}

void ReplayWatch::NextSpeed() {
  // Steps through 1x, 2x and 4x, then wraps to 1x.
  speed_ = (speed_ + 1) % static_cast<int>(std::size(kSpeeds));
  Show();
}

void ReplayWatch::NextCamera() {
  if (cameras) cameras->NextCam();
}

void ReplayWatch::SaveFile() {
  if (!player) return;
  const Replay& r = player->replay;
  std::string why;
  const std::string where =
      Device().SaveFile(ReplayFileName(r.level, r.recordedAt), ReplayCodec::Encode(r), &why);
  // An empty place means the save failed, and only then is the reason shown.
  if (saved) saved->text = where.empty() ? "Not saved: " + why : "Saved: " + where;
}

void ReplayWatch::Back() {
  // A scene played aside ends at any scene load asked for in it.
  LoadScene(GetScene().Name());
}

void ReplayWatch::OnStart() {
  if (!player) return;
  for (const ReplayFrame& f : player->replay.frames) length_ += f.delta;
  Show();
}

void ReplayWatch::OnFrame() {
  if (!player) return;
  // A finished replay must also match in result and number of poses, since a run can stay on track
  // and still end otherwise. Nothing sets stopped_ back, so FramesNow gives 0 from here on.
  if (!stopped_ && (!player->OnTrack() || (player->Done() && !player->Reproduced()))) {
    stopped_ = true;
    paused_ = false;
  }
  Show();
}

void ReplayWatch::Show() {
  if (!player) return;
  const Replay& r = player->replay;
  if (title) {
    if (stopped_) {
      title->text = r.machine == ThisMachine()
                        ? "This replay no longer plays as it was driven: it is not the run"
                        : "Recorded on " + r.machine + ": it drives differently here and " +
                              "cannot be trusted";
    } else if (player->Done()) {
      title->text = "Replay of " + name + ": " + DescribeResult(r.result);
    } else {
      title->text = "Replay of " + name;
    }
  }
  // PrepareReplay set the clock to r.clock, so the difference is the game time played. A start at
  // 100 and a clock now at 112.5 show as "0:12".
  const double at = Time().Now() - r.clock.now;
  if (progress) progress->text = MinutesSeconds(at) + " / " + MinutesSeconds(length_);
  if (speedText) speedText->text = std::to_string(Speed()) + "x";
  if (pauseText) pauseText->text = paused_ ? "Play" : "Pause";
}

void WatchReplay(SceneLoader& loader, ReplayShow show,
                 std::function<ReplayWatch&(Scene&, ReplayPlayer&)> dress,
                 std::function<void()> ended) {
  struct Watching {
    ReplayShow show;
    SharedInstances saved;
    Handle<ReplayPlayer> player;
    Handle<ReplayWatch> watch;
  };
  // The callbacks run after this function has returned, so each holds a share of the state and it
  // lives as long as they do.
  auto w = std::make_shared<Watching>();
  w->show = std::move(show);
  AsidePlay play;
  play.scene = w->show.replay.level.scene;
  play.prepare = [w](const Services& services) {
    // Taken before anything of the replay is set up, so that Restore brings back what the player's
    // own scene had.
    w->saved = SharedInstances::Saved();
    PrepareReplay(services.clock, services.prefs, w->show.list, w->show.replay);
  };
  play.built = [w, dress](Scene& scene) {
    // The replay is passed as a copy; the player owns its own and the show keeps the one it came
    // with.
    ReplayPlayer& player = PlayReplay(scene, w->show.list, w->show.replay);
    w->player = player;
    ReplayWatch& watch = dress(scene, player);
    watch.name = w->show.name;
    w->watch = watch;
  };
  // Without a watch the scene runs at its ordinary one frame at a time.
  play.framesNow = [w] { return w->watch ? w->watch->FramesNow() : 1; };
  play.beforeFrame = [w] {
    if (w->player) w->player->BeforeFrame();
  };
  play.ended = [w, ended] {
    // Restored before the caller's ended runs, so that it already finds the old instances.
    w->saved.Restore();
    if (ended) ended();
  };
  loader.PlayAside(std::move(play));
}

std::string ReplayFileName(const ReplayLevel& level, int64_t recordedAt) {
  const std::time_t t = static_cast<std::time_t>(recordedAt);
  std::tm tm{};
#if defined(_WIN32)
  // The two platforms take these arguments in opposite order; both fill the local tm instead of a
  // shared buffer.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  char when[32];
  std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &tm);
  std::string list = level.list;
  for (char& c : list)
    if (c == '_') c = '-';
  // Levels count from 0 inside and from 1 in the name, so level 4 is saved as "level-5".
  return list + "-level-" + std::to_string(level.level + 1) + "-" + when + ".replay";
}

}  // namespace ts
