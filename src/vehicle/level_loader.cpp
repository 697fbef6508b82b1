#include "vehicle/level_loader.h"

namespace ts {

void LevelLoader::OnStart() {}

}  // namespace ts
