/*
 * Wins the level once six tagged markers are inside together and stay there while a bar fills.
 * Trigger callbacks keep the flags; the frame step reads them, paints the place and advances the
 * bar, whose completion stores progress, opens the success window and stops game time. playing_
 * lets that happen once per start.
 */
#include "level/parking_m.h"

#include <string>

#include "front_end/ui.h"
#include "level/level_objects.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/render/mesh_renderer.h"
#include "state/level_number.h"
#include "state/pref_keys.h"

namespace ts {

void ParkingM::OnStart() {
  currentAmount = 0;
  playing_ = true;
}

void ParkingM::SetMarkers(const Collider& other, bool inside) {
  const std::string& tag = other.Tag();
  if (tag == "t0") t0 = inside;
  if (tag == "t1") t1 = inside;
  if (tag == "t2") t2 = inside;
  if (tag == "t3") t3 = inside;
  if (tag == "tFront") tFront = inside;
  if (tag == "tBack") tBack = inside;
}

void ParkingM::OnTriggerStay(Collider& other) { SetMarkers(other, true); }

// The tag decides only which flag is cleared: any collider leaving empties the bar, so filling
// starts again from 0.
void ParkingM::OnTriggerLeave(Collider& other) {
  SetMarkers(other, false);
  currentAmount = 0;
  SetShown(canvas, false);
  PaintPlace(Color::White());
}

void ParkingM::OnFrame() {
  if (!playing_ || !AllFlagsSet()) return;
  PaintPlace(Color::Green());
  SetShown(canvas, true);
  bar();
}

void ParkingM::bar() {
  // At the default speed of 25 a target of 100 takes about 4 s of game time; completion comes on
  // the next step after the target is reached.
  if (BarStep(currentAmount, targetAmount, speed, Time().Delta(), loadingImage)) Complete();
}

// Three cleared flags are enough to make AllFlagsSet false, but a later OnTriggerStay can set them
// again, so playing_ is what ends the filling.
void ParkingM::TriggerEnd() {
  t1 = false;
  t2 = false;
  t3 = false;
}

void ParkingM::Complete() {
  if (!playing_) return;
  // The pointer, and the coins and stars the success window pays as it
  // opens, land in the store together.
  PrefTransaction win(Prefs());
  playing_ = false;
  TriggerEnd();
  SetShown(canvas, false);
  if (UI::instance) SetShown(UI::instance->Controls, false);
  PrefStore& prefs = Prefs();
  const int level = prefs.GetInt(pref_keys::kPack1Level);
  Log::Write(std::to_string(level) + "level Value");
  prefs.SetInt(pref_keys::kPack1Pointer, NextLevel(level, "1Level"));
  SetShown(Success, true);
  Time().SetScale(0);
}

void ParkingM::PaintPlace(Color color) {
  SceneObject* place = GetScene().FindWithTag("ParkPlace");
  if (!place) return;
  if (auto* renderer = place->GetComponent<MeshRenderer>()) renderer->OwnMaterial().color = color;
}

}  // namespace ts
