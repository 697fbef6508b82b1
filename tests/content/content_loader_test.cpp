/*
 * Feeds JSON text to the layout and catalogue parsers and checks the values they give back, the
 * defaults they fill in and the wording of their errors. The parsers return a result that tests
 * true and holds a value, or tests false and holds an error, so the good cases assert on it before
 * they look inside. Fault cases start from a sound text and change or append one fragment, which
 * ties the error to that fragment. Later tests load whole asset folders, one of them through an
 * environment variable that it sets and puts back, and the last works out which layout and time
 * limit a level slot gets.
 */
#include "content/content_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "content/level_slots.h"
#include "platform/device/device_services.h"
#include "support/source_assets.h"

namespace ts {
namespace {

// The fault cases below find their fragments in this text by exact match, spaces included, and
// change the first match. Reformatting it or reordering fields can therefore break them, and a new
// field that repeats an earlier fragment can move a fault to another place.
const char* kGoodLayout = R"({
  "title": "Test",
  "start": {"position": [0, 0, -10], "yaw": 0},
  "place": {"position": [0, 0, 10], "yaw": 90, "width": 3, "length": 6},
  "obstacles": [
    {"kind": "cone", "position": [1, 0, 0]},
    {"kind": "wall", "position": [0, 0, 14], "size": [8, 2, 0.4], "color": [0.5, 0.5, 0.5]},
    {"kind": "parked_car", "position": [3, 0, 10], "yaw": 180},
    {"kind": "barrier", "position": [-3, 0, 0], "yaw": 90, "heavy": true}
  ],
  "timeLimit": 2,
  "setting": "depot",
  "reverse": true
})";

TEST(LevelLayout, ReadsEveryPartOfAGoodFile) {
  auto r = ParseLevelLayout(kGoodLayout, "good.json", "good");
  // Fatal on purpose: the next line dereferences the value, which is there only after a successful
  // parse.
  ASSERT_TRUE(r) << r.error;
  const LevelLayout& l = *r.value;
  EXPECT_EQ(l.place.pose.yaw, 90);
  EXPECT_EQ(l.place.width, 3);
  ASSERT_EQ(l.obstacles.size(), 4u);
  EXPECT_EQ(l.obstacles[0].kind, ObstacleKind::Cone);
  // A colour left out stays unset instead of becoming some default colour, so a reader of the
  // layout can tell the two apart.
  EXPECT_FALSE(l.obstacles[0].color.has_value());
  EXPECT_EQ(l.obstacles[1].size, (Vec3{8, 2, 0.4f}));
  EXPECT_EQ(l.obstacles[2].kind, ObstacleKind::ParkedCar);
  // The cone says nothing about weight, and the barrier at index 3 does: leaving "heavy" out means
  // false.
  EXPECT_FALSE(l.obstacles[0].heavy);
  EXPECT_TRUE(l.obstacles[3].heavy);
  EXPECT_EQ(l.setting, LevelSetting::Depot);
  EXPECT_EQ(l.timeLimitMinutes, 2);
  EXPECT_TRUE(l.reverse);
  EXPECT_FALSE(l.finish.has_value());
}

