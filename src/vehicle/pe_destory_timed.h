#pragma once
// A marker that particle-effect objects of the scenes carry; it does nothing
// by itself.

#include "platform/core/component.h"

namespace ts {

class PEDestoryTimed : public Component {
 public:
  TS_COMPONENT(PEDestoryTimed)
};

}  // namespace ts
