/*
 * Writes the stored coin balance into a label once, when the component starts.
 */
#include "garage/read_total_coins.h"

#include <string>

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

void ReadTotalCoins::OnStart() {
  if (CashTXT) CashTXT->text = "Total Scores : " + std::to_string(Prefs().GetInt(pref_keys::kCash));
}

}  // namespace ts
