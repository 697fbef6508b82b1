#pragma once
// Which pairs of Bullet objects may meet in the scene's physics: the usual
// collision-group test (static objects meet only moving ones), and never two
// objects of one body. The objects of a body share its positive user index, so
// a marker under the vehicle never sees the vehicle's own box.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace ts {

class PairFilter : public btOverlapFilterCallback {
 public:
  // Groups and masks of the two kinds of collision object.
  static constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
  static constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  static constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
  static constexpr int kMovingMask = btBroadphaseProxy::AllFilter;

  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace ts
