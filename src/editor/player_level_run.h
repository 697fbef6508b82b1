#pragma once
// A player's own level being played, in the family's own level scene: while
// it lives, the store keeps nothing the level's rules write (level counts,
// best times, stars, the chosen level and vehicle, coins) and lets only the
// settings through; it watches for the win and keeps the level's best time,
// the fewest seconds from the start, under a key of its own.

#include <memory>
#include <string>

#include "content/game_content.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/prefs/pref_sandbox.h"
#include "platform/ui/label.h"

namespace ts {

class PlayerLevelRun : public Component {
 public:
  TS_COMPONENT(PlayerLevelRun)

  // Whether a key is one the player's settings keep: the volumes, the
  // controls, the aids, the drawing quality, the ghost, the controls card
  // seen once, and the editor's own keys.
  static bool KeptWhilePlaying(std::string_view key);

  // Begun by the scene builder before the level scene is built, ended with
  // this component, so the scene's own reads already see it.
  std::unique_ptr<PrefSandbox> sandbox;
  // What the level scene was built from; its layouts are read as it plays.
  std::shared_ptr<const GameContent> content;
  // Empty: no best time is kept (a level being tried in the editor).
  std::string bestKey;
  bool course = false;
  // On the win window: the time and the best.
  Handle<Label> bestText;

  void OnStart() override;
  void OnFrame() override;

  bool Won() const { return won_; }
  double Seconds() const { return seconds_; }

 private:
  bool CheckWon() const;

  double startedAt_ = 0;
  bool won_ = false;
  double seconds_ = 0;
};

}  // namespace ts
