// Makes the bulk of a level list: for each level from FIRST to LAST of LIST
// it generates candidates (deterministically, from the seed, the level and
// a difficulty that rises along the list), keeps those the bot wins with
// every vehicle of the family within their clock, that are alike no other
// layout of the list and that rate no easier than the level before, and
// writes the one whose rating is nearest the list's rising line as
// assets/levels/<id>.json, naming it in assets/catalogue.json. What it
// writes is ordinary hand-editable JSON; levels before FIRST (the ones
// shaped by hand) are read, not touched.
//
//   level_generator LIST FIRST LAST [--seed N] [--easy D] [--hard D]
//                   [--top RATING] [--step RISE] [--candidates K] [--dry-run]
//   level_generator --format FILE...   rewrites layouts in the written form
//   level_generator --rate LIST         prints each level's rating, part by part
//
// D: the generator's difficulty (0 to 1) at FIRST and at LAST; RATING: the
// rating (0 to 100) the line rises to at LAST; RISE: the most a level may
// rate above the one before (6).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bot/level_drive.h"
#include "bot/level_plan.h"
#include "bot/level_rating.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/layout_likeness.h"
#include "content/layout_writer.h"
#include "content/level_lists.h"
#include "level_generator/layout_generator.h"
#include "platform/core/log.h"
#include "support/source_assets.h"

using namespace ts;
namespace fs = std::filesystem;

namespace {

struct Options {
  std::string list;
  int first = 0, last = 0;
  uint64_t seed = 1;
  float easy = 0.1f, hard = 1.0f, top = 80;
  float step = 6;  // the most a level may rate above the one before
  int candidates = 10;
  bool dryRun = false;
  int only = -1;  // try this candidate alone (to look into one)
};

bool Parse(int argc, char** argv, Options& o) {
  if (argc < 4) return false;
  o.list = argv[1];
  o.first = std::atoi(argv[2]);
  o.last = std::atoi(argv[3]);
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
    if (a == "--seed")
      o.seed = std::strtoull(value(), nullptr, 10);
    else if (a == "--easy")
      o.easy = std::strtof(value(), nullptr);
    else if (a == "--hard")
      o.hard = std::strtof(value(), nullptr);
    else if (a == "--top")
      o.top = std::strtof(value(), nullptr);
    else if (a == "--step")
      o.step = std::strtof(value(), nullptr);
    else if (a == "--candidates")
      o.candidates = std::atoi(value());
    else if (a == "--only")
      o.only = std::atoi(value());
    else if (a == "--dry-run")
      o.dryRun = true;
    else
      return false;
  }
  return o.first >= 0 && o.last >= o.first;
}

// The family's parked vehicles: cars in car lots, buses at bus stops, trucks in yards.
ObstacleKind ParkedFor(LevelListId id) {
  switch (id) {
    case LevelListId::Bus:
      return ObstacleKind::ParkedBus;
    case LevelListId::Truck:
      return ObstacleKind::ParkedTruck;
    default:
      return ObstacleKind::ParkedCar;
  }
}

std::vector<std::string>* LevelsOf(Catalogue& c, LevelListId id) {
  switch (id) {
    case LevelListId::Car:
      return &c.car.levels;
    case LevelListId::Bus:
      return &c.bus.levels;
    case LevelListId::Truck:
      return &c.truck.levels;
    case LevelListId::Jeep:
      return &c.jeep.levels;
    case LevelListId::Pack2:
      return &c.pack2.levels;
    case LevelListId::Course:
      return &c.course.levels;
    case LevelListId::TruckCourse:
      return &c.truckMenu.levels;
  }
  return nullptr;
}

std::string IdFor(const LevelList& list, int level) {
  char text[64];
  std::snprintf(text, sizeof text, "%s_%02d", std::string(list.name).c_str(), level);
  return text;
}

