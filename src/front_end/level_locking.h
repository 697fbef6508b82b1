#pragma once
// The lock overlays of the level board: hides the locks of the open levels of
// the current pack, as far as the pack's level pointer says.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class LevelLocking : public Component {
 public:
  TS_COMPONENT(LevelLocking)

  std::vector<Handle<SceneObject>> Locks1;  // pack 1, in level order
  std::vector<Handle<SceneObject>> Locks2;  // pack 2, in level order
  int temp = 0;                             // the pointer of the last lock update
  // The LevelLocking of the scene that started last.
  static inline Handle<LevelLocking> instance;

  void CheckLock();

  void OnStart() override { instance = this; }
};

}  // namespace ts
