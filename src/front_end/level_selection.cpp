/*
 * Passes the level through the static LevelManager::lvl, set before the scene load is requested.
 */
#include "front_end/level_selection.h"

#include "vehicle/level_manager.h"

namespace ts {

void levelSelection::setLevel(int level) {
  LevelManager::lvl = level;
  LoadScene("GamePlay");
}

void levelSelection::menu() { LoadScene("Menu"); }

}  // namespace ts
