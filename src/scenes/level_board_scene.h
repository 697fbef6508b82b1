#pragma once
// "LevelBoard", the front end of the two level packs: choose pack 1 (jeep
// levels, "GamePlay") or pack 2 (timed car levels, "Day_Car") and Next; on
// the pack's level panel choose a jeep (pack 1) and tap an open level to play
// it. Every level shows its best stars and, while it is locked, a lock over
// it. "Continue" starts the newest open jeep level at once; Back leads to
// "Menu".

namespace ts {

class GameContent;
class Scene;

void BuildLevelBoardScene(Scene& scene, const GameContent& content);

}  // namespace ts
