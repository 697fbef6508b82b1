// Test and benchmark programs read the content of the source folder, unless
// TIGHTSPOT_ASSETS already names another (the way a player's would).
#include <stdlib.h>

namespace {
const bool kSourceAssets = (setenv("TIGHTSPOT_ASSETS", TIGHTSPOT_ASSETS_DIR, 0), true);
}  // namespace