// The content as it stands with `layout` as level `level` of the list.
std::shared_ptr<GameContent> With(const GameContent& base, LevelListId id, int level,
                                  const LevelLayout& layout) {
  auto content = std::make_shared<GameContent>(base);
  content->Put(layout);
  std::vector<std::string>& levels = *LevelsOf(content->EditCatalog(), id);
  if (static_cast<int>(levels.size()) <= level) levels.resize(static_cast<size_t>(level) + 1);
  levels[static_cast<size_t>(level)] = layout.id;
  Catalogue& c = content->EditCatalog();
  for (FamilyCatalogue* f : {&c.car, &c.bus, &c.truck, &c.jeep, &c.truckMenu})
    f->slots = std::max(f->slots, static_cast<int>(f->levels.size()));
  c.course.slots = std::max(c.course.slots, static_cast<int>(c.course.levels.size()));
  return content;
}

// Where a list's levels stand round its level: cars in lots and streets,
// buses at stations and streets, trucks in depots, the courses in turn.
LevelSetting SettingFor(LevelListId id, int level) {
  static const LevelSetting kTurns[] = {LevelSetting::Lot, LevelSetting::Street,
                                        LevelSetting::Depot};
  switch (id) {
    case LevelListId::Car:
      return level % 3 == 2 ? LevelSetting::Street : LevelSetting::Lot;
    case LevelListId::Bus:
      return level % 2 == 0 ? LevelSetting::Depot : LevelSetting::Street;
    case LevelListId::Truck:
    case LevelListId::TruckCourse:
      return LevelSetting::Depot;
    default:
      return kTurns[level % 3];
  }
}

// The catalogue with the list's levels named: only that list's "levels"
// array is rewritten, in the form it had, and every other byte is kept.
bool WriteCatalogue(const fs::path& file, LevelListId id, const std::vector<std::string>& levels) {
  if (id == LevelListId::Pack2) {
    std::cerr << "the timed pack's clocks are set by hand: not written\n";
    return false;
  }
  const char* keys[] = {"Car", "Bus", "Truck", "Jeep", "Pack2", "Course", "TruckMenu"};
  std::ifstream in(file);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const size_t section = text.find("\n \"" + std::string(keys[static_cast<int>(id)]) + "\": {");
  const size_t open = section == std::string::npos ? section : text.find("\"levels\": [", section);
  const size_t close = open == std::string::npos ? open : text.find(']', open);
  if (close == std::string::npos) {
    std::cerr << file.string() << ": no levels of " << keys[static_cast<int>(id)] << "\n";
    return false;
  }
  const size_t items = open + std::string("\"levels\": [").size();
  const bool oneALine = text[items] == '\n';
  std::string indent = "   ";
  if (oneALine) indent = text.substr(items + 1, text.find('"', items) - items - 1);
  std::string list;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (oneALine)
      list += (i ? ",\n" : "\n") + indent + "\"" + levels[i] + "\"";
    else
      list += (i ? ", \"" : "\"") + levels[i] + "\"";
  }
  if (oneALine) list += "\n" + indent.substr(0, indent.size() > 0 ? indent.size() - 1 : 0);
  text = text.substr(0, items) + list + text.substr(close);
  // Written beside it and moved over it, so no reader sees half a file.
  const fs::path written = fs::path(file).concat(".new");
  std::ofstream(written, std::ios::trunc) << text;
  std::error_code ec;
  fs::rename(written, file, ec);
  if (ec) std::cerr << file.string() << ": " << ec.message() << "\n";
  return !ec;
}

}  // namespace

// Reads each layout and writes it back in the form the generator writes.
int Format(int argc, char** argv) {
  int faults = 0;
  for (int i = 2; i < argc; ++i) {
    auto layout = LoadLevelLayout(argv[i]);
    if (!layout) {
      std::cerr << layout.error << "\n";
      ++faults;
      continue;
    }
    std::ofstream(argv[i], std::ios::trunc) << WriteLevelLayout(*layout.value);
  }
  return faults > 0 ? 1 : 0;
}

