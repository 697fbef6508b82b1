// How every vehicle of the catalogue drives (the families, and the trucks of
// the truck menu's courses), measured on an empty lot with
// the real vehicle build, frame loop and Bullet: 0-20 and 0-30 km/h on full
// throttle, the top speed, the stop from it with the brake pedal, and the
// kerb-to-kerb turning circle at full lock.
//
//   handling            the table, one row a vehicle
//   handling --markdown the same as a Markdown table

#include <cstdio>
#include <cstring>
#include <string>

#include "bot/handling_trial.h"
#include "content/game_content.h"
#include "platform/core/log.h"
#include "support/source_assets.h"

namespace {

using ts::FamilyCatalogue;
using ts::VehicleMarkers;
using ts::VehicleType;

std::string Seconds(float s) {
  if (s < 0) return "-";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f s", s);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  const bool markdown = argc > 1 && std::strcmp(argv[1], "--markdown") == 0;
  ts::Log::SetEcho(false);
  ts::GameContent content = ts::GameContent::Load(ts::SourceAssetsDir());
  if (!content.Ok()) {
    for (const std::string& p : content.Problems()) std::fprintf(stderr, "%s\n", p.c_str());
    return 1;
  }
  const ts::Catalogue& c = content.Catalog();
  const struct {
    const char* name;
    const FamilyCatalogue& family;
    VehicleType type;
    VehicleMarkers markers;
  } families[] = {{"car", c.car, VehicleType::Car, VehicleMarkers::Ends},
                  {"jeep", c.jeep, VehicleType::Car, VehicleMarkers::JeepSix},
                  {"bus", c.bus, VehicleType::Bus, VehicleMarkers::Ends},
                  {"truck", c.truck, VehicleType::Truck, VehicleMarkers::Ends},
                  {"truck menu", c.truckMenu, VehicleType::Truck, VehicleMarkers::Ends}};

  const char* head = markdown ? "| vehicle | mass | 0-20 km/h | 0-30 km/h | top speed | stop from "
                                "top | turning circle |\n|---|---|---|---|---|---|---|\n"
                              : "%-18s %7s %10s %10s %9s %16s %8s\n";
  if (markdown)
    std::printf("%s", head);
  else
    std::printf(head, "vehicle", "mass", "0-20 km/h", "0-30 km/h", "top km/h", "stop from top",
                "circle");
  for (const auto& f : families) {
    for (size_t i = 0; i < f.family.vehicles.size(); ++i) {
      const ts::VehicleTemplate& v = f.family.vehicles[i];
      const ts::bot::HandlingFigures h =
          ts::bot::MeasureHandling(v, {f.type, static_cast<int>(i), f.markers});
      const std::string name = std::string(f.name) + " " + v.name;
      char stop[64];
      std::snprintf(stop, sizeof stop, "%.1f m, %.1f s", h.stopMetres, h.stopSeconds);
      if (markdown)
        std::printf("| %s | %.0f kg | %s | %s | %.1f km/h | %s | %.1f m |\n", name.c_str(), v.mass,
                    Seconds(h.toTwentySeconds).c_str(), Seconds(h.toThirtySeconds).c_str(),
                    h.topSpeedKmh, stop, h.turningCircleMetres);
      else
        std::printf("%-18s %4.0f kg %10s %10s %9.1f %16s %6.1f m\n", name.c_str(), v.mass,
                    Seconds(h.toTwentySeconds).c_str(), Seconds(h.toThirtySeconds).c_str(),
                    h.topSpeedKmh, stop, h.turningCircleMetres);
      std::fflush(stdout);
    }
  }
  return 0;
}
