#pragma once
// A file written whole or not at all: the text goes to a file beside it,
// onto the disk, and is then renamed over the old one, so a crash, a full
// disk or a kill leaves either the old file or the new one, never half.

#include <filesystem>
#include <string>
#include <string_view>

namespace ts {

// False, with one line in `error`, when the file could not be written; the
// old file (if any) is then as it was.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace ts
