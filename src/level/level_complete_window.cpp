#include "level/level_complete_window.h"

#include "level/level_objects.h"

namespace ts {

void LevelCompleteWindow::OnEnable() {
  if (manager) SetShown(manager->Helper, true);
}

void LevelCompleteWindow::OnDisable() {
  if (manager) SetShown(manager->Helper, false);
}

}  // namespace ts
