#pragma once
// A fault in the game's content (a bad price, a layout that cannot be read)
// is something the player must know: the program says it once on standard
// error as it starts, and every scene built from that content shows it on
// screen, one line at the foot of the screen over everything else, so a list
// left empty or a vehicle left out is never a mystery.

namespace ts {

class GameContent;
class Scene;

// Adds the line "ContentFault" to `scene` when `content` has faults; the
// pointer passes through it to whatever lies beneath.
void ShowContentFaults(Scene& scene, const GameContent& content);

}  // namespace ts
