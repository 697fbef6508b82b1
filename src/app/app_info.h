#pragma once

namespace ts {
const char* AppName();
const char* AppVersion();
}  // namespace ts
