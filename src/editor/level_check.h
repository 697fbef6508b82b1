#pragma once
// A player's own level as the game takes it in, from a file, a share code or
// the editor: read and checked exactly as the game's content is
// (content_loader.h), then held to what the editor makes: a parking level
// with its place or a course with its finish, a family that drives it, and
// everything within the editor's ground. Every fault is one line naming the
// file (or "level code"), the place in it and what is wrong.

#include <filesystem>
#include <string>
#include <string_view>

#include "content/content_result.h"
#include "content/level_layout.h"

namespace ts {

// A layout file's text; a level without a family is a car level.
ContentResult<LevelLayout> ReadPlayerLevel(std::string_view text, const std::string& name,
                                           std::string id);
ContentResult<LevelLayout> LoadPlayerLevel(const std::filesystem::path& file);
// Empty when `layout` is one the editor could have made.
std::string PlayerLevelFault(const LevelLayout& layout, const std::string& name);

}  // namespace ts
