#pragma once
// The parts of a level scene that help and tell the player: the parking aids
// (guide lines, the proximity sensor with its bar, the parked cue's badge and
// chime), the banner and hint that announce a level, the signs that dress the
// hit count and the clock, and the effects of a win, a hit and a loss
// (confetti and a stop sign on a canvas of their own, over every window).

#include <string>

#include "content/level_layout.h"
#include "platform/core/scene.h"
#include "platform/ui/label.h"
#include "state/vehicle_type.h"

namespace ts {

class AudioSource;
class GuideLines;
class ScreenPlacement;
class LevelEffects;
class LevelHud;
class ParkedCue;
class ProximityBeeper;

struct LevelAids {
  GuideLines* guides = nullptr;
  ProximityBeeper* beeper = nullptr;
  LevelHud* hud = nullptr;
  LevelEffects* effects = nullptr;
  SceneObject* parkedBadge = nullptr;  // "IN", on screen while parked
  AudioSource* chime = nullptr;
  bool firstLevel = false;
};

// The middle of the first levels' hint under the top of the screen, in
// reference pixels: below the clock, the hit count and the level's name.
inline constexpr float kHintTop = -185;

LevelAids BuildLevelAids(Scene& scene, SceneObject& canvas);
// In portrait the hint on `canvas` goes `top` under the top of the screen,
// narrowed to the screen's width.
void PlaceHintInPortrait(ScreenPlacement& portrait, SceneObject& canvas, float top);
// The family's level index as its level list stored it ("CarLevelID"...).
int StoredFamilyLevel(const Scene& scene, VehicleType family);
// The level shown is one of the first of its list (levels 0 to 2): the aids
// help there unless the player switched them.
void SetFirstLevel(LevelAids& aids, int levelIndex);
// Announces the level under `levelRoot` as `name` ("Level 3") with `title`
// and, when not empty, `hint`, once the level set-up shows it.
void AnnounceLevel(const LevelAids& aids, SceneObject& levelRoot, const std::string& name,
                   const std::string& title, const std::string& hint);
// The parked cue of the place `place` (width across, length along): a ladder
// of bars over its marking and the shared badge and chime.
ParkedCue& AddParkedCue(const LevelAids& aids, SceneObject& place, float width, float length);
// A short hint for a parking level of the first levels of its list; empty
// after them.
std::string ParkingHint(const LevelLayout& layout, int levelIndex);
std::string CourseHint(int levelIndex);
// The count of a level's hits, reading "0", named `name`, between a knock
// sign and "hits" on its left and "/ limit" on its right, top left.
Label& AddHitCount(SceneObject& canvas, const char* name, int limit);
// A clock sign inside the clock's panel, left of its time.
void DressClock(SceneObject& panel, Label& time);

}  // namespace ts
