#pragma once
// Where the game keeps its files between runs: the data folder and the
// preference store's file in it.

#include <filesystem>

namespace ts {

// $XDG_DATA_HOME/tightspot when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/tightspot (the account's home folder when HOME is unset
// or relative).
std::filesystem::path DefaultDataDir();

// The same rule on given values (null for an unset variable), so it can be
// checked without touching the environment.
std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home);

// The preference store's file inside a data folder.
std::filesystem::path PrefsFileIn(const std::filesystem::path& dataDir);

}  // namespace ts
