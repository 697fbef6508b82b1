#pragma once
// Text from outside the program (a script line, a name read from a file) made
// fit for one line of a message: control characters and bytes that are not
// UTF-8 are written as \xNN (tabs as \t), and a long text is cut at a
// character's edge and says how long it was.

#include <cstddef>
#include <string>
#include <string_view>

namespace ts {

std::string PrintableText(std::string_view text, size_t most = 160);

}  // namespace ts
