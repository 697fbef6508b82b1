/*
 * Turns JSON text into a checked level layout or catalogue, or into an error message that names
 * the file and the place in it. The two Load functions read a file within a size limit and pass
 * its text to the matching Parse function, which hands one ContentReader down through the Read
 * helpers together with the JSON path of the piece being read. That reader carries the shared
 * failure state: a helper records a fault in it and returns what it has so far, and the Parse
 * function asks it last, so a half-filled result is not handed out. Layout ids and model names are
 * checked for their form only; the files they name are not opened here.
 */
#include "content/content_loader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/content_reader.h"
#include "platform/device/device_services.h"

namespace ts {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr float kWorld = LayoutLimits::kWorld;
constexpr size_t kMaxFileBytes = 4 << 20;  // far above any real layout
constexpr int kMaxPrice = 10'000'000;      // coins
constexpr size_t kRimSets = 4;
constexpr size_t kPackTwoLevels = 20;

// The position of a name is the value of its ObstacleKind: ReadObstacle casts the index to the
// enum and ObstacleKindName indexes with it. Both directions go wrong if the order here and in the
// enum part. The message for an unknown kind in ReadObstacle spells the names out again and has to
// be kept in step by hand.
const char* const kKindNames[] = {"cone",       "barrier",    "wall",
                                  "parked_car", "parked_bus", "parked_truck"};
// Indexed by LevelSetting in the same two-way manner, by ParseLevelLayout and LevelSettingName.
const char* const kSettingNames[] = {"lot", "street", "depot"};
// Indexed by VehicleType. Jeeps have a section in the catalogue but no name here, so a layout
// cannot ask for them as its family.
const char* const kFamilyNames[] = {"car", "bus", "truck"};

}  // namespace

// Sizes are width, height and length in metres, so a parked car of {1.8, 1.4, 4.2} has the same
// body as a VehicleTemplate left at its defaults. ReadObstacle uses these when an obstacle gives
// no size of its own.
Vec3 DefaultObstacleSize(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone:
      return {0.4f, 0.7f, 0.4f};
    case ObstacleKind::Barrier:
      return {2.0f, 1.0f, 0.4f};
    case ObstacleKind::Wall:
      return {10.0f, 2.0f, 0.4f};
    case ObstacleKind::ParkedCar:
      return {1.8f, 1.4f, 4.2f};
    case ObstacleKind::ParkedBus:
      return {2.5f, 3.0f, 11.0f};
    case ObstacleKind::ParkedTruck:
      return {2.5f, 3.5f, 9.0f};
  }
  // Reached only by a value outside the enum, since each kind returns from its case.
  return {1, 1, 1};
}

namespace {

// Turns the JSON library's exceptions into a fault in the reader, so callers only have to test the
// result for a value. The path is left empty because the text as a whole is at fault.
std::optional<Json> ParseJson(std::string_view text, ContentReader& reader) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // parse_error derives from exception, so it has to be caught first; it is the one that knows
    // the byte. The general handler takes the rest, such as a number too large to be held.
    reader.Fail("", "not valid JSON at byte " + std::to_string(e.byte));
  } catch (const Json::exception&) {
    reader.Fail("", "not valid JSON");
  }
  return std::nullopt;
}

// On failure `error` holds a message in the "file: /path: reason" form that LayoutKindFault uses
// too, with "/" for the whole document, and `out` is left untouched.
bool ReadFile(const fs::path& file, std::string& out, std::string& error) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) {
    error = file.string() + ": /: cannot be read (" + ec.message() + ")";
    return false;
  }
  // Asked before the file is opened, so an oversized file is turned down without being read into
  // memory. The limit is 4 << 20, or 4,194,304 bytes; a file of exactly that size still passes.
  if (size > kMaxFileBytes) {
    error = file.string() + ": /: larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!in && !in.eof()) {
    error = file.string() + ": /: cannot be read";
    return false;
  }
  out = s.str();
  return true;
}

// The position is given no default, while a missing yaw is 0. The yaw may span two full turns
// either way and is stored as written, not wrapped: 450 stays 450.
Pose ReadPose(ContentReader& r, const Json& j, const std::string& at) {
  Pose p;
  p.position = r.Vector(j, "position", at, -kWorld, kWorld, std::nullopt);
  p.yaw = r.Number(j, "yaw", at, -720, 720, 0.0f);
  return p;
}

