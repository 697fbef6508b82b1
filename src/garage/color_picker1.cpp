#include "garage/color_picker1.h"

#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "platform/vehicle/paint_loader.h"
#include "state/pref_keys.h"

namespace ts {

void ColorPicker1::SetColor(int id) {
  // A colour the palette lacks would be saved as a choice nothing can show.
  if (!IsFamily(vehicleType) || id < 0 || id >= static_cast<int>(Colors.size())) return;
  PrefStore& prefs = Prefs();
  prefs.SetInt(PaintKey(vehicleType, prefs.GetInt(ChosenVehicleKey(vehicleType))), id);
  SceneObject* vehicle = FindWithTag("Player");
  PaintLoader* paint = vehicle ? vehicle->GetComponentInChildren<PaintLoader>(true) : nullptr;
  if (!paint || !paint->paintMaterial) return;
  paint->paintMaterial->color = Colors[id];
  paint->chosenColour = id;
}

}  // namespace ts
