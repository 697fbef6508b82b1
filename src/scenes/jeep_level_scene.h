#pragma once
// The jeep level scene "GamePlay": every jeep stands hidden in the scene, one
// hidden root per level with its parking place, and a start marker per level;
// LevelManager shows the chosen level and puts the chosen jeep on its marker.

namespace ts {

class GameContent;
class Scene;

void BuildJeepLevelScene(Scene& scene, const GameContent& content);

}  // namespace ts