// Prints the rating of every level of a list, part by part, one a line.
int Rate(const std::string& name) {
  Log::SetEcho(false);
  const GameContent content = GameContent::Load(SourceAssetsDir());
  const std::vector<LevelList> lists = LevelLists(content.Catalog());
  const LevelList* list = FindLevelList(lists, name);
  if (!content.Ok() || !list) {
    std::cerr << "no list '" << name << "' (lists: " << LevelListNames(lists) << ")\n";
    return 2;
  }
  const bot::VehicleEnvelope envelope = bot::VehicleEnvelope::Of(*list->vehicles);
  for (size_t k = 0; k < list->layouts->size(); ++k) {
    const LevelLayout* layout = content.Layout((*list->layouts)[k]);
    if (!layout) continue;
    const bot::LevelPlan plan = bot::LevelPlan::Make(*layout, envelope);
    if (!plan.Ok()) {
      std::printf("%zu %s no way: %s\n", k, layout->id.c_str(), plan.Error().c_str());
      continue;
    }
    const int level = static_cast<int>(k);
    const bot::LevelRating r =
        bot::RateLevel(*layout, plan, envelope, list->ClockSeconds(level, *layout));
    std::printf(
        "%zu %s %.1f fit %.1f hemmed %.1f way %.1f turns %.1f manoeuvre %.1f clock %.1f "
        "course %.1f\n",
        k, layout->id.c_str(), r.Total(), r.fit, r.hemmed, r.way, r.turns, r.manoeuvre, r.clock,
        r.course);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--format") return Format(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--rate") return Rate(argv[2]);
  Options o;
  if (!Parse(argc, argv, o)) {
    std::cerr << "usage: level_generator LIST FIRST LAST [--seed N] [--easy D] [--hard D] "
                 "[--top RATING] [--step RISE] [--candidates K] [--dry-run]\n";
    return 2;
  }
  Log::SetEcho(false);
  const fs::path assets = SourceAssetsDir();
  auto content = std::make_shared<GameContent>(GameContent::Load(assets));
  if (!content->Ok()) {
    for (const std::string& p : content->Problems()) std::cerr << p << "\n";
    return 1;
  }
  const std::vector<LevelList> baseLists = LevelLists(content->Catalog());
  const LevelList* baseList = FindLevelList(baseLists, o.list);
  if (!baseList) {
    std::cerr << "no list '" << o.list << "' (lists: " << LevelListNames(baseLists) << ")\n";
    return 2;
  }
  const LevelListId id = baseList->id;
  const bot::VehicleEnvelope envelope = bot::VehicleEnvelope::Of(*baseList->vehicles);
  GeneratorRequest request;
  request.course = baseList->course;
  request.vehicle = {envelope.width, envelope.length, envelope.wheelBase, envelope.turnRadius};
  request.parked = ParkedFor(id);

  // The rating of the level before the first made here: the line starts there.
  auto rate = [&](const GameContent& c, int level, const LevelLayout& layout,
                  bot::LevelPlan& plan) {
    const std::vector<LevelList> lists = LevelLists(c.Catalog());
    const LevelList& list = *FindLevelList(lists, o.list);
    plan = bot::LevelPlan::Make(layout, envelope);
    return plan.Ok() ? bot::RateLevel(layout, plan, envelope, list.ClockSeconds(level, layout))
                     : bot::LevelRating{};
  };
  float previous = 0;
  if (o.first > 0 && o.first - 1 < static_cast<int>(baseList->layouts->size())) {
    bot::LevelPlan plan = bot::LevelPlan::Make(LevelLayout{}, envelope);
    const LevelLayout& before =
        *content->Layout((*baseList->layouts)[static_cast<size_t>(o.first - 1)]);
    previous = rate(*content, o.first - 1, before, plan).Total();
  }
  const float startRating = previous;
  std::vector<std::string> recentKinds;  // of the last two levels made
  for (int level = o.first; level <= o.last; ++level) {
    const float t = o.last == o.first ? 1.0f
                                      : static_cast<float>(level - o.first) /
                                            static_cast<float>(o.last - o.first);
    const float target =
        startRating + (o.top - startRating) * (static_cast<float>(level - o.first + 1) /
                                               static_cast<float>(o.last - o.first + 1));
    const float difficulty = o.easy + (o.hard - o.easy) * t;
    std::set<std::string> titles;
    {
      const std::vector<LevelList> lists = LevelLists(content->Catalog());
      const LevelList& list = *FindLevelList(lists, o.list);
      for (size_t k = 0; k < list.layouts->size() && static_cast<int>(k) < level; ++k)
        if (const LevelLayout* l = content->Layout((*list.layouts)[k])) titles.insert(l->title);
    }
    struct Pick {
      LevelLayout layout;
      std::string kind;
      float cost = 0;  // how far off the line, and a sort made just before
      float rating = 0;
      double seconds = 0;
      uint64_t seed = 0;
      float difficulty = 0;
    };
    std::optional<Pick> best;
    int tried = 0, lost = 0, alike = 0, easier = 0, harder = 0, noWay = 0;
    // When every candidate rates too easy after a hard level, the next
    // round asks the generator for harder ones, up to its hardest.
    for (int round = 0; round < 6 && !best; ++round)
      for (int k = round * o.candidates * 4;
           k < (round + 1) * o.candidates * 4 && (!best || tried < o.candidates * (round + 1));
           ++k) {
        if (o.only >= 0 && k != o.only) continue;
        request.seed =
            o.seed * 1000003ull + static_cast<uint64_t>(level) * 7919ull + static_cast<uint64_t>(k);
        // Around the list's difficulty, more below it than above: the rating
        // decides among them.
        request.difficulty = std::clamp(
            difficulty + 0.1f * static_cast<float>(round) + 0.03f * static_cast<float>(k % 11 - 7),
            0.0f, 1.0f);
        request.id = IdFor(*baseList, level);
        request.setting = SettingFor(id, level);
        // Parking lots take turns, so no sort comes twice running; the
        // harder sorts join the turn as the list gets harder.
        if (!request.course) {
          static const struct {
            const char* lot;
            bool backwards;
            float from;
          } kTurns[] = {{"bays aside", false, 0},      {"bays ahead", true, 0.15f},
                        {"angled bays", false, 0.25f}, {"kerb", false, 0.35f},
                        {"bays behind", false, 0.45f}, {"bays aside", true, 0.15f},
                        {"bays ahead", false, 0},      {"bays behind", true, 0.5f}};
          const int n = static_cast<int>(std::size(kTurns));
          int turn = (level + k / 4) % n;
          while (kTurns[turn].from > request.difficulty) turn = (turn + 1) % n;
          request.lot = kTurns[turn].lot;
          request.backwards = kTurns[turn].backwards;
        }
        GeneratedLayout made = GenerateLayout(request);
        LevelLayout& layout = made.layout;
        layout.title.clear();
        for (const std::string& title : made.titles)
          if (!titles.count(title)) {
            layout.title = title;
            break;
          }
        for (int n = 2; layout.title.empty(); ++n) {
          const std::string again = made.titles.front() + " " + std::to_string(n);
          if (!titles.count(again)) layout.title = again;
        }
        ++tried;
        // A clock on the family levels once they are past the first steps.
        if (!request.course && id != LevelListId::Jeep && id != LevelListId::Pack2 &&
            difficulty >= 0.2f) {
          bot::LevelPlan plan = bot::LevelPlan::Make(layout, envelope);
          if (!plan.Ok()) {
            ++noWay;
            if (std::getenv("GENERATOR_SAY"))
              std::fprintf(stderr, "  candidate %d (%s): no way: %s\n", k, made.kind.c_str(),
                           plan.Error().c_str());
            continue;
          }
          const bot::LevelRating untimed = bot::RateLevel(layout, plan, envelope, std::nullopt);
          const float wanted = untimed.estimateSeconds * (3.2f - 1.6f * difficulty);
          layout.timeLimitMinutes = std::max(0, static_cast<int>(std::ceil(wanted / 59)) - 1);
        }
        // Tried as it will be read back from its file, numbers rounded as
        // written: the bot's route can turn on a centimetre.
        if (auto written =
                ParseLevelLayout(WriteLevelLayout(layout), layout.id + ".json", layout.id))
          layout = std::move(*written.value);
        auto trial = With(*content, id, level, layout);
        bot::LevelPlan plan = bot::LevelPlan::Make(layout, envelope);
        if (!plan.Ok()) {
          ++noWay;
          if (std::getenv("GENERATOR_SAY"))
            std::fprintf(stderr, "  candidate %d (%s): no way: %s\n", k, made.kind.c_str(),
                         plan.Error().c_str());
          continue;
        }
        const bot::LevelRating parts = rate(*trial, level, layout, plan);
        const float rating = parts.Total();
        if (std::getenv("GENERATOR_SAY"))
          std::fprintf(
              stderr,
              "  candidate %d (%s, d %.2f): rated %.1f: fit %.1f hemmed %.1f way %.1f turns "
              "%.1f manoeuvre %.1f clock %.1f course %.1f\n",
              k, made.kind.c_str(), request.difficulty, rating, parts.fit, parts.hemmed, parts.way,
              parts.turns, parts.manoeuvre, parts.clock, parts.course);
        if (rating < previous - bot::kAllowedDrop + 0.5f) {
          ++easier;
          continue;
        }
        // A level far above the one before lifts the floor for every level
        // after it: the lists climb by steps.
        if (rating > previous + o.step) {
          ++harder;
          continue;
        }
        bool same = false;
        {
          const std::vector<LevelList> lists = LevelLists(trial->Catalog());
          const LevelList& list = *FindLevelList(lists, o.list);
          for (size_t i = 0; i < list.layouts->size() && !same; ++i)
            if (static_cast<int>(i) != level)
              if (const LevelLayout* other = trial->Layout((*list.layouts)[i]))
                same = LayoutsAlike(*other, layout);
        }
        if (same) {
          ++alike;
          continue;
        }
        // Near the line, and no big step up from the level before: a level
        // rated far above lifts the floor for every level after it.
        float cost = std::fabs(rating - target) + 3 * std::max(0.0f, rating - previous - 4);
        for (size_t back = 0; back < recentKinds.size(); ++back)
          if (recentKinds[recentKinds.size() - 1 - back] == made.kind)
            cost += back == 0 ? 6.0f : 3.0f;
        if (best && cost >= best->cost) continue;
        // Every vehicle of the family, through the level scene, as CI drives it.
        const std::vector<LevelList> lists = LevelLists(trial->Catalog());
        const LevelList& list = *FindLevelList(lists, o.list);
        bool won = true;
        double slowest = 0;
        for (size_t v = 0; v < list.vehicles->size() && won; ++v) {
          const bot::DriveResult r =
              bot::LevelDrive::Run(trial, list, level, static_cast<int>(v), layout, plan);
          won = r.won;
          slowest = std::max(slowest, r.seconds);
          if (!won && std::getenv("GENERATOR_SAY"))
            std::fprintf(stderr, "  candidate %d not won with the %s: %s\n", k,
                         (*list.vehicles)[v].name.c_str(), r.reason.c_str());
        }
        if (!won && o.only < 0) {
          ++lost;
          continue;
        }
        best = Pick{layout, made.kind, cost, rating, slowest, request.seed, request.difficulty};
      }
    if (!best) {
      std::cerr << o.list << " level " << level << ": no candidate kept (" << tried << " tried, "
                << noWay << " without a way, " << easier << " too easy, " << harder << " too hard, "
                << alike << " alike another, " << lost << " not won)\n";
      return 1;
    }
    std::printf("%s level %d: \"%s\" (%s, %.2f) rated %.1f (aim %.1f), bot %.1f s, seed %llu\n",
                o.list.c_str(), level, best->layout.title.c_str(), best->kind.c_str(),
                best->difficulty, best->rating, target, best->seconds,
                static_cast<unsigned long long>(best->seed));
    content = With(*content, id, level, best->layout);
    previous = best->rating;
    recentKinds.push_back(best->kind);
    if (recentKinds.size() > 2) recentKinds.erase(recentKinds.begin());
    // Written as it goes, so a run that stops part way keeps what it made.
    if (!o.dryRun) {
      std::ofstream(LevelFile(assets, best->layout.id), std::ios::trunc)
          << WriteLevelLayout(best->layout);
      WriteCatalogue(assets / "catalogue.json", id, *LevelsOf(content->EditCatalog(), id));
    }
  }
  return 0;
}