Volume ReadVolume(ContentReader& r, const Json& j, const std::string& at) {
  Volume v;
  // The list names the members expected at this place. A new member has to be added to such a list
  // as well as read below it.
  if (!r.Object(j, at, {"position", "yaw", "size"})) return v;
  v.pose = ReadPose(r, j, at);
  v.size = r.Vector(j, "size", at, LayoutLimits::kMinSize, LayoutLimits::kMaxSize, v.size);
  return v;
}

Obstacle ReadObstacle(ContentReader& r, const Json& j, const std::string& at) {
  Obstacle o;
  if (!r.Object(j, at, {"kind", "position", "yaw", "size", "color", "heavy"})) return o;
  // The kind has to be read before the size, because the default size depends on it. A cone
  // without a size becomes 0.4 by 0.7 by 0.4, a wall 10 by 2 by 0.4.
  std::string kind = r.Text(j, "kind", at, std::nullopt);
  bool found = false;
  for (size_t i = 0; i < std::size(kKindNames); ++i)
    if (kind == kKindNames[i]) {
      o.kind = static_cast<ObstacleKind>(i);
      found = true;
    }
  // Ok() is asked first so that a fault in reading the text itself is not followed by a second one
  // about an unknown kind.
  if (!found && r.Ok())
    r.Fail(ContentReader::Child(at, "kind"),
           "unknown kind \"" + kind +
               "\" (cone, barrier, wall, parked_car, parked_bus, parked_truck)");
  o.pose = ReadPose(r, j, at);
  o.size = r.Vector(j, "size", at, LayoutLimits::kMinSize, LayoutLimits::kMaxSize,
                    DefaultObstacleSize(o.kind));
  // Asking contains() first is required, not just tidy: the JSON library's const operator[] must
  // not be given a key that is absent. The same pairing is used for the optional members
  // elsewhere.
  if (r.Ok() && j.contains("color"))
    o.color = r.Colour(j["color"], ContentReader::Child(at, "color"));
  o.heavy = r.Boolean(j, "heavy", at, false);
  if (r.Ok() && o.heavy && o.kind != ObstacleKind::Barrier)
    r.Fail(ContentReader::Child(at, "heavy"), "only a barrier can be heavy");
  return o;
}

std::array<Color, 8> DefaultPalette() {
  return {Color{0.85f, 0.1f, 0.1f, 1}, Color{0.1f, 0.3f, 0.85f, 1},  Color{0.95f, 0.95f, 0.95f, 1},
          Color{0.1f, 0.1f, 0.1f, 1},  Color{0.95f, 0.75f, 0.1f, 1}, Color{0.1f, 0.6f, 0.2f, 1},
          Color{0.6f, 0.6f, 0.65f, 1}, Color{0.95f, 0.45f, 0.1f, 1}};
}

// Members left out keep `base`'s figures.
Handling ReadHandling(ContentReader& r, const Json& j, const std::string& at, Handling base) {
  // When the object does not pass, `base` goes back whole. Figures are layered this way:
  // Handling's own defaults, then the family's, then the vehicle's. If a family sets brake to 0.2
  // and one of its vehicles gives only steer 40, that vehicle steers 40 degrees and still brakes
  // at 0.2.
  if (!r.Object(
          j, at,
          {"steer", "steerTime", "reverseSpeed", "suspension", "engine", "brake", "handBrake"}))
    return base;
  Handling h;
  h.steerDegrees = r.Number(j, "steer", at, 10, 60, base.steerDegrees);
  h.steerSeconds = r.Number(j, "steerTime", at, 0.05f, 2, base.steerSeconds);
  h.reverseKmh = r.Number(j, "reverseSpeed", at, 2, 60, base.reverseKmh);
  h.suspension = r.Number(j, "suspension", at, 0.05f, 1, base.suspension);
  h.enginePerKg = r.Number(j, "engine", at, 0.5f, 20, base.enginePerKg);
  h.brakePerKg = r.Number(j, "brake", at, 0.01f, 2, base.brakePerKg);
  h.handBrakePerKg = r.Number(j, "handBrake", at, 0.01f, 2, base.handBrakePerKg);
  return h;
}

