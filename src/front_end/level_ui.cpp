#include "front_end/level_ui.h"

#include <string>

#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

constexpr int kPackOneLevels = 15;
constexpr int kPackTwoLevels = 20;

// Shows the first `stars` stars of the group for a record of 1 to 3; any
// other record shows none. Stars are only ever shown here.
void Fill(const Handle<SceneObject>& group, int stars) {
  SceneObject* g = group.Get();
  if (!g || stars < 1 || stars > 3) return;
  const auto& children = g->Children();
  for (int i = 0; i < stars && static_cast<size_t>(i) < children.size(); ++i)
    children[static_cast<size_t>(i)]->SetActive(true);
}

void FillPack(const PrefStore& prefs, int pack, int levels,
              const std::vector<Handle<SceneObject>>& groups) {
  for (int k = 0; k < levels && static_cast<size_t>(k) < groups.size(); ++k)
    Fill(groups[static_cast<size_t>(k)], prefs.GetInt(StarsKey(pack, k)));
}

}  // namespace

void LevelUI::loadStars() {
  const PrefStore& prefs = Prefs();
  if (prefs.GetInt(pref_keys::kPackMode) == 1) FillPack(prefs, 1, kPackOneLevels, Level1Stars);
  if (prefs.GetInt(pref_keys::kPackMode) == 2) FillPack(prefs, 2, kPackTwoLevels, Level2Stars);
}

void LevelUI::LevelLoadUI() {
  const int mode = Prefs().GetInt(pref_keys::kPackMode);
  if (mode == 1) {
    if (LevelSelection1) LevelSelection1->SetActive(true);
  } else if (mode == 2) {
    if (LevelSelection2) LevelSelection2->SetActive(true);
  }
}

}  // namespace ts
