#pragma once
// Opens a web link in a new browser tab, apart from the game's page: the new
// tab gets no handle back to the game (noopener) and no referrer.

#include <string>

namespace ts {

// True when the browser opened the tab (a pop-up blocker may refuse). The
// address must already have been checked to be http(s)
// (DeviceServices::OpenUrl does that).
bool OpenUrlInNewTab(const std::string& url);

}  // namespace ts
