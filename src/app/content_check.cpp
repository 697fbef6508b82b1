/*
 * Checks the game's content in stages and counts each line it prints as one problem. It first
 * repeats the faults noted while loading, then reads the layout and model files that no list
 * names, and stops there if the content is not usable. Otherwise it checks the levels as a set and
 * loads the scenes in a single engine, choosing level and vehicle through the preferences or, for
 * the jeep, through LevelManager::lvl. Those values carry over from one load to the next, so each
 * group puts them back when it is done.
 */
#include "app/content_check.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/level_report.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/model_loader.h"
#include "platform/runtime/engine.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"
#include "vehicle/level_manager.h"

namespace ts {

namespace {

namespace fs = std::filesystem;

// Loads one scene the way the game would and runs past the vehicle search.
bool Loads(Engine& engine, std::string_view name, std::string& fault) {
  // The fault is worded to follow the scene's name, as in "scene X is not registered". Catching
  // the exception here turns a broken scene into one line and lets the check go on with the next.
  try {
    if (!engine.LoadSceneNow(name)) {
      fault = "is not registered";
      return false;
    }
    engine.RunFrames(30);
  } catch (const std::exception& e) {
    fault = std::string("failed: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace

int CheckContent(const fs::path& assets, std::shared_ptr<const GameContent> shared,
                 std::ostream& out, const ContentCheckOptions& options) {
  int problems = 0;
  // Every fault must go through here, since this is what keeps the returned count equal to the
  // number of lines printed.
  auto report = [&](const std::string& line) {
    out << line << '\n';
    ++problems;
  };

  // The reference stays valid because the by-value parameter holds a share of the content for the
  // whole call.
  const GameContent& content = *shared;
  for (const std::string& p : content.Problems()) report(p);
  for (const std::string& p : content.ModelProblems()) report(p);

  // Layouts no level list names yet are still checked, so a draft cannot rot.
  std::set<std::string> named;
  // Gathers the layout names from all the level lists, so that the loop over the folder reads just
  // the remaining files. A name in several lists is kept once.
  const Catalogue& c = content.Catalog();
  for (const FamilyCatalogue* f : {&c.car, &c.bus, &c.truck, &c.jeep})
    named.insert(f->levels.begin(), f->levels.end());
  named.insert(c.course.levels.begin(), c.course.levels.end());
  named.insert(c.pack2.levels.begin(), c.pack2.levels.end());
  named.insert(c.truckMenu.levels.begin(), c.truckMenu.levels.end());
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty loop instead of an
  // exception, and is reported after it.
  for (const auto& entry : fs::directory_iterator(assets / "levels", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string id = entry.path().stem().string();
    if (named.count(id)) continue;
    // A file with a bad name is reported for the name alone and is not read.
    if (!IsLayoutId(id))
      report(entry.path().string() + ": /: file names of layouts use only a-z, 0-9 and _");
    else if (auto layout = LoadLevelLayout(entry.path()); !layout)
      report(layout.error);
  }
  if (ec) report((assets / "levels").string() + ": /: cannot be listed (" + ec.message() + ")");
  // So are model files no vehicle names yet (a designer's next vehicle).
  std::set<std::string> modelled;
  // Gathers model names without their extension, to compare with the stem: a vehicle with model
  // "van" covers van.glb.
  for (const FamilyCatalogue* f : {&c.car, &c.bus, &c.truck, &c.jeep, &c.truckMenu})
    for (const VehicleTemplate& v : f->vehicles) modelled.insert(v.model);
  for (const auto& entry : fs::directory_iterator(assets / "models", ec)) {
    if (entry.path().extension() != ".glb" || modelled.count(entry.path().stem().string()))
      continue;
    // The size limit goes to the loader along with the path; what it refuses becomes a problem
    // even though no vehicle uses the file.
    if (ModelLoad read = ModelLoader::Load(entry.path(), VehicleModel::kMostBytes); !read)
      report(read.error);
  }
  // The level report and the scenes below are built from this content, so they are left out when
  // it is faulty.
  if (!content.Ok()) return problems;

  // Naming a report file is what makes the bot drive the levels. The faults of the level lists are
  // reported either way.
  const bool drive = !options.reportFile.empty();
  const LevelReport levels = LevelReport::Make(shared, drive);
  for (const std::string& fault : levels.Faults(content)) report(fault);
  if (drive) {
    std::ofstream file(options.reportFile, std::ios::trunc);
    levels.WriteMarkdown(file);
    // A failed open leaves the stream in its failed state, so this one test after the writing
    // catches it too.
    if (!file) report(options.reportFile + ": cannot be written");
  }

  // Every registered scene, and in the level scenes every level and vehicle.
  Engine engine;
  // Registers the game's own scenes only; the editor and the sandbox are not part of this check.
  RegisterGameScenes(engine.Scenes(), shared);
  // Ties each scene to the preference keys for its level and vehicle and to the catalogue that
  // limits both. The jeep is handled apart, as its level is not chosen by a preference.
  struct LevelScene {
    std::string_view name;
    std::string_view levelKey;
    std::string_view vehicleKey;
    const FamilyCatalogue* family;
  } levelScenes[] = {
      {scene_names::kCarDay, pref_keys::kCarLevelId, pref_keys::kCarId, &c.car},
      {scene_names::kBusDay, pref_keys::kBusLevelId, pref_keys::kBusId, &c.bus},
      {scene_names::kTruckDay, pref_keys::kTruckLevelId, pref_keys::kTruckId, &c.truck},
  };
  // First every scene once, with the preferences as they stand; the loops after this go through
  // the levels and vehicles.
  for (const auto& entry : engine.Scenes().Entries()) {
    std::string fault;
    if (!Loads(engine, entry.name, fault)) report("scene " + entry.name + " " + fault);
  }
  for (const LevelScene& s : levelScenes) {
    auto check = [&](int level, int vehicle) {
      // Set before loading, so that the scene is built with this choice. The tests after the load
      // form one chain, so a combination adds at most one problem.
      engine.Prefs().SetInt(s.levelKey, level);
      engine.Prefs().SetInt(s.vehicleKey, vehicle);
      std::string fault;
      std::string what = "scene " + std::string(s.name) + " level " + std::to_string(level) +
                         " vehicle " + std::to_string(vehicle);
      if (!Loads(engine, s.name, fault))
        report(what + " " + fault);
      else if (engine.ActiveScene().FindAllWithTag("Player").size() != 1)
        report(what + ": no single vehicle tagged Player");
      else if (!engine.ActiveScene().FindWithTag("Manager"))
        report(what + ": no ParkingManager tagged Manager");
    };
    // Every level with vehicle 0, then every other vehicle on level 0, not every pair: 10 levels
    // and 4 vehicles take 13 loads instead of 40.
    for (int level = 0; level < s.family->slots; ++level) check(level, 0);
    for (int vehicle = 1; vehicle < static_cast<int>(s.family->vehicles.size()); ++vehicle)
      check(0, vehicle);
    // Back to 0, so the choice made here does not reach the scenes checked next.
    engine.Prefs().SetInt(s.levelKey, 0);
    engine.Prefs().SetInt(s.vehicleKey, 0);
  }
  // Every course level shows one vehicle and a finish to reach, and every
  // vehicle of the scene can be spawned.
  const struct {
    std::string_view name;
    const std::vector<std::string>& levels;
    int slots, vehicles;
  } courses[] = {
      {scene_names::kCourse, c.course.levels, c.course.slots,
       static_cast<int>(c.car.vehicles.size())},
      {scene_names::kTruckCourse, c.truckMenu.levels, c.truckMenu.slots,
       static_cast<int>(c.truckMenu.vehicles.size())},
  };
  for (const auto& course : courses) {
    auto check = [&](int level, int vehicle) {
      // Both courses take their choice from the car keys, the truck course included, which is why
      // the table above has no key columns.
      engine.Prefs().SetInt(pref_keys::kCarLevelId, level);
      engine.Prefs().SetInt(pref_keys::kCarId, vehicle);
      std::string fault, what = "scene " + std::string(course.name) + " level " +
                                std::to_string(level) + " vehicle " + std::to_string(vehicle);
      // The finish is looked up by the tag "finsh", spelled just so; a scene tagged with another
      // spelling is reported as having none.
      if (!Loads(engine, course.name, fault))
        report(what + " " + fault);
      else if (engine.ActiveScene().FindAllWithTag("Player").size() != 1)
        report(what + ": no single vehicle tagged Player");
      else if (!engine.ActiveScene().FindWithTag("finsh"))
        report(what + ": no finish volume tagged finsh");
    };
    // Without this a course with no levels would still be loaded at level 0 by the vehicle loop.
    if (course.levels.empty()) continue;
    for (int level = 0; level < course.slots; ++level) check(level, 0);
    for (int vehicle = 1; vehicle < course.vehicles; ++vehicle) check(0, vehicle);
  }
  engine.Prefs().SetInt(pref_keys::kCarId, 0);
  engine.Prefs().SetInt(pref_keys::kCarLevelId, 0);
  // The level is a static member that outlives this function, so the caller's value is kept and
  // put back after the loop.
  int savedLevel = LevelManager::lvl;
  for (int level = 0; level < c.jeep.slots; ++level) {
    LevelManager::lvl = level;
    std::string fault,
        what = "scene " + std::string(scene_names::kGamePlay) + " level " + std::to_string(level);
    if (!Loads(engine, scene_names::kGamePlay, fault))
      report(what + " " + fault);
    else if (engine.ActiveScene().FindAllWithTag("Player").size() != 1)
      report(what + ": no single jeep shown");
    else if (!engine.ActiveScene().FindWithTag("ParkPlace"))
      report(what + ": no parking place shown");
  }
  LevelManager::lvl = savedLevel;
  // Runs over the listed levels themselves, where the other groups count slots, and changes only
  // the level.
  for (size_t level = 0; level < c.pack2.levels.size(); ++level) {
    engine.Prefs().SetInt(pref_keys::kPack2Level, static_cast<int>(level));
    std::string fault,
        what = "scene " + std::string(scene_names::kDayCar) + " level " + std::to_string(level);
    if (!Loads(engine, scene_names::kDayCar, fault))
      report(what + " " + fault);
    else if (engine.ActiveScene().FindAllWithTag("Player").size() != 1)
      report(what + ": no single vehicle tagged Player");
    else if (!engine.ActiveScene().FindWithTag("Manager"))
      report(what + ": no ParkingManager tagged Manager");
  }
  engine.Prefs().SetInt(pref_keys::kPack2Level, 0);
  return problems;
}

}  // namespace ts
