#pragma once
// What the level scenes of the level packs show besides the driving view:
// the level's name and hit count in the top left, and the win window with
// its title, three stars that the window's Score lights, and the coins its
// ShowScore pays, above a row of buttons that the scene adds.

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/label.h"

namespace ts {

class Score;
class ShowScore;

// "LevelTitle" with `title`, and below it a line "Hits" whose count the
// returned label shows, named `countName`, reading `count`.
Label& AddLevelHeading(SceneObject& canvas, const std::string& title, const char* countName,
                       const std::string& count, bool withWord);

struct WinWindow {
  SceneObject* window = nullptr;  // hidden until the level is won
  Score* score = nullptr;
  ShowScore* coins = nullptr;
};

WinWindow AddWinWindow(SceneObject& canvas, const char* name, const std::string& title);

}  // namespace ts