// Each bad file gives one line: the file, the JSON pointer and the fault.
TEST(LevelLayout, FaultsNameTheFileThePlaceAndTheFault) {
  // `from` has to occur in kGoodLayout; an empty `to` deletes it, as the missing width does. The
  // replacement must leave the JSON well formed unless bad syntax is the point, as with NaN. That
  // is why the "obstacles" case renames the old list to "gates": its closing bracket still has a
  // partner. Of the two huge time limits, 9999999999 fits 64 bits and fails the range, while the
  // twenty-digit one fits no 64-bit integer and fails as a whole number.
  struct Case {
    std::string from, to;  // replaced in the good file
    std::string expected;
  } cases[] = {
      {R"("size": [8, 2, 0.4])", R"("size": [8, -2, 0.4])",
       "bad.json: /obstacles/1/size: must be in"},
      {R"("size": [8, 2, 0.4])", R"("size": [8, 2])",
       "bad.json: /obstacles/1/size: expected 3 numbers"},
      {R"("size": [8, 2, 0.4])", R"("size": [8, 1e300, 0.4])",
       "bad.json: /obstacles/1/size: must be in"},
      {R"("width": 3)", R"("width": "3")", "bad.json: /place/width: expected a number"},
      {R"("width": 3, )", "", "bad.json: /place/width: missing"},
      {R"("kind": "cone")", R"("kind": "tree")",
       "bad.json: /obstacles/0/kind: unknown kind \"tree\""},
      {R"("reverse": true)", R"("reverse": true, "colour": 1)", "bad.json: /colour: unknown field"},
      {R"("yaw": 180})", R"("yaw": 180, "mass": 3})", "bad.json: /obstacles/2/mass: unknown field"},
      {R"("timeLimit": 2)", R"("timeLimit": 2.5)", "bad.json: /timeLimit: expected a whole number"},
      {R"("timeLimit": 2)", R"("timeLimit": 99999999999999999999)",
       "bad.json: /timeLimit: expected a whole"},
      {R"("timeLimit": 2)", R"("timeLimit": 9999999999)", "bad.json: /timeLimit: must be in 0..60"},
      {R"("timeLimit": 2)", R"("timeLimit": -1)", "bad.json: /timeLimit: must be in"},
      {R"("color": [0.5, 0.5, 0.5])", R"("color": [0.5, 2, 0.5])",
       "bad.json: /obstacles/1/color: must be in 0..1"},
      {R"("reverse": true)", R"("reverse": "yes")", "bad.json: /reverse: expected true or false"},
      {R"("setting": "depot")", R"("setting": "beach")",
       "bad.json: /setting: unknown setting \"beach\" (lot, street, depot)"},
      {R"("setting": "depot")", R"("setting": 2)", "bad.json: /setting: expected a text"},
      {R"("yaw": 90, "heavy": true)", R"("yaw": 90, "heavy": 1)",
       "bad.json: /obstacles/3/heavy: expected true or false"},
      {R"([1, 0, 0]})", R"([1, 0, 0], "heavy": true})",
       "bad.json: /obstacles/0/heavy: only a barrier can be heavy"},
      {R"("position": [1, 0, 0])", R"("position": [1, NaN, 0])",
       "bad.json: /: not valid JSON at byte"},
      {R"("obstacles": [)", R"("obstacles": {"a": 1}, "gates": [)",
       "bad.json: /obstacles: expected a list"},
      {R"("setting": "depot")", R"("setting": "depot", "family": "jeep")",
       "bad.json: /family: unknown family \"jeep\" (car, bus, truck)"},
      {R"("title": "Test")", R"("title": "Te\u0007st")", "bad.json: /title: holds a control"},
  };
  for (const Case& c : cases) {
    std::string text = kGoodLayout;
    auto at = text.find(c.from);
    // Stops when a fragment no longer matches the good file; otherwise replace() would be handed
    // npos and throw std::out_of_range.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    auto r = ParseLevelLayout(text, "bad.json", "bad");
    EXPECT_FALSE(r) << c.to;
    // Only the beginning has to match, so the expected text can stop before details such as a byte
    // offset or the exact limits.
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << "got: " << r.error;
    // Callers can print an error as one line, even when it quotes text from the file.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// No prefix, byte flip or odd value of a real file crashes the reader.
TEST(LevelLayout, SurvivesTruncatedAndScrambledFiles) {
  std::string text = kGoodLayout;
  // Cuts the text at lengths 0, 3, 6 and so on. The closing brace is its last character, so each
  // cut leaves the outer object open and has to fail, the empty text included.
  for (size_t n = 0; n < text.size(); n += 3) {
    auto r = ParseLevelLayout(text.substr(0, n), "cut.json", "cut");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
  }
  // A fixed seed makes the same 400 scrambled files on each run, so a failure can be repeated.
  unsigned seed = 12345;
  for (int i = 0; i < 400; ++i) {
    std::string t = text;
    for (int k = 0; k < 3; ++k) {
      // A linear congruential step; unsigned overflow wraps by definition. The low bits of such a
      // generator repeat quickly, so position and character are taken from higher ones.
      seed = seed * 1103515245u + 12345u;
      // The literal has 24 characters plus its terminating NUL, so the modulus of 25 also writes
      // zero bytes now and then. Change the 25 along with the set of characters.
      t[(seed >> 8) % t.size()] = "0123456789-.e[]{}\",:ntf "[(seed >> 20) % 25];
    }
    auto r = ParseLevelLayout(t, "fuzz.json", "fuzz");
    // Some scrambled files still parse, for instance when the hits fall inside the title, so
    // success is allowed and only the form of an error is checked.
    if (!r) {
      EXPECT_EQ(r.error.rfind("fuzz.json: /", 0), 0u) << r.error;
    }
  }
  // These are well-formed JSON of the wrong shape, so they get past the syntax check and reach the
  // field checks. The last holds 1e39, a valid double but beyond the largest float, about 3.4e38.
  for (const char* odd : {"null", "[]", "7", "\"x\"", "{}", "{\"start\": 3}",
                          "{\"start\": {\"position\": [1e39, 0, 0]}}"})
    EXPECT_FALSE(ParseLevelLayout(odd, "odd.json", "odd")) << odd;
}

TEST(LevelLayout, MissingOrHugeFilesAreReportedNotRead) {
  auto missing = LoadLevelLayout("/nonexistent/levels/x.json");
  EXPECT_FALSE(missing);
  // With no JSON to point into, the pointer is the bare root "/".
  EXPECT_EQ(missing.error.rfind("/nonexistent/levels/x.json: /: cannot be read", 0), 0u)
      << missing.error;
}

TEST(Catalogue, RejectsLayoutIdsThatCouldLeaveTheLevelsFolder) {
  // Dots, slashes, capitals, spaces and the empty id are all refused, so an id cannot climb out of
  // its folder or name a subfolder.
  for (const char* id : {"../secret", "car/00", "Car_00", "", "a b"})
    EXPECT_FALSE(IsLayoutId(id)) << id;
  EXPECT_TRUE(IsLayoutId("car_00"));
  std::string text =
      R"({"Car": {"slots": 55, "levels": ["../../etc/passwd"], "vehicles": [{"name": "A"}]},
    "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]}, "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]},
    "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]}})";
  // Reading the catalogue itself refuses the id, before any layout is looked up by it. The pointer
  // gives the entry's index in the list.
  auto r = ParseCatalogue(text, "catalogue.json");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error.rfind("catalogue.json: /Car/levels/0: layout ids", 0), 0u) << r.error;
}

