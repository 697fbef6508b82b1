/*
 * Boils a level and a vehicle down to 64-bit hashes that are compared for equality. A root number
 * is first resolved to a layout; the list's name, the layout as written text and the clock's
 * minutes then go through one running hash. Values are hashed as raw bytes in a fixed order, so
 * adding, dropping or reordering one changes the prints and no longer matches those kept in
 * replays.
 */
#include "replay/level_print.h"

#include <cstring>
#include <string>

#include "content/layout_writer.h"
#include "content/level_slots.h"

namespace ts {

namespace {

class Fnv {
 public:
  void Add(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void Add(const std::string& s) { Add(s.data(), s.size()); }
  void Add(float v) { Add(&v, sizeof v); }
  void Add(int v) { Add(&v, sizeof v); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

// Null for the packs' and courses' lists, whose roots number the layouts directly instead of
// through slots.
const FamilyCatalogue* SlottedFamily(const Catalogue& c, LevelListId list) {
  switch (list) {
    case LevelListId::Car:
      return &c.car;
    case LevelListId::Bus:
      return &c.bus;
    case LevelListId::Truck:
      return &c.truck;
    case LevelListId::Jeep:
      return &c.jeep;
    default:
      return nullptr;
  }
}

}  // namespace

// A course starts over past its last layout: with 10 layouts, root 12 shows layout 2. A pack's
// root past the end gives null.
const LevelLayout* LayoutOfRoot(const GameContent& content, const LevelList& list, int root) {
  if (root < 0 || !list.layouts || list.layouts->empty()) return nullptr;
  const auto& ids = *list.layouts;
  size_t at = static_cast<size_t>(root);
  if (const FamilyCatalogue* family = SlottedFamily(content.Catalog(), list.id))
    at = static_cast<size_t>(SlotOf(*family, root).layout);
  else if (list.course)
    at %= ids.size();
  return at < ids.size() ? content.Layout(ids[at]) : nullptr;
}

uint64_t LevelPrint(const GameContent& content, const LevelList& list, int root) {
  const LevelLayout* layout = LayoutOfRoot(content, list, root);
  if (!layout) return 0;
  Fnv h;
  h.Add(std::string(list.name));
  h.Add(WriteLevelLayout(*layout));
  // The clock it plays with: a family slot's round, or the pack's minutes.
  int minutes = -1;
  // Minutes stay -1 where no clock is found. The jeep list has slots but is kept at -1 as well.
  if (const FamilyCatalogue* family = SlottedFamily(content.Catalog(), list.id)) {
    if (list.id != LevelListId::Jeep)
      minutes = SlotTimeLimit(*layout, SlotOf(*family, root).round).value_or(-1);
  } else if (list.pack && static_cast<size_t>(root) < list.pack->LevelTime.size()) {
    minutes = list.pack->LevelTime[static_cast<size_t>(root)];
  }
  h.Add(minutes);
  return h.Value();
}

uint64_t VehiclePrint(const VehicleTemplate& v) {
  Fnv h;
  for (float f :
       {v.length, v.width, v.height, v.mass, v.topSpeedKmh, v.wheelBase, v.track, v.wheelRadius})
    h.Add(f);
  const Handling& d = v.handling;
  for (float f : {d.steerDegrees, d.steerSeconds, d.reverseKmh, d.suspension, d.enginePerKg,
                  d.brakePerKg, d.handBrakePerKg})
    h.Add(f);
  return h.Value();
}

}  // namespace ts
