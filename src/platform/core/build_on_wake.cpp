/*
 * Builds the prefab under the waking object, then frees its builder when OnWake returns.
 */
#include "platform/core/build_on_wake.h"

#include "platform/core/scene.h"

namespace ts {

void BuildOnWake::OnWake() {
  Scene& scene = GetScene();
  Prefab build = std::move(content);
  content = {};
  scene.BeginBuild();
  build.Build(Object());
  scene.EndBuild();
  built_ = true;
}

}  // namespace ts
