#pragma once
// Prints a scene's object tree: paths, world positions and headings (of
// objects in the world; screen elements have none), tags, active flags and
// components.

#include <ostream>

namespace ts {

class Scene;

void DumpScene(const Scene& scene, std::ostream& out);

}  // namespace ts