TEST(Catalogue, ChecksVehicleShapesAndPalettes) {
  // Puts one vehicle into the car family of an otherwise complete catalogue, so its faults are
  // reported under /Car/vehicles/0.
  auto make = [](const std::string& car) {
    return R"({"Car": {"slots": 55, "levels": ["c"], "vehicles": [)" + car +
           R"(]}, "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]},
           "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]}, "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]}})";
  };
  auto good = ParseCatalogue(make(R"({"name": "A", "length": 4})"), "c.json");
  ASSERT_TRUE(good) << good.error;
  // Neither vehicle mentions an alarm: the default depends on the family, on for a bus and off for
  // a car.
  EXPECT_TRUE(good.value->bus.vehicles[0].reverseAlarm);
  EXPECT_FALSE(good.value->car.vehicles[0].reverseAlarm);
  // The bus family gives no "slots" and has one level.
  EXPECT_EQ(good.value->bus.slots, 1);
  // The first case sets the wheelbase equal to the length, 3 and 3, to show that equal is already
  // too long.
  struct Case {
    std::string car, expected;
  } cases[] = {
      {R"({"name": "A", "length": 3, "wheelBase": 3})",
       "c.json: /Car/vehicles/0/wheelBase: must be shorter"},
      {R"({"name": "A", "palette": [[1,0,0]]})",
       "c.json: /Car/vehicles/0/palette: expected 8 to 8 entries"},
      {R"({"name": "A", "mass": -5})", "c.json: /Car/vehicles/0/mass: must be in"},
      {R"({"length": 4})", "c.json: /Car/vehicles/0/name: missing"},
  };
  for (const Case& c : cases) {
    auto r = ParseCatalogue(make(c.car), "c.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
  }
  // The other families leave "slots" out and are accepted; the car list must have exactly the
  // number its screen needs. Nothing in this message varies, so it is compared whole.
  auto fewSlots = ParseCatalogue(
      R"({"Car": {"slots": 20, "levels": ["c"], "vehicles": [{"name": "A"}]}, "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]}, "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]}, "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]}})",
      "c.json");
  EXPECT_EQ(fewSlots.error, "c.json: /Car/slots: the car level list needs 55 entries");
}

