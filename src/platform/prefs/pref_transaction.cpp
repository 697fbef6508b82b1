/*
 * Raises the store's depth for one scope, so the store must outlive it.
 */
#include "platform/prefs/pref_transaction.h"

#include "platform/prefs/pref_store.h"

namespace ts {

PrefTransaction::PrefTransaction(PrefStore& store) : store_(store) { store_.BeginTransaction(); }

PrefTransaction::~PrefTransaction() { store_.EndTransaction(); }

}  // namespace ts
