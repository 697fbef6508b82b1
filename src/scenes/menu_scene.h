#pragma once
// "Menu", the first scene: a seaside car park with the chosen car, bus and
// truck on show, the game's title, one button per mode whose scene the game
// has, the settings, the spot light, the exit dialog and the start-up splash.

namespace ts {

class GameContent;
class Scene;
class SceneRegistry;

// `registry` tells which modes have a scene to load; a mode without one gets
// no button.
void BuildMenuScene(Scene& scene, const GameContent& content, const SceneRegistry& registry);

}  // namespace ts
