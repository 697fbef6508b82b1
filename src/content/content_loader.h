#pragma once
// Reading the game's content files: level layouts and the catalogue. Every
// value is checked as it is read; a bad file gives one line naming the file,
// the JSON pointer of the fault and the fault itself, never a crash.

#include <filesystem>
#include <string>
#include <string_view>

#include "content/catalogue.h"
#include "content/content_result.h"
#include "content/level_layout.h"

namespace ts {

std::filesystem::path LevelFile(const std::filesystem::path& assets, std::string_view id);
// A vehicle's model file: models/<name>.glb.
std::filesystem::path ModelFile(const std::filesystem::path& assets, std::string_view model);

// Layout ids name files under levels/: lower-case letters, digits and '_'.
bool IsLayoutId(std::string_view id);
// The size an obstacle of `kind` has when its layout gives none.
Vec3 DefaultObstacleSize(ObstacleKind kind);

ContentResult<LevelLayout> ParseLevelLayout(std::string_view text, const std::string& fileName,
                                            std::string id);
ContentResult<LevelLayout> LoadLevelLayout(const std::filesystem::path& file);
ContentResult<Catalogue> ParseCatalogue(std::string_view text, const std::string& fileName);
ContentResult<Catalogue> LoadCatalogue(const std::filesystem::path& file);

}  // namespace ts
