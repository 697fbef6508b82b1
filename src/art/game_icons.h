#pragma once
// The game's icons, drawn in code as sprite shapes: steering wheel, pedals,
// gear ring, hand brake, star, lock, pause, camera, sun and moon, the four
// rim sets, and the level's signs: a knock, a clock, a tick, a parking
// sensor and a stop sign.

namespace ts {

// Registers every game icon by name ("wheel", "pedal", ...) with the sprite shapes.
void AddGameIcons();

}  // namespace ts