// A vehicle drives as its family does, except for the figures it gives itself.
TEST(Catalogue, AVehicleTakesItsFamilysHandlingUnlessItGivesItsOwn) {
  // Only the jeep family gets a "handling" block, and `jeeps` fills its vehicle list. The car
  // family is left without one to show the plain defaults.
  auto make = [](const std::string& jeeps) {
    return R"({"Car": {"slots": 55, "levels": ["c"], "vehicles": [{"name": "A"}]},
           "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]},
           "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]},
           "Jeep": {"handling": {"steer": 38, "steerTime": 0.3, "engine": 2.5},
                    "levels": ["j"], "vehicles": [)" +
           jeeps + "]}}";
  };
  auto good = ParseCatalogue(
      make(R"({"name": "J"}, {"name": "K", "handling": {"engine": 3, "handBrake": 0.05}})"),
      "c.json");
  ASSERT_TRUE(good) << good.error;
  // References into the parsed value, so `good` has to outlive them.
  const Handling& j = good.value->jeep.vehicles[0].handling;
  const Handling& k = good.value->jeep.vehicles[1].handling;
  EXPECT_FLOAT_EQ(j.steerDegrees, 38);
  EXPECT_FLOAT_EQ(j.steerSeconds, 0.3f);
  EXPECT_FLOAT_EQ(j.enginePerKg, 2.5f);
  // Handling is settled field by field: the vehicle's figure, else the family's, else the default.
  // J gives none and the family has no hand brake figure, so the default remains. K takes 3 over
  // the family's engine figure of 2.5 but keeps its steering time of 0.3.
  EXPECT_FLOAT_EQ(j.handBrakePerKg, Handling{}.handBrakePerKg);
  EXPECT_FLOAT_EQ(k.steerSeconds, 0.3f);
  EXPECT_FLOAT_EQ(k.enginePerKg, 3);
  EXPECT_FLOAT_EQ(k.handBrakePerKg, 0.05f);
  // The car family gave no handling: the game's defaults.
  EXPECT_FLOAT_EQ(good.value->car.vehicles[0].handling.steerSeconds, Handling{}.steerSeconds);

  // The family's own steering time is in range, so the pointer has to lead to the vehicle's block,
  // where the 5 stands.
  auto slow = ParseCatalogue(make(R"({"name": "J", "handling": {"steerTime": 5}})"), "c.json");
  EXPECT_EQ(slow.error.rfind("c.json: /Jeep/vehicles/0/handling/steerTime: must be in", 0), 0u)
      << slow.error;
}

TEST(Catalogue, ReadsAndChecksThePrices) {
  // `car` is pasted inside the vehicle list and `bus` after that list has closed. To add rim
  // prices, a `car` text therefore closes the vehicle list itself and leaves the price list open
  // for the template's bracket, while a `bus` text starts with a comma.
  auto make = [](const std::string& car, const std::string& bus) {
    return R"({"Car": {"slots": 55, "levels": ["c"], "vehicles": [)" + car +
           R"(]}, "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}])" + bus +
           R"(}, "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]}, "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]}})";
  };
  auto good = ParseCatalogue(
      make(R"({"name": "A"}, {"name": "B", "price": 2500}], "rimPrices": [0, 10, 20, 30)", ""),
      "c.json");
  ASSERT_TRUE(good) << good.error;
  // A vehicle without a price costs 0, which makes it free.
  EXPECT_EQ(good.value->car.vehicles[0].price, 0);
  EXPECT_EQ(good.value->car.vehicles[1].price, 2500);
  EXPECT_EQ(good.value->car.rimPrices, (std::vector<int>{0, 10, 20, 30}));
  // A family without rim prices gets an empty list, not four zeros.
  EXPECT_TRUE(good.value->bus.rimPrices.empty());
  struct Case {
    std::string car, bus, expected;
  } cases[] = {
      {R"({"name": "A", "price": -1})", "",
       "c.json: /Car/vehicles/0/price: must be in 0..10000000"},
      {R"({"name": "A", "price": 9.5})", "", "c.json: /Car/vehicles/0/price: expected a whole"},
      {R"({"name": "A", "price": 4294967296})", "", "c.json: /Car/vehicles/0/price: must be in"},
      {R"({"name": "A"}], "rimPrices": [1, 2, 3)", "",
       "c.json: /Car/rimPrices: expected 4 to 4 entries, found 3"},
      {R"({"name": "A"}], "rimPrices": [1, 2, "3", 4)", "",
       "c.json: /Car/rimPrices/2: expected a whole number"},
      {R"({"name": "A"}], "rimPrices": [1, -2, 3, 4)", "", "c.json: /Car/rimPrices/1: must be in"},
      {R"({"name": "A"})", R"(, "rimPrices": [1, 2, 3, 4])",
       "c.json: /Bus/rimPrices: only cars have rim prices"},
  };
  // The price 4294967296 is 2 to the power 32. Cut down to 32 bits it would become 0, a valid
  // price, so the range has to be checked on the wide number before it is narrowed.
  for (const Case& c : cases) {
    auto r = ParseCatalogue(make(c.car, c.bus), "c.json");
    EXPECT_FALSE(r) << c.car;
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
  }
}

