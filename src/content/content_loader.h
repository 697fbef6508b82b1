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

// What a layout may hold, as the reader checks it.
struct LayoutLimits {
  static constexpr float kWorld = 2000;  // metres from the origin anything may stand
  static constexpr size_t kObstacles = 500;
  static constexpr size_t kVolumes = 50;                    // gates; stop bars
  static constexpr float kMinSize = 0.05f, kMaxSize = 500;  // an obstacle's or volume's sides
  static constexpr float kMinPlaceWidth = 1, kMaxPlaceWidth = 20;
  static constexpr float kMinPlaceLength = 1, kMaxPlaceLength = 40;
  static constexpr int kMostMinutes = 60;
  static constexpr size_t kTitleLength = 200;
};

std::filesystem::path LevelFile(const std::filesystem::path& assets, std::string_view id);
// A vehicle's model file: models/<name>.glb.
std::filesystem::path ModelFile(const std::filesystem::path& assets, std::string_view model);

// Layout ids name files under levels/: lower-case letters, digits and '_'.
bool IsLayoutId(std::string_view id);
// The size an obstacle of `kind` has when its layout gives none.
Vec3 DefaultObstacleSize(ObstacleKind kind);

// What a layout lacks to be played as a parking level (`course` false: it
// needs its place) or as a course level (its finish): one line naming `file`,
// or empty when it has what it needs.
std::string LayoutKindFault(const LevelLayout& layout, bool course, const std::string& file);

ContentResult<LevelLayout> ParseLevelLayout(std::string_view text, const std::string& fileName,
                                            std::string id);
ContentResult<LevelLayout> LoadLevelLayout(const std::filesystem::path& file);
ContentResult<Catalogue> ParseCatalogue(std::string_view text, const std::string& fileName);
ContentResult<Catalogue> LoadCatalogue(const std::filesystem::path& file);

}  // namespace ts
