/*
 * Ties the store's sandbox depth to a scope: the constructor raises it, the destructor lowers it.
 */
#include "platform/prefs/pref_sandbox.h"

#include "platform/prefs/pref_store.h"

namespace ts {

PrefSandbox::PrefSandbox(PrefStore& store, Keep keep) : store_(store) {
  store_.BeginSandbox(std::move(keep));
}

PrefSandbox::~PrefSandbox() { store_.EndSandbox(); }

}  // namespace ts
