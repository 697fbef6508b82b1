#pragma once
// "Day_Car", the level board's timed pack: twenty car parking levels in the
// day, each on its own clock (TimerCounterRCC, minutes from the catalogue's
// LevelTime table). The level shown, its clock, its star record and the pack
// pointer all follow the level chosen on the board ("2Level"). The win window
// shows the stars and pays the coins; the failure windows (the fourth hit, the
// time-out) lead to Retry and back to the board.

namespace ts {

class GameContent;
class Scene;

void BuildDayCarScene(Scene& scene, const GameContent& content);

}  // namespace ts
