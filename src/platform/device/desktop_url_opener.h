#pragma once
// Opens a web link in the desktop's browser: runs xdg-open with the address as
// its one argument, straight, never through a shell.

#include <string>

namespace ts {

// True when the opener could be started. The address must already have been
// checked to be http(s) (DeviceServices::OpenUrl does that).
bool OpenUrlOnDesktop(const std::string& url);

}  // namespace ts