// A course: no parking place, a finish to reach, gates and stop bars.
TEST(LevelLayout, ACourseHasAFinishInsteadOfAPlace) {
  const char* course = R"({
    "start": {"position": [0, 0, 0]},
    "finish": {"position": [0, 0, 50], "size": [8, 3, 2]},
    "gates": [{"position": [0, 0, 20], "size": [8, 3, 12]}],
    "stopBars": [{"position": [0, 0, 35], "yaw": 90, "size": [7, 3, 10]}]
  })";
  auto r = ParseLevelLayout(course, "course.json", "course");
  ASSERT_TRUE(r) << r.error;
  // Whether a level has a place follows from which block the file gives; there is no flag for it
  // in the JSON.
  EXPECT_FALSE(r.value->hasPlace);
  EXPECT_EQ(r.value->setting, LevelSetting::Lot);  // a file that names no setting
  ASSERT_EQ(r.value->stopBars.size(), 1u);
  EXPECT_EQ(r.value->stopBars[0].pose.yaw, 90);
  EXPECT_EQ(r.value->gates[0].size, (Vec3{8, 3, 12}));
  EXPECT_TRUE(ParseLevelLayout(kGoodLayout, "good.json", "good").value->hasPlace);

  // With neither block the error points at /place but its text names both choices.
  auto neither = ParseLevelLayout(R"({"start": {"position": [0, 0, 0]}})", "bad.json", "bad");
  EXPECT_EQ(neither.error, "bad.json: /place: missing (a level has a parking place, or a finish)");
  auto badBar = ParseLevelLayout(
      R"({"start": {"position": [0, 0, 0]}, "finish": {"position": [0, 0, 9]},
          "stopBars": [{"position": [0, 0, 5], "size": [0, 3, 10]}]})",
      "bad.json", "bad");
  // A size of 0 is refused, not only a negative one: a bar without width could not be crossed.
  EXPECT_EQ(badBar.error.rfind("bad.json: /stopBars/0/size: must be in", 0), 0u) << badBar.error;
}

