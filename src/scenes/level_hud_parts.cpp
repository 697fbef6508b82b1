/*
 * Builds the parts of the in-level display, with their sounds, and hands them to the components
 * that drive them. BuildLevelAids makes everything once per scene and returns pointers in
 * LevelAids, which the later calls take: SetFirstLevel passes on whether this is a first level,
 * AnnounceLevel adds a level's texts, and AddParkedCue equips a parking place. SetFirstLevel has
 * to come before AddParkedCue, since the cue copies the flag when it is made. Most pop-up parts
 * start hidden and wait for their component.
 */
#include "scenes/level_hud_parts.h"

#include <string>

#include "garage/screen_placement.h"
#include "level/parked_cue.h"
#include "level_ui/confetti.h"
#include "level_ui/level_effects.h"
#include "level_ui/level_hud.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/services.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scenes/level_scene_parts.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "state/pref_keys.h"
#include "vehicle/guide_lines.h"
#include "vehicle/parking_aid_settings.h"
#include "vehicle/proximity_beeper.h"

namespace ts {

namespace {

constexpr Color kSign{1, 0.85f, 0.4f, 1};  // the HUD's signs and figures
constexpr Color kBacking{0, 0, 0, 0.5f};
constexpr int kConfettiPieces = 70;

// A picture of the HUD that lets the pointer through to the world below, so
// a look-around drag may start on it.
Image& Sign(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
            const char* shape, Color colour) {
  // The name serves both the widget and its sprite.
  auto& image = AddWidget(parent, name, anchor, centre, size).AddComponent<Image>();
  image.sprite = MakeSprite(name, shape, colour);
  image.raycastTarget = false;
  return image;
}

// The dark panel behind texts and signs. Like a Sign it must not catch the pointer, or drags that
// start on it would not reach the world.
SceneObject& Backing(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size) {
  SceneObject& panel = AddPanel(parent, name, anchor, centre, size, kBacking);
  panel.GetComponent<Image>()->raycastTarget = false;
  return panel;
}

// Each call creates an object of its own for the source. A spatial blend of zero makes it sound
// the same wherever the listener is.
AudioSource& Sounds(Scene& scene, const char* name) {
  auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
  source.playOnWake = false;
  source.spatialBlend = 0;
  return source;
}

void BuildProximityBar(SceneObject& canvas, ProximityBeeper& beeper) {
  SceneObject& bar = Backing(canvas, "Proximity", {0.5f, 0}, {0, 110}, {330, 64});
  Sign(bar, "Sign", {0, 0.5f}, {34, 0}, {46, 46}, "sensor", kSign);
  beeper.distanceText =
      AddText(bar, "Distance", {0.5f, 0.5f}, {24, 13}, {250, 30}, "Ahead 1.0 m", 24);
  Sign(bar, "Back", {0.5f, 0.5f}, {24, -14}, {240, 14}, "rect", {1, 1, 1, 0.25f});
  // Same place and size as the track behind it, so the fill covers the track from one side as its
  // amount grows from 0 to 1.
  Image& fill = Sign(bar, "Fill", {0.5f, 0.5f}, {24, -14}, {240, 14}, "rect", kSign);
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;
  beeper.barFill = fill;
  beeper.bar = bar;
  bar.SetActive(false);
}

void BuildAnnouncements(SceneObject& canvas, LevelHud& hud) {
  SceneObject& banner = Backing(canvas, "LevelBanner", {0.5f, 0.5f}, {0, 60}, {620, 124});
  // The texts stay empty here; the wording of each level reaches the hud through AnnounceLevel.
  hud.bannerName = AddText(banner, "Name", {0.5f, 0.5f}, {0, 24}, {600, 64}, "", 50);
  hud.bannerName->color = kSign;
  hud.bannerTitle = AddText(banner, "Title", {0.5f, 0.5f}, {0, -30}, {600, 46}, "", 30);
  hud.banner = banner;
  banner.SetActive(false);

  // Under the clock, the hit count and the level's name. A layout that
  // narrows the panel (portrait) gets its text shrunk onto the one line.
  SceneObject& hint = Backing(canvas, "Hint", {0.5f, 1}, {0, kHintTop}, {960, 56});
  Label& hintText = AddText(hint, "Text", {0.5f, 0.5f}, {0, 0}, {940, 52}, "", 26);
  // The text follows its panel with a margin of 10, so when the portrait layout narrows the panel
  // from 960 to 700, the text gets 680.
  hintText.Object().GetComponent<UiRect>()->Stretch(10);
  hintText.oneLine = true;
  hud.hintText = hintText;
  hud.hint = hint;
  hint.SetActive(false);
}

// The badge says "IN" in words and with a tick, whatever its colour.
SceneObject& BuildParkedBadge(SceneObject& canvas) {
  SceneObject& badge = Backing(canvas, "ParkedBadge", {0.5f, 0.5f}, {175, 140}, {200, 84});
  Sign(badge, "Tick", {0, 0.5f}, {44, 0}, {56, 56}, "check", {1, 1, 1, 1});
  AddText(badge, "Text", {0, 0.5f}, {130, 0}, {110, 70}, "IN", 52);
  badge.SetActive(false);
  return badge;
}

Confetti& BuildConfetti(SceneObject& effects) {
  SceneObject& holder = AddWidget(effects, "Confetti", {0.5f, 0.5f}, {0, 0}, {0, 0});
  holder.GetComponent<UiRect>()->Stretch();
  auto& confetti = holder.AddComponent<Confetti>();
  const Color colours[] = {{1, 0.3f, 0.3f, 1}, {1, 0.8f, 0.15f, 1},    {0.3f, 0.85f, 0.4f, 1},
                           {0.3f, 0.6f, 1, 1}, {0.9f, 0.4f, 0.95f, 1}, {1, 1, 1, 1}};
  // All pieces are made up front and hidden, so a burst need not create objects. The six colours
  // repeat in turn: piece 6 has the colour of piece 0, and with 70 pieces the first four colours
  // come up 12 times and the last two 11.
  for (int i = 0; i < kConfettiPieces; ++i) {
    Image& piece = Sign(holder, "Piece", {0.5f, 0.5f}, {0, 0}, {14, 20}, "rect",
                        colours[static_cast<size_t>(i) % std::size(colours)]);
    piece.Object().SetActive(false);
    confetti.pieces.push_back(piece.Object());
  }
  return confetti;
}

SceneObject& BuildStopSign(SceneObject& effects) {
  Image& sign = Sign(effects, "StopSign", {0.5f, 0.5f}, {0, 250}, {120, 120}, "octagon",
                     {0.85f, 0.1f, 0.1f, 1});
  // A child of the sign, so the word is shown and hidden with it.
  AddText(sign.Object(), "Text", {0.5f, 0.5f}, {0, 0}, {110, 50}, "STOP", 34);
  sign.Object().SetActive(false);
  return sign.Object();
}

}  // namespace

// Call it after BuildLevelAids, which creates the hint; on a canvas without one nothing is added.
// It only records the narrower place for the portrait layout and moves nothing itself.
void PlaceHintInPortrait(ScreenPlacement& portrait, SceneObject& canvas, float top) {
  if (SceneObject* hint = canvas.FindChild("Hint"))
    portrait.places.push_back({*hint->GetComponent<UiRect>(), {0.5f, 1}, {0, top}, {700, 56}});
}

// The pointers returned refer to objects of the scene and are good only as long as those exist.
// The sound clips are fetched by name.
LevelAids BuildLevelAids(Scene& scene, SceneObject& canvas) {
  LevelAids aids;
  aids.guides = &scene.CreateObject("GuideLines").AddComponent<GuideLines>();

  SceneObject& sensor = scene.CreateObject("ProximitySensor");
  aids.beeper = &sensor.AddComponent<ProximityBeeper>();
  auto& beep = sensor.AddComponent<AudioSource>();
  beep.clip = ClipLibrary::Shared().Get("proximity_beep");
  beep.playOnWake = false;
  beep.spatialBlend = 0;
  beep.volume = 0.6f;
  aids.beeper->beep = beep;
  // A second source on the same object: this one loops, so it needs its own clip and volume and
  // can sound independently of the beep.
  auto& tone = sensor.AddComponent<AudioSource>();
  tone.clip = ClipLibrary::Shared().Get("proximity_tone");
  tone.loop = true;
  tone.playOnWake = false;
  tone.spatialBlend = 0;
  tone.volume = 0.45f;
  aids.beeper->tone = tone;
  BuildProximityBar(canvas, *aids.beeper);

  aids.parkedBadge = &BuildParkedBadge(canvas);
  // One chime and one badge serve every parking place that AddParkedCue equips.
  AudioSource& chime = Sounds(scene, "ParkedChime");
  chime.clip = ClipLibrary::Shared().Get("parked_in");
  aids.chime = &chime;

  SceneObject& hudObject = scene.CreateObject("LevelHud");
  aids.hud = &hudObject.AddComponent<LevelHud>();
  BuildAnnouncements(canvas, *aids.hud);

  // Over the windows, which the level scenes add to their canvas later.
  SceneObject& effects = AddScreenCanvas(scene, "EffectsCanvas", 5);
  auto& fx = effects.AddComponent<LevelEffects>();
  fx.confetti = BuildConfetti(effects);
  fx.stopSign = BuildStopSign(effects);
  AudioSource& sounds = Sounds(scene, "EffectSounds");
  fx.sounds = sounds;
  fx.winClip = ClipLibrary::Shared().Get("confetti");
  fx.lossClip = ClipLibrary::Shared().Get("stall");
  aids.effects = &fx;
  return aids;
}

int StoredFamilyLevel(const Scene& scene, VehicleType family) {
  return scene.GetServices().prefs.GetInt(LevelIdKey(family));
}

// Works out the flag once and stores it in three places, so guide lines, beeper and later cues
// agree. Needs the aids filled by BuildLevelAids, as the pointers are followed unchecked.
void SetFirstLevel(LevelAids& aids, int levelIndex) {
  aids.firstLevel = ParkingAidSettings::IsFirstLevel(levelIndex);
  aids.guides->firstLevel = aids.firstLevel;
  aids.beeper->firstLevel = aids.firstLevel;
}

// Call once for each level root; each call adds an entry, and calling twice for a root would leave
// two.
void AnnounceLevel(const LevelAids& aids, SceneObject& levelRoot, const std::string& name,
                   const std::string& title, const std::string& hint) {
  aids.hud->levels.push_back({levelRoot, name, title, hint});
}

ParkedCue& AddParkedCue(const LevelAids& aids, SceneObject& place, float width, float length) {
  // Dark bars across the place between its lines: a ladder where the
  // marking was plain.
  SceneObject& pattern = AddPart(place, "InPattern", {0, 0.035f, 0});
  const MaterialRef dark = MakeMaterial("parked pattern", {0.1f, 0.1f, 0.12f, 1});
  // One bar for each full 0.9 m, but at least three. A place 5 m long gets 5 bars.
  const int bars = std::max(3, static_cast<int>(length / 0.9f));
  for (int i = 0; i < bars; ++i) {
    // Puts each bar in the middle of its equal share of the length: with 5 bars over 5 m they lie
    // at -2, -1, 0, 1 and 2.
    const float z = -length * 0.5f + length * (static_cast<float>(i) + 0.5f) / bars;
    auto& r = AddMesh(AddPart(pattern, "Bar " + std::to_string(i), {0, 0, z}), MeshShape::Box,
                      {width * 0.7f, 0.01f, 0.22f}, dark);
    r.unlit = true;
    r.castShadow = false;
  }
  pattern.SetActive(false);
  auto& cue = place.AddComponent<ParkedCue>();
  // A copy, so a later SetFirstLevel does not reach this cue.
  cue.firstLevel = aids.firstLevel;
  cue.pattern = pattern;
  cue.badge = aids.parkedBadge;
  cue.chime = aids.chime;
  return cue;
}

// The first test that fits wins: a first level that is both reversed and timed gets the reversing
// hint, and level 0 gets its own text whatever its layout. Levels that are not first levels get an
// empty string.
std::string ParkingHint(const LevelLayout& layout, int levelIndex) {
  if (!ParkingAidSettings::IsFirstLevel(levelIndex)) return "";
  if (levelIndex == 0) return "Drive into the marked place and stay in it until the bar fills";
  if (layout.reverse) return "Back in: tap D for R, and the lines show where you will go";
  if (layout.timeLimitMinutes) return "Park before the clock at the top runs out";
  return "Each hit counts: the fourth one ends the level";
}

// Depends on the index alone. The limit named in the text is written out here, while AddHitCount
// gets its limit from the caller, so a change of the limit has to be made in both.
std::string CourseHint(int levelIndex) {
  switch (levelIndex) {
    case 0:
      return "Drive through the gates and over the finish line";
    case 1:
      return "Each hit costs a star: the third one ends the level";
    case 2:
      return "Stop bars lift as you come up to them: take them slowly";
    default:
      return "";
  }
}

// Returns only the label with the running count, for the caller to update. The limit beside it is
// fixed text.
Label& AddHitCount(SceneObject& canvas, const char* name, int limit) {
  Backing(canvas, "HitsPanel", {0, 1}, {245, -50}, {250, 64});
  Sign(canvas, "HitsSign", {0, 1}, {148, -50}, {42, 42}, "burst", kSign);
  AddText(canvas, "HitsWord", {0, 1}, {206, -50}, {70, 56}, "hits", 28).color = kSign;
  Label& count = AddText(canvas, name, {0, 1}, {262, -50}, {44, 56}, "0", 30);
  count.color = kSign;
  AddText(canvas, "HitsLimit", {0, 1}, {308, -50}, {56, 56}, "/ " + std::to_string(limit), 28)
      .color = kSign;
  return count;
}

void DressClock(SceneObject& panel, Label& time) {
  UiRect* rect = panel.GetComponent<UiRect>();
  // A panel without a UiRect keeps its place and still gets its sign.
  if (rect) rect->Place({0.5f, 1}, {0, -50}, {250, 70});
  Sign(panel, "ClockSign", {0, 0.5f}, {34, 0}, {42, 42}, "clock", kSign);
  // Moved right to clear the sign: in a panel 250 wide the sign ends 34 + 21 = 55 from the left
  // edge, and the text starts at 125 + 20 - 90 = 55.
  time.Object().GetComponent<UiRect>()->Place({0.5f, 0.5f}, {20, 0}, {180, 60});
}

}  // namespace ts