VehicleTemplate ReadVehicle(ContentReader& r, const Json& j, const std::string& at,
                            bool alarmByDefault, const Handling& familyHandling) {
  VehicleTemplate v;
  // Set before anything is read, so a vehicle without a handling member keeps the family's
  // figures, and one with it uses them as the base for what it leaves out.
  v.handling = familyHandling;
  if (!r.Object(j, at,
                {"name", "length", "width", "height", "mass", "topSpeed", "wheelBase", "track",
                 "wheelRadius", "reverseAlarm", "palette", "handling", "price", "model"}))
    return v;
  v.name = r.Text(j, "name", at, std::nullopt, 60);
  v.model = r.Text(j, "model", at, "", 40);
  // The name becomes part of a path in ModelFile, hence the same rule as for layout ids. An empty
  // name is allowed and means that the vehicle has no model.
  if (r.Ok() && !v.model.empty() && !IsLayoutId(v.model))
    r.Fail(ContentReader::Child(at, "model"),
           "model names use only a-z, 0-9 and _ (at most 40 characters)");
  v.length = r.Number(j, "length", at, 1, 30, v.length);
  v.width = r.Number(j, "width", at, 0.5f, 5, v.width);
  v.height = r.Number(j, "height", at, 0.5f, 6, v.height);
  v.mass = r.Number(j, "mass", at, 50, 60000, v.mass);
  v.topSpeedKmh = r.Number(j, "topSpeed", at, 5, 200, v.topSpeedKmh);
  // The default shrinks with a short body, so the length must be read first. At length 3 it is
  // min(2.6, 2.1) = 2.1; at 4.2 it stays 2.6. The track below follows the width likewise: at width
  // 1.6 it is min(1.55, 1.44) = 1.44.
  v.wheelBase = r.Number(j, "wheelBase", at, 0.5f, 25, std::min(v.wheelBase, v.length * 0.7f));
  v.track = r.Number(j, "track", at, 0.5f, 4, std::min(v.track, v.width * 0.9f));
  v.wheelRadius = r.Number(j, "wheelRadius", at, 0.1f, 1.5f, v.wheelRadius);
  v.reverseAlarm = r.Boolean(j, "reverseAlarm", at, alarmByDefault);
  v.price = r.Integer(j, "price", at, 0, kMaxPrice, 0);
  if (r.Ok() && j.contains("handling"))
    v.handling = ReadHandling(r, j["handling"], ContentReader::Child(at, "handling"), v.handling);
  // The ranges above check each figure alone; these two tests compare figures with each other. A
  // wheel base equal to the length is refused, whereas a track may equal the width.
  if (r.Ok() && v.wheelBase >= v.length)
    r.Fail(ContentReader::Child(at, "wheelBase"), "must be shorter than the length");
  if (r.Ok() && v.track > v.width)
    r.Fail(ContentReader::Child(at, "track"), "must not be wider than the width");
  v.palette = DefaultPalette();
  if (r.Ok() && j.contains("palette")) {
    std::string pat = ContentReader::Child(at, "palette");
    // A palette replaces all eight colours or none: a shorter or longer list is refused, so the
    // defaults are not mixed with a partial one.
    if (r.Array(j["palette"], pat, 8, 8))
      for (size_t i = 0; i < 8 && r.Ok(); ++i)
        v.palette[i] = r.Colour(j["palette"][i], ContentReader::Child(pat, i));
  }
  return v;
}

std::vector<int> ReadRimPrices(ContentReader& r, const Json& j, const std::string& at) {
  std::vector<int> prices;
  // Exactly one price for each rim set, because the position in the list is the number of the set.
  if (!r.Array(j, at, kRimSets, kRimSets)) return prices;
  for (size_t i = 0; i < j.size() && r.Ok(); ++i)
    prices.push_back(r.IntegerValue(j[i], ContentReader::Child(at, i), 0, kMaxPrice).value_or(0));
  return prices;
}

// A level scene's list: layout ids in level order, and how many entries the
// list holds (at least one per id).
void ReadLevelList(ContentReader& r, const Json& j, const std::string& at,
                   std::vector<std::string>& levels, int& slots) {
  std::string lat = ContentReader::Child(at, "levels");
  if (r.Ok() && !j.contains("levels"))
    r.Fail(lat, "missing");
  else if (r.Ok() && r.Array(j["levels"], lat, 1, 200))
    for (size_t i = 0; i < j["levels"].size() && r.Ok(); ++i) {
      const Json& e = j["levels"][i];
      std::string eat = ContentReader::Child(lat, i);
      if (!e.is_string())
        r.Fail(eat, "expected a layout id");
      else if (!IsLayoutId(e.get<std::string>()))
        r.Fail(eat, "layout ids use only a-z, 0-9 and _ (at most 40 characters)");
      else
        levels.push_back(e.get<std::string>());
    }
  // Read after the levels because their count is the default: 30 ids without slots make a list of
  // 30 entries. With slots at 55, 25 entries are left over to reuse layouts; with slots at 20 the
  // check below refuses the list, since ten layouts would have no entry.
  slots = r.Integer(j, "slots", at, 1, 200, static_cast<int>(levels.size()));
  if (r.Ok() && slots < static_cast<int>(levels.size()))
    r.Fail(ContentReader::Child(at, "slots"), "fewer than the levels listed");
}

