#include "vehicle/level_manager.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

// The index itself when the list has it; otherwise the first entry, logged.
int InList(size_t count, int index, const std::string& what) {
  if (index >= 0 && static_cast<size_t>(index) < count) return index;
  Log::Write(what + " " + std::to_string(index) + " is not in the scene, using 0");
  return 0;
}

}  // namespace

void LevelManager::OnStart() {
  Audio().SetListenerPaused(false);
  // The jeep chosen on the level board ("Jeep"). "CarID" is the car family's
  // choice and stays theirs: taking the jeep from it would put the player's
  // car number on the marker, not the jeep they picked.
  Vehicleno = Prefs().GetInt(pref_keys::kChosenJeep);
  // A scene short of levels or jeeps still shows what it has.
  int level = lvl;
  if (levels.empty()) {
    Log::Write("LevelManager: no levels in the scene");
  } else {
    level = InList(levels.size(), lvl, "level");
    shown = level;
    if (levels[level]) levels[level]->SetActive(true);
    // The win keeps its stars and opens the next level by "1Level": it names
    // the level shown, however the scene was reached (a direct start sets
    // only lvl).
    if (Prefs().GetInt(pref_keys::kPack1Level) != level)
      Prefs().SetInt(pref_keys::kPack1Level, level);
  }
  if (jeeps.empty()) {
    Log::Write("LevelManager: no jeeps in the scene");
    return;
  }
  SceneObject* jeep = jeeps[InList(jeeps.size(), Vehicleno, "Jeep")].Get();
  if (!jeep) return;
  jeep->SetActive(true);
  if (static_cast<size_t>(level) >= position.size() || !position[level]) {
    Log::Write("LevelManager: level " + std::to_string(level) + " has no start marker");
    return;
  }
  Vec3 where = position[level]->WorldPosition();
  Quat facing = position[level]->WorldRotation();
  jeep->SetWorldPosition(where);
  jeep->SetWorldRotation(facing);
  // The body woke where the jeep stood in the scene; put it on the marker too.
  if (RigidBody* body = jeep->GetComponent<RigidBody>()) body->Teleport(where, facing);
}

}  // namespace ts
