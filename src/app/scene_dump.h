#pragma once
// Prints a scene's object tree: paths, tags, active flags and components.

#include <ostream>

namespace ts {

class Scene;

void DumpScene(const Scene& scene, std::ostream& out);

}  // namespace ts
