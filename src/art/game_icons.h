#pragma once
// The game's icons, drawn in code as sprite shapes: steering wheel, pedals,
// gear ring, hand brake, star, lock, pause and camera.

namespace ts {

// Registers every game icon by name ("wheel", "pedal", ...) with the sprite shapes.
void AddGameIcons();

}  // namespace ts
