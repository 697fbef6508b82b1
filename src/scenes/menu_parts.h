#pragma once
// Building blocks of the menu screens (main menu, level lists, showrooms):
// the look of the world behind them, a screen canvas, panels, text buttons of
// any size, dialogs, short messages, the loading panel, the coin line, the
// scene's sound player, its camera, and vehicles standing still on show.

#include <string>

#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace ts {

class RenderSettings;
class SoundManager;
class TimedMessage;

inline constexpr Color kPanelColour{0.08f, 0.1f, 0.16f, 0.9f};
inline constexpr Color kButtonColour{0.95f, 0.62f, 0.12f, 1};
// The other buttons: a quiet one for going back or saying no, a green one for
// going on; the gold of coins and stars; dark text and icons on bright faces.
inline constexpr Color kQuietColour{0.2f, 0.55f, 0.85f, 1};
inline constexpr Color kGoColour{0.2f, 0.72f, 0.3f, 1};
inline constexpr Color kGoldColour{1, 0.8f, 0.15f, 1};
inline constexpr Color kDarkColour{0.1f, 0.1f, 0.12f, 1};

// The scene's "RenderSettings" object: `sky` behind everything, and in the
// second form a fog of `fog` from `fogStart` to `fogEnd` metres away.
RenderSettings& AddLook(Scene& scene, Color sky);
RenderSettings& AddLook(Scene& scene, Color sky, Color fog, float fogStart, float fogEnd);
// A root object with a Canvas laid out in 1280 x 720 reference pixels,
// filling the window. A higher sort order is drawn on top.
SceneObject& AddScreenCanvas(Scene& scene, const char* name, int sortOrder = 0);
// A rectangle of `colour` with small round corners, placed around an anchor
// of its parent.
SceneObject& AddPanel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      Color colour = kPanelColour);
// A full-size picture of `colour` behind everything else under `parent`
// that also catches the pointer, so nothing beneath it can be pressed.
SceneObject& AddScreenCover(SceneObject& parent, const char* name, Color colour);
// A button with its text, like a window's buttons, of any size.
Button& AddMenuButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      const std::string& text, Color colour = kButtonColour);

struct Dialog {
  SceneObject* dialog = nullptr;  // hidden; covers the screen while shown
  SceneObject* panel = nullptr;   // the panel in its middle, for the caller to fill
};
inline constexpr Color kDimColour{0, 0, 0, 0.55f};
// A dialog's panel is opaque: nothing behind it (a level's hint, its clock)
// reads through what it says.
inline constexpr Color kDialogColour{0.08f, 0.1f, 0.16f, 1};
// The smallest letters a phone still shows readably (12 CSS pixels), in
// reference pixels of a landscape canvas on the smallest phone held sideways.
inline constexpr float kSmallestText = 22;
// A hidden dialog: the screen dimmed in `dim` behind a panel of `size` and
// `colour`.
Dialog AddDialog(SceneObject& canvas, const char* name, Vec2 size, Color dim = kDimColour,
                 Color colour = kDialogColour);

struct YesNoDialog {
  SceneObject* dialog = nullptr;  // hidden; covers the screen while shown
  Label* question = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
};
// A hidden dialog: the screen dimmed behind a panel with a question, "Yes"
// and "No". Its buttons are left for the scene to bind.
YesNoDialog AddYesNoDialog(SceneObject& canvas, const char* name, const std::string& question);
struct MessageDialog {
  SceneObject* dialog = nullptr;  // hidden; covers the screen while shown
  Label* title = nullptr;
  Label* line = nullptr;
  Button* button = nullptr;  // left for the scene to bind
};
// A hidden dialog: the screen dimmed behind a panel with a title, a line of
// text and one button.
MessageDialog AddMessageDialog(SceneObject& canvas, const char* name, const std::string& title,
                               const std::string& line, const std::string& button);
// A hidden strip of `size` and `colour` near the top of the screen, and on
// `canvas` the TimedMessage that shows it with a line of `fontSize` for a while.
TimedMessage& AddTimedMessage(SceneObject& canvas, const char* name, Vec2 size, Color colour,
                              float fontSize);
// A hidden full-screen "Loading..." panel, shown while the next scene loads.
SceneObject& AddLoadingPanel(SceneObject& canvas, const char* name = "Loading");
// A label of `size` and `fontSize`, placed around an anchor.
Label& AddText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
               const std::string& text, float fontSize);
// A picture of a sprite shape that lets the pointer through.
SceneObject& AddIcon(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                     const char* shape, Color colour);
// A button whose face is a picture (arrows, colour swatches, rims).
Button& AddIconButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre, Vec2 size,
                      const char* shape, Color colour);
// Every press of the button clicks first, like the components' own buttons.
void Clicks(Button& button, SoundManager& sound);
// A coin and the balance beside it; the scene's coin reader fills the label.
Label& AddCoinLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 centre);

// The scene's one SoundManager with the game's click and result sounds, and
// beside it the PlayerSettings that set the scene's volumes as the player chose.
SoundManager& AddSoundManager(Scene& scene);
// The stand of a vehicle on show, sized for one `longest` metres long: a
// "Turntable" disc facing `yaw` under a "Spot" light, both under `parent`.
// Returns the disc.
SceneObject& AddDisplayStand(SceneObject& parent, float longest, float yaw = 0);
// An enabled camera at a pose, clearing to `sky`.
Camera& AddSceneCamera(Scene& scene, const char* name, Vec3 position, Quat rotation, Color sky);
// Makes a freshly built vehicle stand on show: no physics moves it, its
// engine is silent and its night lights stay off.
void StandOnShow(SceneObject& vehicle);
// The template of a vehicle that stands on show wherever it is spawned; it
// stays the player's vehicle (tag "Player"), as a showroom's must.
Prefab OnShow(const Prefab& vehicle);
// A copy of a vehicle template that only stands on show: no physics moves it,
// its engine is silent and it is not the player's vehicle.
SceneObject& AddShowVehicle(SceneObject& parent, const Prefab& vehicle, Vec3 position,
                            Quat rotation);

}  // namespace ts
