#pragma once
// A marker on the objects of the on-screen driving controls; no behaviour.

#include "platform/core/component.h"

namespace ts {

class CommonOnScreenControl : public Component {
 public:
  TS_COMPONENT(CommonOnScreenControl)
};

}  // namespace ts
