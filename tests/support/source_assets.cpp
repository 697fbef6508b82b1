// Test and benchmark programs read the content of the source folder, unless
// TIGHTSPOT_ASSETS already names another (the way a player's would).
#include "support/source_assets.h"

#include <stdlib.h>

#include "content/game_content.h"

namespace ts {
namespace {
const bool kSourceAssets = (setenv("TIGHTSPOT_ASSETS", TIGHTSPOT_ASSETS_DIR, 0), true);
}  // namespace

std::filesystem::path SourceAssetsDir() {
  const char* named = getenv("TIGHTSPOT_ASSETS");
  return named && *named ? named : TIGHTSPOT_ASSETS_DIR;
}

std::shared_ptr<const GameContent> SourceContent() {
  static const auto content =
      std::make_shared<const GameContent>(GameContent::Load(SourceAssetsDir()));
  return content;
}

}  // namespace ts
