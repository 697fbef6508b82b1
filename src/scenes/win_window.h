#pragma once
// The win window of a level-pack level: its title, three stars that the
// window's Score lights, and the coins its ShowScore pays, above a row of
// buttons that the scene adds.

#include <string>

#include "platform/core/scene_object.h"

namespace ts {

class Score;
class ShowScore;

struct WinWindow {
  SceneObject* window = nullptr;  // hidden until the level is won
  Score* score = nullptr;
  ShowScore* coins = nullptr;
};

WinWindow AddWinWindow(SceneObject& canvas, const char* name, const std::string& title);

}  // namespace ts
