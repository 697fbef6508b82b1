#pragma once
// "Sandbox": a small scene of on-screen controls for trying the program and
// its playtest scripts without a level.

namespace ts {

class SceneRegistry;

inline constexpr const char* kSandboxScene = "Sandbox";

void RegisterSandboxScene(SceneRegistry& registry);

}  // namespace ts
