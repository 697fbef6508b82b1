#pragma once
// Reads a store file the way another program would: what is committed in it
// right now, through a connection of its own.

#include <filesystem>
#include <optional>

namespace ts::test {

// The integer under `key`, or nothing when the key (or the file) is missing.
std::optional<int> CommittedInt(const std::filesystem::path& file, const char* key);

}  // namespace ts::test
