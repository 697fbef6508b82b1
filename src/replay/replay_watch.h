#pragma once
// Watching a replay: the run plays again in its level, in a scene played
// aside of the one the player was in (a result window, the menu), which is
// back as it was when the watching ends. The level's own cameras show it
// (switched with the camera button), it can be paused and sped up to 2x and
// 4x, saved as a file, and left with Back. Nothing of it is kept: the scene
// aside has a store of its own, pays nothing, opens nothing and shows no
// advert.
//
// A run that does not play as it was driven (its poses drift, or it ends
// otherwise) stops and says so: it is not shown as the player's run.

#include <functional>
#include <string>

#include "content/level_lists.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/services.h"
#include "platform/ui/label.h"
#include "replay/replay.h"
#include "replay/replay_player.h"
#include "vehicle/camera_manager.h"

namespace ts {

class ReplayWatch : public Component {
 public:
  TS_COMPONENT(ReplayWatch)

  static constexpr int kSpeeds[] = {1, 2, 4};

  Handle<ReplayPlayer> player;
  Handle<CameraManager> cameras;
  Handle<Label> title;      // what is shown, or why it is not the player's run
  Handle<Label> progress;   // "0:12 / 0:19"
  Handle<Label> speedText;  // "1x"
  Handle<Label> pauseText;  // "Pause" or "Play"
  Handle<Label> saved;      // where the file went
  std::string name;         // "Car level 5"

  // How many of the replay's frames run in this frame of the game: none
  // while paused, stopped or ended; the speed's otherwise, and a stretch of
  // frames that lasted no game time at once (a pause in the run).
  int FramesNow() const;
  bool Paused() const { return paused_; }
  int Speed() const { return kSpeeds[speed_]; }
  bool Stopped() const { return stopped_; }

  void TogglePause();
  void NextSpeed();
  void NextCamera();
  void SaveFile();
  void Back();

  void OnStart() override;
  void OnFrame() override;

 private:
  void Show();
  bool paused_ = false;
  int speed_ = 0;
  bool stopped_ = false;  // the run no longer goes as it went
  double length_ = 0;     // game time of the whole run
};

// What to watch: a replay of a level of `list`, and what to call it.
struct ReplayShow {
  Replay replay;
  LevelListId list = LevelListId::Car;
  std::string name;
};

// Plays `show` aside of the scene shown now (asked through `loader`, whose
// scenes know it by name). `dress` puts the watching's controls on the
// level scene once it is built; `ended` runs once the player is back.
void WatchReplay(SceneLoader& loader, ReplayShow show,
                 std::function<ReplayWatch&(Scene&, ReplayPlayer&)> dress,
                 std::function<void()> ended = {});

// The name a saved replay gets: "car-level-5-20270104-093012.replay".
std::string ReplayFileName(const ReplayLevel& level, int64_t recordedAt);

}  // namespace ts
