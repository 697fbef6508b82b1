#pragma once
// The button handler of the level board and of the jeep level scene: it keeps
// the player's choice of pack, jeep and level, starts the chosen level, and
// serves the jeep scene's pause, resume, restart, next-level, main-menu and
// level-failed buttons. The jeep scene's parking place hides its driving
// controls through the shared instance when a level is won.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class UI : public Component {
 public:
  TS_COMPONENT(UI)

  Handle<SceneObject> nextButton;     // the board's Next, shown once a pack is chosen
  Handle<SceneObject> Failed;         // the jeep scene's level-failed window
  Handle<SceneObject> Controls;       // the jeep scene's driving controls
  Handle<SceneObject> LoadingScreen;  // shown while a level scene loads
  // The UI of the scene that started last; empty once its scene is gone.
  static inline Handle<UI> instance;

  // The jeep scene's pause panel: Pause shows it over the hidden controls,
  // Resume hides it again.
  Handle<SceneObject> PauseMenu;
  // The success window's Next button: shown only when the level after the
  // one played exists, so the last jeep level offers no Next.
  Handle<SceneObject> NextLevelButton;
  int levelCount = 15;  // jeep levels, 0 to levelCount - 1

  // The choices.
  void setMode(int mode);
  void setJeep(int jeep);
  void setLevel(int level);
  // Starts the chosen level of the current pack.
  void LoadLevel();
  // The jeep scene's buttons and events.
  void MainMenu();
  void Restart();
  void Pause();
  void Resume();
  void Next();
  void LevelFailed();
  void buttonClick() {}
  // Screens of the board open and close.
  void SetTrue(SceneObject* target);
  void SetFalse(SceneObject* target);

  // Whether "1Level" + 1 is a jeep level.
  bool HasNextLevel() const;

  void OnStart() override;
};

}  // namespace ts
