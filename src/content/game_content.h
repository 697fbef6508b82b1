#pragma once
// Everything a level scene reads from the assets folder: the catalogue and
// every layout it names, checked as a whole.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "content/level_layout.h"

namespace ts {

// Where the game's content (catalogue.json, levels/) is. The program chooses
// the folder once as it starts: the one given with --assets, else
// $TIGHTSPOT_ASSETS, else the first of AssetsSearchPath() that holds a
// catalogue. Nothing of the folder where the program was built is kept in it,
// so an installed or copied program finds its content wherever it stands.
struct AssetsChoice {
  std::filesystem::path dir;  // empty when none was found
  std::string error;          // then one line for the player
};
bool IsAssetsDir(const std::filesystem::path& dir);
// Next to the program: <bindir>/../share/tightspot as installed, then
// <bindir>/assets as in a build folder; then the share folder of the prefix
// the program was built for. `program` is the running program's file.
std::vector<std::filesystem::path> AssetsSearchPath(const std::filesystem::path& program);
// `given` (--assets) when not empty, else `environment` ($TIGHTSPOT_ASSETS)
// when not empty, else the search path; a folder named but without a
// catalogue is an error, never passed over.
AssetsChoice ChooseAssetsDir(const std::filesystem::path& given,
                             const std::filesystem::path& environment,
                             const std::vector<std::filesystem::path>& searchPath);
// The running program's file (empty when the system does not say).
std::filesystem::path ProgramFile();
// The choice made from `given` (--assets), $TIGHTSPOT_ASSETS and the search
// path next to the running program. The program makes it once as it starts
// and hands the content it reads from there to whatever needs it.
AssetsChoice FindAssetsDir(const std::filesystem::path& given = {});

class GameContent {
 public:
  // Reads catalogue.json and the layouts it names. Every fault found becomes
  // one line of Problems(); the content is usable only when there are none.
  static GameContent Load(const std::filesystem::path& assets);

  bool Ok() const { return problems_.empty(); }
  const std::vector<std::string>& Problems() const { return problems_; }
  // Faults of the vehicles' model files, one line each: such a vehicle is
  // drawn with its built-in shape, so the content stays usable. The program
  // shows each as a notice once, as it starts.
  const std::vector<std::string>& ModelProblems() const { return modelProblems_; }
  const Catalogue& Catalog() const { return catalogue_; }
  // A layout the catalogue names; nullptr for any other id.
  const LevelLayout* Layout(std::string_view id) const;

  // For tools that try out layouts before writing them: a layout added (or
  // replaced, by its id) and the catalogue changed in place; the level scenes
  // play what the tool made when it registers them with this content.
  void Put(LevelLayout layout);
  Catalogue& EditCatalog() { return catalogue_; }

 private:
  // Reads the model every vehicle names and gives it to the vehicle when it
  // fits; the faults go to modelProblems_.
  void LoadModels(const std::filesystem::path& assets);

  Catalogue catalogue_;
  std::map<std::string, LevelLayout, std::less<>> layouts_;
  std::vector<std::string> problems_;
  std::vector<std::string> modelProblems_;
};

}  // namespace ts
