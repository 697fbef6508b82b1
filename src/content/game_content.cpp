#include "content/game_content.h"

#include "content/content_loader.h"

namespace ts {

GameContent GameContent::Load(const std::filesystem::path& assets) {
  GameContent content;
  auto catalogue = LoadCatalogue(assets / "catalogue.json");
  if (!catalogue) {
    content.problems_.push_back(catalogue.error);
    return content;
  }
  content.catalogue_ = std::move(*catalogue.value);
  const Catalogue& c = content.catalogue_;
  for (const FamilyCatalogue* family : {&c.car, &c.bus, &c.truck, &c.jeep})
    for (const std::string& id : family->levels) {
      if (content.layouts_.count(id)) continue;
      auto layout = LoadLevelLayout(LevelFile(assets, id));
      if (layout)
        content.layouts_.emplace(id, std::move(*layout.value));
      else
        content.problems_.push_back(layout.error);
    }
  return content;
}

const LevelLayout* GameContent::Layout(std::string_view id) const {
  auto it = layouts_.find(id);
  return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace ts