FamilyCatalogue ReadFamily(ContentReader& r, const Json& j, const std::string& at,
                           bool alarmByDefault, bool rims) {
  FamilyCatalogue f;
  if (!r.Object(j, at, {"handling", "vehicles", "levels", "slots", "rimPrices"})) return f;
  // Has to come before the vehicles, since each is given f.handling as its base. The order of the
  // members in the JSON does not matter, as they are looked up by key.
  if (j.contains("handling"))
    f.handling = ReadHandling(r, j["handling"], ContentReader::Child(at, "handling"), {});
  std::string vat = ContentReader::Child(at, "vehicles");
  if (!j.contains("vehicles"))
    r.Fail(vat, "missing");
  else if (r.Array(j["vehicles"], vat, 1, 50))
    for (size_t i = 0; i < j["vehicles"].size() && r.Ok(); ++i)
      f.vehicles.push_back(ReadVehicle(r, j["vehicles"][i], ContentReader::Child(vat, i),
                                       alarmByDefault, f.handling));
  // Called even if a vehicle failed; the function asks Ok() itself before it touches the levels.
  ReadLevelList(r, j, at, f.levels, f.slots);
  // Only cars change rims in the showroom; without prices no rim set is for sale.
  std::string rat = ContentReader::Child(at, "rimPrices");
  if (r.Ok() && j.contains("rimPrices")) {
    if (rims)
      f.rimPrices = ReadRimPrices(r, j["rimPrices"], rat);
    else
      r.Fail(rat, "only cars have rim prices");
  }
  return f;
}

CourseCatalogue ReadCourse(ContentReader& r, const Json& j, const std::string& at) {
  CourseCatalogue c;
  if (!r.Object(j, at, {"levels", "slots"})) return c;
  ReadLevelList(r, j, at, c.levels, c.slots);
  return c;
}

AdvertCatalogue ReadAdverts(ContentReader& r, const Json& j, const std::string& at) {
  AdvertCatalogue a;
  if (!r.Object(j, at, {"interstitial", "rewarded", "house"})) return a;
  // The struct's own advertiser name is passed as the default, so leaving the member out keeps it.
  a.interstitialAdvertiser = r.Text(j, "interstitial", at, a.interstitialAdvertiser, 60);
  a.rewardedAdvertiser = r.Text(j, "rewarded", at, a.rewardedAdvertiser, 60);
  std::string hat = ContentReader::Child(at, "house");
  if (r.Ok() && j.contains("house") && r.Array(j["house"], hat, 0, 50))
    for (size_t i = 0; i < j["house"].size() && r.Ok(); ++i) {
      const Json& e = j["house"][i];
      std::string eat = ContentReader::Child(hat, i);
      if (!r.Object(e, eat, {"title", "line", "colour"})) break;
      HouseAdvertContent h;
      h.title = r.Text(e, "title", eat, std::nullopt, 40);
      h.line = r.Text(e, "line", eat, std::string(), 80);
      if (r.Ok() && e.contains("colour"))
        h.colour = r.Colour(e["colour"], ContentReader::Child(eat, "colour"));
      a.house.push_back(h);
    }
  return a;
}

LinkCatalogue ReadLinks(ContentReader& r, const Json& j, const std::string& at) {
  LinkCatalogue l;
  if (!r.Object(j, at, {"storePage", "moreGames", "privacyPolicy"})) return l;
  // Pairs each key with the member it fills, so that the three links share one set of checks. The
  // pointers lead into the local `l` and are used only before it is returned.
  const struct {
    const char* key;
    std::string* link;
  } links[] = {{"storePage", &l.storePage},
               {"moreGames", &l.moreGames},
               {"privacyPolicy", &l.privacyPolicy}};
  for (const auto& link : links) {
    *link.link = r.Text(j, link.key, at, std::string(), 500);
    // A link may be left out and then stays empty; only one that has text must be a web address.
    if (r.Ok() && !link.link->empty() && !IsWebUrl(*link.link))
      r.Fail(ContentReader::Child(at, link.key), "must be an http:// or https:// address");
  }
  return l;
}

