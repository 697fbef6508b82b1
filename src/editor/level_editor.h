#pragma once
// The "Editor" scene's workings: the player's level on a top view over its
// setting, changed by the buttons, the keys, the mouse and the fingers;
// tried in the family's own level scene, proven by the bot a few frames at
// a time (with its rating and route shown on the view), kept under My
// levels as finished or as a draft, and passed on as a share code.

#include <memory>
#include <optional>
#include <string>

#include "editor/editor_gestures.h"
#include "editor/editor_session.h"
#include "editor/editor_stage.h"
#include "editor/level_proof.h"
#include "editor/top_view.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ts {

// What an Add button puts on the ground.
enum class EditorAddition {
  Cone,
  Barrier,
  Block,
  Wall,
  ParkedCar,
  ParkedBus,
  ParkedTruck,
  Gate,
  StopBar
};

class LevelEditor : public Component {
 public:
  TS_COMPONENT(LevelEditor)

  // No item chosen.
  static constexpr DraftItem kNothing{DraftItemKind::Start, -1};
  // The bot's frames per frame of the editor while it proves a level.
  static constexpr int kProofFrames = 24;
  static constexpr float kMoveStep = 0.5f;     // metres a move button or arrow key moves
  static constexpr float kSizeStep = 0.5f;     // metres a size button adds or takes away
  static constexpr size_t kTitleLetters = 60;  // bytes of a title typed in

  // Filled by the scene builder.
  std::shared_ptr<EditorSession> session;
  Handle<Camera> camera;
  Handle<SceneObject> stageRoot;
  Handle<SceneObject> tools;  // every panel of buttons, hidden under a dialog
  Handle<Label> titleText, familyText, clockText, settingText, wayInText, chosenText, statusText,
      tryText;
  Handle<SceneObject> clockButton, wayInButton, gateButton, stopBarButton, statusStrip;
  Handle<Button> undoButton, redoButton, removeButton;
  // The proof under way: its panel, bar and line, and Cancel.
  Handle<SceneObject> proofPanel;
  Handle<Image> proofBar;
  Handle<Label> proofText;
  // After a proof: what the bot made of the level, and what to do next.
  Handle<SceneObject> resultPanel, resultSave, resultDraft;
  Handle<Label> resultTitle, resultText;
  Handle<SceneObject> newPanel, addPanel;
  // The title typed in, where the platform has no text box of its own.
  Handle<SceneObject> titlePanel;
  Handle<Label> titleEdit;
  Handle<SceneObject> sharePanel;
  Handle<Label> shareText;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The buttons.
  void Add(int addition);
  void OpenAdd();
  // The next item (1) or the one before (-1).
  void Choose(int step);
  // 0 left, 1 right, 2 up the screen, 3 down.
  void Move(int direction);
  void Turn(int sign);
  // 0 narrower, 1 wider, 2 shorter, 3 longer.
  void Resize(int change);
  void Remove();
  void Undo();
  void Redo();
  void ZoomIn();
  void ZoomOut();
  void NextFamily();
  void NextClock();
  void NextSetting();
  void NextWayIn();
  void EditTitle();
  void AcceptTitle();
  void EraseLetter();
  void CancelTitle();
  void OpenNew();
  void NewLevel(int course);
  void NewParking();
  void NewCourse();
  void CloseDialogs();
  void NextTryVehicle();
  void TryIt();
  void ProveIt();
  void CancelProof();
  void Save();
  // Keeps the level under My levels as finished: the bot has just won it.
  void SaveFinished();
  void KeepDraft();
  void Share();
  void CopyCode();
  void PasteCode();
  void ToMenu();
  void ToMyLevels();

  // The pointers on the view (the window's WorldPointers).
  void OnPointer(const WorldPointer& pointer);
  // A code pasted in or opened with the page: checked, then proven; one
  // line on the status when it is bad, and nothing else changes.
  void Import(const std::string& code);

  LevelDraft& Draft() { return session->Draft(); }
  const TopView& View() const { return view_; }
  bool Proving() const { return proof_ != nullptr; }
  std::optional<DraftItem> Chosen() const;

 private:
  enum class AfterProof { Show, Save, Import };
  void StartProof(AfterProof after);
  void FinishProof();
  void ShowResult();
  bool ProvenNow() const;
  // An unsaved level about to leave the table is kept as a draft first.
  void KeepTable();
  void Say(const std::string& line, bool fault = false);
  void Refresh();
  void ShowLevel();
  void UpdateView();
  void TypeTitle();
  void ShowTools(bool shown);
  const std::vector<VehicleTemplate>& Vehicles() const;
  Vec2 VehicleSize() const;
  Vec3 FreeSpot() const;

  std::unique_ptr<EditorStage> stage_;
  EditorGestures gestures_;
  TopView view_;
  std::unique_ptr<LevelProof> proof_;
  AfterProof after_ = AfterProof::Show;
  int shownRevision_ = -1;
  bool settled_ = true;
  std::string shownRoute_;  // the level text whose route is on the view
  std::string code_;        // the code the share panel shows
  std::string typed_;       // the title being typed
};

}  // namespace ts
