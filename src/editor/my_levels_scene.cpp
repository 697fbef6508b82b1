/*
 * Builds the screen's objects once and wires them to a single MyLevelsList component on the
 * canvas, which does the work from then on. The session goes into the list, and the list is given
 * the rows, texts, page buttons and dialogs it has to change, while every button calls back into
 * one of its methods. Labels whose words depend on the levels start empty here. The list has to be
 * added before the first button, since ListButton binds to it.
 */
#include "editor/my_levels_scene.h"

#include <string>

#include "editor/editor_session.h"
#include "editor/my_levels_list.h"
#include "front_end/landscape_screen.h"
#include "platform/core/scene.h"
#include "platform/input/key_binding.h"
#include "scenes/menu_parts.h"
#include "scenes/scene_parts.h"
#include "state/sound_manager.h"

namespace ts {

namespace {

constexpr Color kSky{0.2f, 0.3f, 0.45f, 1};
constexpr Color kRowColour{0.12f, 0.15f, 0.22f, 0.92f};

// Adds a button with the click sound and binds it to a list method, its arguments fixed at this
// moment. Args is deduced both from the method's parameters and from the values passed, so the two
// must agree exactly: a method taking int needs an int, not a size_t.
template <class... Args>
Button& ListButton(MyLevelsList& list, SoundManager& sound, SceneObject& parent, const char* name,
                   Vec2 anchor, Vec2 centre, Vec2 size, const std::string& text, Color colour,
                   void (MyLevelsList::*method)(Args...), Args... args) {
  Button& b = AddMenuButton(parent, name, anchor, centre, size, text, colour);
  Clicks(b, sound);
  if constexpr (sizeof...(Args) == 0)
    b.onClick.Bind(list, method);
  else
    b.onClick.Bind(list, method, args...);
  return b;
}

}  // namespace

void BuildMyLevelsScene(Scene& scene, std::shared_ptr<EditorSession> session) {
  AddSceneCamera(scene, "ListCamera", {0, 5, -10}, Quat::Euler(15, 0, 0), kSky);
  AddLook(scene, kSky);
  SoundManager& sound = AddSoundManager(scene);
  SceneObject& canvas = AddScreenCanvas(scene, "Canvas");
  canvas.AddComponent<LandscapeScreen>();
  auto& list = canvas.AddComponent<MyLevelsList>();
  list.session = std::move(session);

  AddText(canvas, "Title", {0.5f, 1}, {0, -52}, {800, 70}, "My levels", 54);
  Button& menu = ListButton(list, sound, canvas, "Menu", {0, 1}, {90, -50}, {150, 76}, "Menu",
                            kQuietColour, &MyLevelsList::ToMenu);
  menu.Object().AddComponent<KeyBinding>(std::vector<Key>{Key::Escape});
  ListButton(list, sound, canvas, "Editor", {1, 1}, {-110, -50}, {190, 76}, "Editor", kButtonColour,
             &MyLevelsList::ToEditor);
  ListButton(list, sound, canvas, "Paste", {1, 1}, {-320, -50}, {200, 76}, "Paste code",
             kQuietColour, &MyLevelsList::Paste);

  // The rows, one level each.
  for (int r = 0; r < MyLevelsList::kRows; ++r) {
    const std::string name = "Row" + std::to_string(r);
    // Rows are 94 high and 100 apart: row 0 sits at -140 and row 1 at -240, which leaves a gap of
    // 6 between them.
    SceneObject& row =
        AddPanel(canvas, name.c_str(), {0.5f, 1}, {0, -140 - r * 100.0f}, {1180, 94}, kRowColour);
    Label& title = AddText(row, "Title", {0, 0.5f}, {250, 14}, {480, 44}, "", 30);
    title.align = TextAlign::Left;
    title.oneLine = true;
    // Centre 320 less half of 620 starts this line at 10, level with the title (250 less 240). It
    // ends at 630, just short of Play, whose left edge is at 1180 - 470 - 65 = 645.
    Label& detail = AddText(row, "Detail", {0, 0.5f}, {320, -24}, {620, 34}, "", 24);
    detail.align = TextAlign::Left;
    detail.oneLine = true;
    detail.color = {0.8f, 0.85f, 0.9f, 1};
    // The bound r is the row's place on the screen, not a level's number: the list is paged, so it
    // has to work out the level from the row.
    Button& play = ListButton(list, sound, row, "Play", {1, 0.5f}, {-470, 0}, {130, 76}, "Play",
                              kGoColour, &MyLevelsList::Play, r);
    ListButton(list, sound, row, "Edit", {1, 0.5f}, {-330, 0}, {130, 76}, "Edit", kButtonColour,
               &MyLevelsList::Edit, r);
    ListButton(list, sound, row, "Share", {1, 0.5f}, {-190, 0}, {130, 76}, "Share", kQuietColour,
               &MyLevelsList::Share, r);
    ListButton(list, sound, row, "Delete", {1, 0.5f}, {-60, 0}, {110, 76}, "Delete",
               Color{0.85f, 0.3f, 0.25f, 1}, &MyLevelsList::AskRemove, r);
    // Row r must land at rows[r], because the buttons above pass that same r.
    list.rows.push_back({row, title, detail, play.Object()});
  }
  list.emptyText = AddText(canvas, "Empty", {0.5f, 0.5f}, {0, 60}, {1000, 120},
                           "No levels of your own yet: make one in the Editor", 32);
  list.previousPage = ListButton(list, sound, canvas, "PreviousPage", {0.5f, 0}, {-250, 46},
                                 {150, 76}, "<", kQuietColour, &MyLevelsList::PreviousPage)
                          .Object();
  list.nextPage = ListButton(list, sound, canvas, "NextPage", {0.5f, 0}, {250, 46}, {150, 76}, ">",
                             kQuietColour, &MyLevelsList::NextPage)
                      .Object();
  list.pageText = AddText(canvas, "Page", {0.5f, 0}, {0, 46}, {300, 50}, "", 26);
  list.statusText = AddText(canvas, "Status", {0.5f, 0}, {0, 112}, {1100, 40}, "", 24);
  list.statusText->oneLine = true;

  Dialog confirm = AddDialog(canvas, "ConfirmRemove", {680, 260});
  list.confirmPanel = confirm.dialog;
  list.confirmText = AddText(*confirm.panel, "Question", {0.5f, 1}, {0, -70}, {620, 60}, "", 32);
  // Removal takes two steps: a row's Delete calls AskRemove with its row, and this button calls
  // Remove with nothing, so the list has to remember which level was asked about.
  ListButton(list, sound, *confirm.panel, "Yes", {0.5f, 0}, {-130, 56}, {220, 76}, "Throw away",
             Color{0.85f, 0.3f, 0.25f, 1}, &MyLevelsList::Remove);
  Button& keep = ListButton(list, sound, *confirm.panel, "No", {0.5f, 0}, {130, 56}, {200, 76},
                            "Keep it", kQuietColour, &MyLevelsList::CloseDialogs);
  // Escape goes on the button that keeps the level, never on the one that removes it.
  keep.Object().AddComponent<KeyBinding>(std::vector<Key>{Key::Escape});

  Dialog share = AddDialog(canvas, "ShareCode", {800, 280});
  list.sharePanel = share.dialog;
  AddText(*share.panel, "Title", {0.5f, 1}, {0, -46}, {740, 50}, "The level's code", 34);
  list.shareText = AddText(*share.panel, "Code", {0.5f, 1}, {0, -120}, {740, 44}, "", 24);
  list.shareText->oneLine = true;
  ListButton(list, sound, *share.panel, "Copy", {0.5f, 0}, {-130, 52}, {220, 76}, "Copy code",
             kGoColour, &MyLevelsList::CopyCode);
  Button& close = ListButton(list, sound, *share.panel, "Close", {0.5f, 0}, {130, 52}, {200, 76},
                             "Close", kQuietColour, &MyLevelsList::CloseDialogs);
  close.Object().AddComponent<KeyBinding>(std::vector<Key>{Key::Escape});
}

}  // namespace ts
