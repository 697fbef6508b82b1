#pragma once
// The coin balance line of a showroom.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/label.h"

namespace ts {

class ReadTotalCoins : public Component {
 public:
  TS_COMPONENT(ReadTotalCoins)

  Handle<Label> CashTXT;

  void OnStart() override;
};

}  // namespace ts
