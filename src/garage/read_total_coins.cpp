/*
 * Shows the stored coin balance once, at start; later changes are not followed.
 */
#include "garage/read_total_coins.h"

#include <string>

#include "platform/prefs/pref_store.h"

namespace ts {

void ReadTotalCoins::OnStart() {
  if (CashTXT) CashTXT->text = "Total Scores : " + std::to_string(Prefs().GetInt("Cash"));
}

}  // namespace ts
