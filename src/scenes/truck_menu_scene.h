#pragma once
// "TruckMenu": the truck menu in portrait, over a truck yard. The trucks of
// the menu stand on a platform one at a time; the panels (splash, privacy
// notice, layout choice, not enough coins, exit, the two loading panels) are
// wired to TruckSelection. Select leads on to the next scene in build order.

namespace ts {

class GameContent;
class Scene;

void BuildTruckMenuScene(Scene& scene, const GameContent& content);

}  // namespace ts