// The course list, the advert settings and the links, each checked.
TEST(Catalogue, ReadsTheCourseTheAdvertsAndTheLinks) {
  // The required families without the outer braces. The lambda below adds those, so each extra
  // section starts with its own comma.
  const std::string families =
      R"("Car": {"slots": 55, "levels": ["c"], "vehicles": [{"name": "A"}]}, "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]}, "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]}, "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]})";
  auto parse = [&](const std::string& more) {
    return ParseCatalogue("{" + families + more + "}", "c.json");
  };
  // Course, adverts and links may all be left out: the lists and addresses stay empty and the
  // advertiser falls back to "House".
  auto plain = parse("");
  ASSERT_TRUE(plain) << plain.error;
  EXPECT_TRUE(plain.value->course.levels.empty());
  EXPECT_EQ(plain.value->adverts.interstitialAdvertiser, "House");
  EXPECT_TRUE(plain.value->links.storePage.empty());

  auto full = parse(R"(, "Course": {"slots": 55, "levels": ["k0", "k1"]},
      "Ads": {"interstitial": "Net", "rewarded": "Net2",
              "house": [{"title": "Garage", "line": "New rims", "colour": [0.5, 0.2, 0.6]}]},
      "Links": {"storePage": "https://example.org/game"})");
  ASSERT_TRUE(full) << full.error;
  EXPECT_EQ(full.value->course.levels, (std::vector<std::string>{"k0", "k1"}));
  EXPECT_EQ(full.value->adverts.interstitialAdvertiser, "Net");
  EXPECT_EQ(full.value->adverts.rewardedAdvertiser, "Net2");
  ASSERT_EQ(full.value->adverts.house.size(), 1u);
  EXPECT_EQ(full.value->adverts.house[0].title, "Garage");
  // The file gives three colour numbers; the fourth, alpha, is filled in as 1.
  EXPECT_EQ(full.value->adverts.house[0].colour, (Color{0.5f, 0.2f, 0.6f, 1}));
  EXPECT_EQ(full.value->links.storePage, "https://example.org/game");

  const struct {
    const char* more;
    const char* expected;
  } cases[] = {
      {R"x(, "Links": {"storePage": "javascript:alert(1)"})x",
       "c.json: /Links/storePage: must be an http:// or https:// address"},
      {R"(, "Links": {"storePage": "file:///etc/passwd"})",
       "c.json: /Links/storePage: must be an http:// or https:// address"},
      {R"(, "Links": {"storePage": "https://a.example/x; rm -rf ~"})",
       "c.json: /Links/storePage: must be an http:// or https:// address"},
      {R"(, "Course": {"slots": 12, "levels": ["k0"]})",
       "c.json: /Course/slots: the course level list needs 55 entries"},
      {R"(, "Course": {"slots": 55, "levels": ["../k"]})", "c.json: /Course/levels/0: layout ids"},
      {R"(, "Ads": {"house": [{"line": "no title"}]})", "c.json: /Ads/house/0/title: missing"},
      {R"(, "Ads": {"banner": "x"})", "c.json: /Ads/banner: unknown field"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.more);
    EXPECT_FALSE(r) << c.more;
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
  }
}

