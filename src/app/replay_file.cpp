/*
 * Turns the bytes of a file into a replay paired with its level list, or into one line saying why
 * not. A file passes from the size check to the decoder and then to the checks of level, scene and
 * vehicle, and the first failure ends it. Comparing the replay with the present content is a
 * separate step, which callers run on a result that has passed, since it relies on the ranges
 * checked before. No state is kept between calls.
 */
#include "app/replay_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/vehicle/rim_set.h"
#include "replay/level_print.h"
#include "replay/replay_codec.h"
#include "scenes/family_scenes.h"
#include "scenes/scene_names.h"

namespace ts {

namespace {

constexpr int kRandomLevel = 55;     // of the car list and the courses
constexpr int kLastRandomPick = 28;  // the random level draws layouts 0 to this
constexpr int kPaints = 8;
constexpr int kLayouts = 3;  // the screen layouts "control" names

// In the other lists level 55 has no special meaning and is checked like any other number.
bool HasRandomLevel(LevelListId list) {
  return list == LevelListId::Car || list == LevelListId::Course ||
         list == LevelListId::TruckCourse;
}

}  // namespace

bool IsSceneOfList(LevelListId list, std::string_view scene) {
  using namespace scene_names;
  // There is no default case, so a compiler that warns about unhandled enum values points out a
  // list added later. Until it has a case, the return at the end refuses its scenes.
  switch (list) {
    case LevelListId::Car:
    case LevelListId::Bus:
    case LevelListId::Truck: {
      const FamilyScenes f = ScenesOf(list == LevelListId::Car   ? VehicleType::Car
                                      : list == LevelListId::Bus ? VehicleType::Bus
                                                                 : VehicleType::Truck);
      return scene == f.day || scene == f.night;
    }
    case LevelListId::Jeep:
      return scene == kGamePlay;
    case LevelListId::Pack2:
      return scene == kDayCar;
    case LevelListId::Course:
      return scene == kCourse;
    case LevelListId::TruckCourse:
      return scene == kTruckCourse;
  }
  return false;
}

std::optional<ReplayFile> CheckReplay(std::string_view bytes, const GameContent& content,
                                      std::string* why) {
  auto bad = [why](const std::string& what) -> std::optional<ReplayFile> {
    if (why) *why = what;
    return std::nullopt;
  };
  std::string problem;
  std::optional<Replay> replay = ReplayCodec::Decode(bytes, &problem);
  if (!replay) return bad(problem);
  const ReplayLevel& l = replay->level;
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  const LevelList* list = FindLevelList(lists, l.list);
  if (!list) return bad("a replay of a level list this game does not have (\"" + l.list + "\")");
  const bool random = HasRandomLevel(list->id) && l.level == kRandomLevel;
  // The random level stores the layout it drew, so level 55 passes with layout 28 and fails with
  // 29. Any other level must lie below the list's count and have its own number as layout: level 3
  // goes with layout 3 only.
  if (random ? l.layout > kLastRandomPick : (l.level >= list->count || l.layout != l.level))
    return bad("a replay of a level the " + std::string(list->name) + " list does not have");
  if (!IsSceneOfList(list->id, l.scene))
    return bad("a replay played in a scene (\"" + l.scene + "\") that is not one of the " +
               std::string(list->name) + " list's");
  // These are indexes from 0, so a value equal to the count is already out of range; paint 7
  // passes and 8 does not.
  if (l.vehicle >= static_cast<int>(list->vehicles->size()) || l.rims >= RimSet::kSets ||
      l.paint >= kPaints || l.control >= kLayouts)
    return bad("a replay of a vehicle, rims or paint the " + std::string(list->name) +
               " list does not have");
  // The list is copied because the pointer refers to an entry of the local lists. The reference l
  // must not be used after the move.
  return ReplayFile{std::move(*replay), *list};
}

std::optional<ReplayFile> ReadReplayFile(const std::filesystem::path& file,
                                         const GameContent& content, std::string* why) {
  auto bad = [why](const std::string& what) -> std::optional<ReplayFile> {
    if (why) *why = what;
    return std::nullopt;
  };
  std::error_code ec;
  // The error code overloads keep the file system from throwing. A folder is refused here as well,
  // with the same words as a missing file.
  if (!std::filesystem::is_regular_file(file, ec)) return bad("no such file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return bad("cannot be read: " + ec.message());
  // Checked before reading: a huge file is never read into memory.
  if (size > ReplayCodec::kMaxBytes)
    return bad("too large: a replay has at most " + std::to_string(ReplayCodec::kMaxBytes) +
               " bytes");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Copying through rdbuf leaves the state of in alone, so this catches a file that did not open.
  // An empty file passes on to the decoder as no bytes.
  if (!in && !in.eof()) return bad("cannot be read");
  return CheckReplay(bytes.str(), content, why);
}

// Call this only with a file that CheckReplay accepted, as the vehicle number is used as an index
// without another check.
bool StillTheSameLevel(const ReplayFile& file, const GameContent& content, std::string* why) {
  const ReplayLevel& l = file.replay.level;
  // The print is taken of the layout, not the level number, so for the random level it covers the
  // layout that was actually driven.
  if (LevelPrint(content, file.list, l.layout) != l.levelPrint) {
    if (why) *why = "the level's layout has changed since the run was recorded";
    return false;
  }
  const VehicleTemplate& v = (*file.list.vehicles)[static_cast<size_t>(l.vehicle)];
  if (VehiclePrint(v) != l.vehiclePrint) {
    if (why) *why = "the vehicle (" + v.name + ") drives differently since the run was recorded";
    return false;
  }
  return true;
}

}  // namespace ts