// The pack's levels in order, each a layout with the minutes on its clock.
TimedPack ReadTimedPack(ContentReader& r, const Json& j, const std::string& at, size_t count) {
  TimedPack p;
  if (!r.Object(j, at, {"levels"})) return p;
  const std::string lat = ContentReader::Child(at, "levels");
  if (!j.contains("levels")) {
    r.Fail(lat, "missing");
    return p;
  }
  // The minimum and the maximum are both `count`, so the pack must fill the board exactly.
  // ParseCatalogue asks for 20.
  if (!r.Array(j["levels"], lat, count, count)) return p;
  for (size_t i = 0; i < j["levels"].size() && r.Ok(); ++i) {
    const Json& e = j["levels"][i];
    const std::string eat = ContentReader::Child(lat, i);
    if (!r.Object(e, eat, {"layout", "LevelTime"})) break;
    std::string id = r.Text(e, "layout", eat, std::nullopt, 40);
    if (r.Ok() && !IsLayoutId(id))
      r.Fail(ContentReader::Child(eat, "layout"),
             "layout ids use only a-z, 0-9 and _ (at most 40 characters)");
    const int minutes = r.Integer(e, "LevelTime", eat, 0, 60, std::nullopt);
    // Both vectors grow together, and only once the id and the minutes have been read. That keeps
    // levels[i] and LevelTime[i] about the same level.
    if (!r.Ok()) break;
    p.levels.push_back(std::move(id));
    p.LevelTime.push_back(minutes);
  }
  return p;
}

// `cars` is the size of the car family, which therefore has to be read before the garage.
GarageCatalogue ReadGarage(ContentReader& r, const Json& j, const std::string& at, size_t cars) {
  GarageCatalogue g;
  if (!r.Object(j, at, {"prices"})) return g;
  const std::string pat = ContentReader::Child(at, "prices");
  if (!j.contains("prices")) {
    r.Fail(pat, "missing");
    return g;
  }
  // The owned markers cover five cars.
  if (!r.Array(j["prices"], pat, 1, GarageCatalogue::kMostVehicles)) return g;
  // Price i belongs to car i of the family, so a price beyond the last car would have nothing to
  // sell. With three cars, four prices are refused though the garage could hold five; fewer prices
  // than cars are fine.
  if (j["prices"].size() > cars) {
    r.Fail(pat, "more prices than the car family has cars (" + std::to_string(cars) + ")");
    return g;
  }
  for (size_t i = 0; i < j["prices"].size() && r.Ok(); ++i)
    g.prices.push_back(
        r.IntegerValue(j["prices"][i], ContentReader::Child(pat, i), 0, kMaxPrice).value_or(0));
  return g;
}

}  // namespace

const char* ObstacleKindName(ObstacleKind kind) { return kKindNames[static_cast<int>(kind)]; }

const char* LevelSettingName(LevelSetting setting) {
  return kSettingNames[static_cast<int>(setting)];
}

fs::path ModelFile(const fs::path& assets, std::string_view model) {
  return assets / "models" / (std::string(model) + ".glb");
}

const char* FamilyName(VehicleType family) { return kFamilyNames[static_cast<int>(family)]; }

// Parsing accepts a layout that has either a place or a finish, as it cannot know which scene will
// use it. This asks the stricter question once that is known, and returns an empty string when the
// layout fits.
std::string LayoutKindFault(const LevelLayout& l, bool course, const std::string& file) {
  if (!course && !l.hasPlace) return file + ": /place: missing (a parking level needs one)";
  if (course && !l.finish) return file + ": /finish: missing (a course level needs one)";
  return "";
}

fs::path LevelFile(const fs::path& assets, std::string_view id) {
  return assets / "levels" / (std::string(id) + ".json");
}

