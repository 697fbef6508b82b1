#pragma once
// Text between the player and the game in a browser: a line asked for in the
// browser's own prompt box (which brings up a phone's keyboard), and text
// put on the clipboard (where the page may write it; else shown in the
// prompt box, chosen, ready to be copied by hand).

#include <optional>
#include <string>

namespace ts {

// No answer: the player cancelled (or the page has no window).
std::optional<std::string> AskTextInPage(const std::string& question, const std::string& current);
bool CopyTextInPage(const std::string& text);

}  // namespace ts
