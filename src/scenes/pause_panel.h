#pragma once
// A level's pause panel for scenes that have no level menus of their own:
// "PauseMenu" over the driving view with the coin line, Resume (also Escape),
// Retry, Exit and Settings, run by a PauseMen that the controls' Pause
// button opens.

#include <string>

namespace ts {

class PauseMen;
class Scene;
struct LevelSceneParts;

// Exit loads `exitScene`. Build it after the level's vehicles, so the menu
// finds the shown one when it starts.
PauseMen& BuildPausePanel(Scene& scene, const LevelSceneParts& parts, std::string exitScene);

}  // namespace ts