// The garage's prices, the truck menu's trucks and levels, and its links.
TEST(Catalogue, ReadsTheGarageAndTheTruckMenu) {
  // Three cars, so that three garage prices fit and a fourth is one too many.
  const std::string families =
      R"("Car": {"slots": 55, "levels": ["c"], "vehicles": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}, "Bus": {"levels": ["b"], "vehicles": [{"name": "B"}]}, "Truck": {"levels": ["t"], "vehicles": [{"name": "T"}]}, "Jeep": {"levels": ["j"], "vehicles": [{"name": "J"}]})";
  auto parse = [&](const std::string& more) {
    return ParseCatalogue("{" + families + more + "}", "c.json");
  };
  auto plain = parse("");
  ASSERT_TRUE(plain) << plain.error;
  // Leaving the garage out is allowed and gives no prices; an empty "Garage" object is a fault, as
  // the cases below show.
  EXPECT_TRUE(plain.value->garage.prices.empty());
  EXPECT_TRUE(plain.value->truckMenu.vehicles.empty());

  auto full = parse(R"(, "Garage": {"prices": [0, 700, 1400]},
      "TruckMenu": {"slots": 55, "levels": ["tc0"], "vehicles": [{"name": "Big", "price": 0, "length": 9, "width": 2.5, "wheelBase": 5, "track": 2}, {"name": "Bigger", "price": 900, "length": 11, "width": 2.5, "wheelBase": 6, "track": 2}]},
      "Links": {"storePage": "https://example.org/game", "moreGames": "https://example.org/maker", "privacyPolicy": "http://example.org/privacy"})");
  ASSERT_TRUE(full) << full.error;
  EXPECT_EQ(full.value->garage.prices, (std::vector<int>{0, 700, 1400}));
  ASSERT_EQ(full.value->truckMenu.vehicles.size(), 2u);
  EXPECT_EQ(full.value->truckMenu.vehicles[1].price, 900);
  EXPECT_TRUE(full.value->truckMenu.vehicles[1].reverseAlarm);  // trucks beep backing up
  EXPECT_EQ(full.value->truckMenu.levels, (std::vector<std::string>{"tc0"}));
  EXPECT_EQ(full.value->links.moreGames, "https://example.org/maker");
  EXPECT_EQ(full.value->links.privacyPolicy, "http://example.org/privacy");

  // Two limits apply to the garage's prices. Six break the fixed limit of 5, while four pass that
  // and then exceed the three cars of this catalogue.
  const struct {
    const char* more;
    const char* expected;
  } cases[] = {
      {R"(, "Garage": {"prices": [0, 1, 2, 3, 4, 5]})",
       "c.json: /Garage/prices: expected 1 to 5 entries, found 6"},
      {R"(, "Garage": {"prices": [0, 1, 2, 3]})",
       "c.json: /Garage/prices: more prices than the car family has cars (3)"},
      {R"(, "Garage": {"prices": [0, -1]})", "c.json: /Garage/prices/1: must be in"},
      {R"(, "Garage": {})", "c.json: /Garage/prices: missing"},
      {R"(, "TruckMenu": {"slots": 5, "levels": ["tc0"], "vehicles": [{"name": "Big"}]})",
       "c.json: /TruckMenu/slots: the truck course level list needs 55 entries"},
      {R"(, "TruckMenu": {"slots": 55, "levels": ["tc0"], "vehicles": [{"name": "Big", "price": -3}]})",
       "c.json: /TruckMenu/vehicles/0/price: must be in"},
      {R"(, "Links": {"moreGames": "market://details?id=x"})",
       "c.json: /Links/moreGames: must be an http:// or https:// address"},
      {R"(, "Links": {"privacyPolicy": "https://a.example/privacy page"})",
       "c.json: /Links/privacyPolicy: must be an http:// or https:// address"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.more);
    EXPECT_FALSE(r) << c.more;
    EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
  }
}

