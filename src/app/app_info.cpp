// The program's name and version, shown by --version and the window title.
#include "app/app_info.h"

namespace ts {
const char* AppName() { return "Tight Spot"; }
const char* AppVersion() { return TIGHTSPOT_VERSION; }
}  // namespace ts
