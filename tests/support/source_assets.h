#pragma once
// The content test, benchmark and tool programs read: the folder
// $TIGHTSPOT_ASSETS names, else the source folder's assets/.

#include <filesystem>
#include <memory>

namespace ts {

class GameContent;

std::filesystem::path SourceAssetsDir();
// The content of SourceAssetsDir(), read the first time a program asks and
// kept for the rest of it, as the game keeps the one it reads as it starts.
std::shared_ptr<const GameContent> SourceContent();

}  // namespace ts