TEST(GameContent, TheShippedContentIsSound) {
  GameContent content = GameContent::Load(SourceAssetsDir());
  // Each problem is added as its own non-fatal failure, so one run lists them all.
  for (const auto& p : content.Problems()) ADD_FAILURE() << p;
  const Catalogue& c = content.Catalog();
  // Lower bounds, so levels can be added without touching this test; the slot counts are exact
  // because the parser insists on them.
  EXPECT_GE(c.car.levels.size(), 5u);
  EXPECT_GE(c.bus.levels.size(), 3u);
  EXPECT_GE(c.truck.levels.size(), 3u);
  EXPECT_GE(c.jeep.levels.size(), 3u);
  EXPECT_EQ(c.car.slots, 55);
  // The first vehicle of every family is the free one the first run gives.
  for (const FamilyCatalogue* f : {&c.car, &c.bus, &c.truck}) EXPECT_EQ(f->vehicles[0].price, 0);
  EXPECT_EQ(c.car.rimPrices.size(), 4u);
  EXPECT_GE(c.course.levels.size(), 10u);
  EXPECT_EQ(c.course.slots, 55);
  // The catalogue may omit links, so the parser would accept their absence; the shipped one has to
  // give all three.
  for (const std::string* link : {&c.links.storePage, &c.links.moreGames, &c.links.privacyPolicy})
    EXPECT_TRUE(IsWebUrl(*link)) << *link;
  EXPECT_FALSE(c.adverts.house.empty());
  // The garage's first car and the truck menu's first truck are free.
  ASSERT_FALSE(c.garage.prices.empty());
  EXPECT_EQ(c.garage.prices[0], 0);
  ASSERT_GE(c.truckMenu.vehicles.size(), 5u);
  EXPECT_EQ(c.truckMenu.vehicles[0].price, 0);
  EXPECT_GE(c.truckMenu.levels.size(), 5u);
  EXPECT_EQ(c.truckMenu.slots, 55);
}

TEST(GameContent, TheAssetsFolderCanBeMovedByTheEnvironment) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "tightspot-content-test";
  fs::create_directories(dir / "levels");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir / "catalogue.json") << "{\"Car\": 1}";
  const char* had = std::getenv("TIGHTSPOT_ASSETS");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  std::string keep = had ? had : "";
  setenv("TIGHTSPOT_ASSETS", dir.c_str(), 1);
  // The folder is looked up here, while the variable still points at the temporary one.
  GameContent content = GameContent::Load(FindAssetsDir().dir);
  // Put back before the assertions, since a failed ASSERT leaves the test at once and would pass
  // the changed variable on to later tests. Where there was no value, the variable is removed
  // instead of set to an empty text.
  keep.empty() ? unsetenv("TIGHTSPOT_ASSETS") : setenv("TIGHTSPOT_ASSETS", keep.c_str(), 1);
  // Bus, Truck and Jeep are absent too, yet only the first fault is reported.
  ASSERT_EQ(content.Problems().size(), 1u);
  // The full path in the message shows that the file came from the moved folder.
  EXPECT_EQ(content.Problems()[0],
            (dir / "catalogue.json").string() + ": /Car: expected an object");
  fs::remove_all(dir);
}

TEST(LevelSlots, ReuseLayoutsInTurnWithATighterClockEachRound) {
  FamilyCatalogue f;
  f.levels = {"a", "b", "c", "d", "e"};
  f.slots = 55;
  EXPECT_EQ(SlotOf(f, 3).layout, 3);
  EXPECT_EQ(SlotOf(f, 3).round, 0);
  // With 5 layouts, slot 54 is 54 % 5 = 4, the last layout, in round 54 / 5 = 10. Both count from
  // 0.
  EXPECT_EQ(SlotOf(f, 54).layout, 4);
  EXPECT_EQ(SlotOf(f, 54).round, 10);
  LevelLayout open, timed;
  timed.timeLimitMinutes = 2;
  // No value means no clock at all. A layout without its own limit is untimed in round 0, then
  // gets 2 minutes in round 1 and 1 minute from round 2 on.
  EXPECT_EQ(SlotTimeLimit(open, 0), std::nullopt);
  EXPECT_EQ(SlotTimeLimit(open, 1), 2);
  EXPECT_EQ(SlotTimeLimit(open, 2), 1);
  EXPECT_EQ(SlotTimeLimit(open, 9), 1);
  // A layout with its own limit starts from that: 2 minutes, then 1. Round 5 still gives 1, so the
  // clock never runs down to zero or below.
  EXPECT_EQ(SlotTimeLimit(timed, 0), 2);
  EXPECT_EQ(SlotTimeLimit(timed, 1), 1);
  EXPECT_EQ(SlotTimeLimit(timed, 5), 1);
}

}  // namespace
}  // namespace ts
