/*
 * Finds the folder that holds the game's content, then reads the catalogue, the layouts it lists
 * and the vehicles' models into one GameContent. FindAssetsDir gathers the candidates and
 * ChooseAssetsDir picks one or explains the failure. Load must have the catalogue first, since the
 * layout ids and the model names both come from it. Faults are collected as lines instead of
 * thrown, with model faults kept apart from the rest.
 */
#include "content/game_content.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "content/content_loader.h"
#include "platform/render/model_loader.h"

namespace ts {

namespace fs = std::filesystem;

// An empty path is refused first, because joining it would test catalogue.json in the working
// directory. The error_code form turns a failed file query into false instead of an exception.
bool IsAssetsDir(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "catalogue.json", ec);
}

std::vector<fs::path> AssetsSearchPath(const fs::path& program) {
  std::vector<fs::path> path;
  if (!program.empty()) {
    fs::path bin = program.parent_path();
    // Normalising is purely textual: /usr/bin joined with ../share gives /usr/share/tightspot,
    // without touching the disk.
    path.push_back((bin / TIGHTSPOT_DATA_FROM_BIN / "tightspot").lexically_normal());
    path.push_back(bin / "assets");
  }
  path.push_back(fs::path(TIGHTSPOT_SHARE_DIR) / "tightspot");
  return path;
}

AssetsChoice ChooseAssetsDir(const fs::path& given, const fs::path& environment,
                             const std::vector<fs::path>& searchPath) {
  auto named = [](const fs::path& dir, const std::string& by) -> AssetsChoice {
    if (IsAssetsDir(dir)) return {dir, ""};
    return {{}, by + " names " + dir.string() + ", which holds no catalogue.json"};
  };
  if (!given.empty()) return named(given, "--assets");
  if (!environment.empty()) return named(environment, "TIGHTSPOT_ASSETS");
  std::string tried;
  for (const fs::path& dir : searchPath) {
    if (IsAssetsDir(dir)) return {dir, ""};
    tried += (tried.empty() ? "" : ", ") + dir.string();
  }
  return {{},
          "cannot find the game's content (a folder with catalogue.json) in " + tried +
              "; name it with --assets DIR or TIGHTSPOT_ASSETS"};
}

fs::path ProgramFile() {
  std::error_code ec;
  // If the link cannot be read the path stays empty, and AssetsSearchPath then offers only the
  // share folder.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

AssetsChoice FindAssetsDir(const fs::path& given) {
  const char* env = std::getenv("TIGHTSPOT_ASSETS");
  // An unset variable comes back as null, which must not reach fs::path; it becomes empty and so
  // counts as not given.
  return ChooseAssetsDir(given, env ? env : "", AssetsSearchPath(ProgramFile()));
}

GameContent GameContent::Load(const std::filesystem::path& assets) {
  GameContent content;
  auto catalogue = LoadCatalogue(assets / "catalogue.json");
  if (!catalogue) {
    content.problems_.push_back(catalogue.error);
    return content;
  }
  content.catalogue_ = std::move(*catalogue.value);
  const Catalogue& c = content.catalogue_;
  // Parking levels need their place, course levels their finish.
  auto load = [&](const std::vector<std::string>& ids, bool course) {
    for (const std::string& id : ids) {
      // A layout listed twice is parsed once, but its kind is checked for each list, as one list
      // may need a place and another a finish.
      auto found = content.layouts_.find(id);
      if (found == content.layouts_.end()) {
        auto layout = LoadLevelLayout(LevelFile(assets, id));
        if (!layout) {
          content.problems_.push_back(layout.error);
          continue;
        }
        found = content.layouts_.emplace(id, std::move(*layout.value)).first;
      }
      const std::string fault =
          LayoutKindFault(found->second, course, LevelFile(assets, id).string());
      if (!fault.empty()) content.problems_.push_back(fault);
    }
  };
  for (const FamilyCatalogue* family : {&c.car, &c.bus, &c.truck, &c.jeep})
    load(family->levels, false);
  load(c.course.levels, true);
  load(c.pack2.levels, false);
  load(c.truckMenu.levels, true);
  content.LoadModels(assets);
  return content;
}

void GameContent::LoadModels(const fs::path& assets) {
  // A model several vehicles share (the truck menu's trucks) is read once
  // and checked against each of them.
  std::map<std::string, ModelLoad> read;
  // Vehicles sharing a broken model would each give the same line, so repeats are dropped.
  auto report = [this](const std::string& line) {
    if (std::find(modelProblems_.begin(), modelProblems_.end(), line) == modelProblems_.end())
      modelProblems_.push_back(line);
  };
  Catalogue& c = catalogue_;
  for (FamilyCatalogue* family : {&c.car, &c.bus, &c.truck, &c.jeep, &c.truckMenu})
    for (VehicleTemplate& v : family->vehicles) {
      if (v.model.empty()) continue;
      const fs::path file = ModelFile(assets, v.model);
      auto it = read.find(v.model);
      // Failed loads are stored too, so a bad file is not read again for the next vehicle.
      if (it == read.end())
        it = read.emplace(v.model, ModelLoader::Load(file, VehicleModel::kMostBytes)).first;
      if (!it->second) {
        report(it->second.error);
        continue;
      }
      VehicleModelLoad look = VehicleModel::Check(it->second.model, file.string(), TuningOf(v));
      if (look)
        v.look = std::move(look.look);
      else
        report(look.error);
    }
}

void GameContent::Put(LevelLayout layout) {
  // The key is copied out before the layout is moved from.
  std::string id = layout.id;
  layouts_.insert_or_assign(std::move(id), std::move(layout));
}

const LevelLayout* GameContent::Layout(std::string_view id) const {
  auto it = layouts_.find(id);
  return it == layouts_.end() ? nullptr : &it->second;
}

}  // namespace ts