// Neither a dot nor a slash passes, so an id put into LevelFile or ModelFile names a file directly
// in that folder. "car_00" passes; "Car_00", "car-00" and "../car" do not.
bool IsLayoutId(std::string_view id) {
  if (id.empty() || id.size() > 40) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

ContentResult<LevelLayout> ParseLevelLayout(std::string_view text, const std::string& fileName,
                                            std::string id) {
  ContentReader r(fileName);
  auto json = ParseJson(text, r);
  if (!json) return ContentResult<LevelLayout>::Fail(r.Error());
  const Json& j = *json;
  LevelLayout l;
  l.id = std::move(id);
  if (r.Object(j, "",
               {"title", "start", "place", "obstacles", "finish", "gates", "stopBars", "timeLimit",
                "reverse", "parallel", "ground", "ticket", "setting", "family"})) {
    // A layout without a title shows its id instead.
    l.title = r.Text(j, "title", "", l.id, LayoutLimits::kTitleLength);
    // The title is drawn on the level's banner: printable text only.
    if (r.Ok() && std::any_of(l.title.begin(), l.title.end(), [](char c) {
          // The cast matters for titles beyond ASCII: where char is signed, the bytes of a UTF-8
          // letter are negative and would count as below 0x20. As unsigned values they are 0x80 or
          // more and pass.
          return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        }))
      r.Fail("/title", "holds a control character");
    if (!j.contains("start"))
      r.Fail("/start", "missing");
    else if (r.Object(j["start"], "/start", {"position", "yaw"}))
      l.start = ReadPose(r, j["start"], "/start");
    // Records whether the member is there, since `place` itself holds a value either way.
    // LayoutKindFault relies on it later.
    l.hasPlace = j.contains("place");
    if (r.Ok() && !l.hasPlace && !j.contains("finish"))
      r.Fail("/place", "missing (a level has a parking place, or a finish)");
    else if (r.Ok() && l.hasPlace &&
             r.Object(j["place"], "/place", {"position", "yaw", "width", "length"})) {
      l.place.pose = ReadPose(r, j["place"], "/place");
      l.place.width = r.Number(j["place"], "width", "/place", LayoutLimits::kMinPlaceWidth,
                               LayoutLimits::kMaxPlaceWidth, std::nullopt);
      l.place.length = r.Number(j["place"], "length", "/place", LayoutLimits::kMinPlaceLength,
                                LayoutLimits::kMaxPlaceLength, std::nullopt);
    }
    if (r.Ok() && j.contains("obstacles") &&
        r.Array(j["obstacles"], "/obstacles", 0, LayoutLimits::kObstacles))
      for (size_t i = 0; i < j["obstacles"].size() && r.Ok(); ++i)
        l.obstacles.push_back(
            ReadObstacle(r, j["obstacles"][i], ContentReader::Child("/obstacles", i)));
    if (r.Ok() && j.contains("finish")) l.finish = ReadVolume(r, j["finish"], "/finish");
    if (r.Ok() && j.contains("ticket")) l.ticket = ReadVolume(r, j["ticket"], "/ticket");
    if (r.Ok() && j.contains("gates") && r.Array(j["gates"], "/gates", 0, LayoutLimits::kVolumes))
      for (size_t i = 0; i < j["gates"].size() && r.Ok(); ++i)
        l.gates.push_back(ReadVolume(r, j["gates"][i], ContentReader::Child("/gates", i)));
    if (r.Ok() && j.contains("stopBars") &&
        r.Array(j["stopBars"], "/stopBars", 0, LayoutLimits::kVolumes))
      for (size_t i = 0; i < j["stopBars"].size() && r.Ok(); ++i)
        l.stopBars.push_back(ReadVolume(r, j["stopBars"][i], ContentReader::Child("/stopBars", i)));
    if (r.Ok() && j.contains("timeLimit"))
      l.timeLimitMinutes =
          r.Integer(j, "timeLimit", "", 0, LayoutLimits::kMostMinutes, std::nullopt);
    l.reverse = r.Boolean(j, "reverse", "", false);
    l.parallel = r.Boolean(j, "parallel", "", false);
    // Positions run from -kWorld to kWorld, so the widest ground allowed is as wide as that whole
    // range.
    l.groundSize = r.Number(j, "ground", "", 10, 2 * kWorld, l.groundSize);
    if (r.Ok() && j.contains("setting")) {
      const std::string setting = r.Text(j, "setting", "", std::nullopt, 40);
      bool found = false;
      for (size_t i = 0; i < std::size(kSettingNames) && r.Ok(); ++i)
        if (setting == kSettingNames[i]) {
          l.setting = static_cast<LevelSetting>(i);
          found = true;
        }
      if (r.Ok() && !found)
        r.Fail("/setting", "unknown setting \"" + setting + "\" (lot, street, depot)");
    }
    if (r.Ok() && j.contains("family")) {
      const std::string family = r.Text(j, "family", "", std::nullopt, 40);
      for (size_t i = 0; i < std::size(kFamilyNames) && r.Ok(); ++i)
        if (family == kFamilyNames[i]) l.family = static_cast<VehicleType>(i);
      // Asks whether a family was set, not which one, so Car passes although its index is 0. A
      // layout that names no family leaves the member unset.
      if (r.Ok() && !l.family)
        r.Fail("/family", "unknown family \"" + family + "\" (car, bus, truck)");
    }
  }
  // Faults met anywhere above surface here, and the partly filled layout is dropped. On success
  // the error stays empty.
  if (!r.Ok()) return ContentResult<LevelLayout>::Fail(r.Error());
  return {std::move(l), {}};
}

ContentResult<LevelLayout> LoadLevelLayout(const fs::path& file) {
  std::string text, error;
  if (!ReadFile(file, text, error)) return ContentResult<LevelLayout>::Fail(error);
  return ParseLevelLayout(text, file.string(), file.stem().string());
}

ContentResult<Catalogue> ParseCatalogue(std::string_view text, const std::string& fileName) {
  ContentReader r(fileName);
  auto json = ParseJson(text, r);
  if (!json) return ContentResult<Catalogue>::Fail(r.Error());
  const Json& j = *json;
  Catalogue c;
  if (r.Object(j, "",
               {"Car", "Bus", "Truck", "Jeep", "Course", "Garage", "TruckMenu", "Ads", "Links",
                "Pack2"})) {
    // The four families go through one loop and differ in two flags: whether vehicles beep in
    // reverse unless they say otherwise, and whether rim prices are accepted. All four sections
    // are required, while the sections after the loop are optional.
    struct Slot {
      const char* key;
      FamilyCatalogue* family;
      bool alarm, rims;
    } slots[] = {{"Car", &c.car, false, true},
                 {"Bus", &c.bus, true, false},
                 {"Truck", &c.truck, true, false},
                 {"Jeep", &c.jeep, false, false}};
    for (auto& s : slots) {
      if (!r.Ok()) break;
      std::string at = ContentReader::Child("", s.key);
      if (!j.contains(s.key))
        r.Fail(at, "missing");
      else
        *s.family = ReadFamily(r, j[s.key], at, s.alarm, s.rims);
    }
    // The car scene's random level draws from the first 29, and its list holds
    // one entry for every level the front end offers.
    if (r.Ok() && c.car.slots < 55) r.Fail("/Car/slots", "the car level list needs 55 entries");
    // The course levels go by the car level number too.
    if (r.Ok() && j.contains("Course")) {
      c.course = ReadCourse(r, j["Course"], "/Course");
      if (r.Ok() && c.course.slots < 55)
        r.Fail("/Course/slots", "the course level list needs 55 entries");
    }
    if (r.Ok() && j.contains("Garage"))
      c.garage = ReadGarage(r, j["Garage"], "/Garage", c.car.vehicles.size());
    // The truck course, too, goes by the car level number.
    if (r.Ok() && j.contains("TruckMenu")) {
      // Read as a full family, so it needs vehicles and levels of its own and takes nothing from
      // the Truck section, not even its handling.
      c.truckMenu = ReadFamily(r, j["TruckMenu"], "/TruckMenu", true, false);
      if (r.Ok() && c.truckMenu.slots < 55)
        r.Fail("/TruckMenu/slots", "the truck course level list needs 55 entries");
    }
    if (r.Ok() && j.contains("Ads")) c.adverts = ReadAdverts(r, j["Ads"], "/Ads");
    if (r.Ok() && j.contains("Links")) c.links = ReadLinks(r, j["Links"], "/Links");
    // The level board's timed pack: as many levels as the board offers.
    if (r.Ok() && j.contains("Pack2"))
      c.pack2 = ReadTimedPack(r, j["Pack2"], "/Pack2", kPackTwoLevels);
  }
  if (!r.Ok()) return ContentResult<Catalogue>::Fail(r.Error());
  return {std::move(c), {}};
}

ContentResult<Catalogue> LoadCatalogue(const fs::path& file) {
  std::string text, error;
  if (!ReadFile(file, text, error)) return ContentResult<Catalogue>::Fail(error);
  // The path is passed on only to label faults; the text has already been read.
  return ParseCatalogue(text, file.string());
}

}  // namespace ts
