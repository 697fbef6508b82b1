#pragma once
// What the editor keeps while the player leaves it (to try the level, to
// play one of their own, to the menu) and comes back: the level on the
// table with its undo steps, where the view was and what was chosen, the
// last proof, and the level a play scene is to show. One session lives as
// long as the game's scenes; the editor's scenes share it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "editor/level_draft.h"
#include "editor/level_proof.h"
#include "editor/my_levels.h"

namespace ts {

// The top view: the ground point in the middle of the screen and the
// camera's height over it.
struct TopViewPose {
  float x = 0, z = 0;
  float height = 60;
};

class EditorSession {
 public:
  EditorSession(std::shared_ptr<const GameContent> game, std::filesystem::path dataDir);

  const GameContent& Game() const { return *game_; }
  std::shared_ptr<const GameContent> SharedGame() const { return game_; }
  MyLevels& Levels() { return levels_; }

  // The level on the editor's table; a fresh parking level of cars until
  // the player starts another.
  LevelDraft& Draft();
  void StartDraft(LevelDraft draft, std::string id);
  // A level about to leave the table unsaved is kept under My levels as a
  // draft first; one line when it could not be.
  std::string KeepTableDraft();
  // The file it was last saved to under My levels, empty until saved, and
  // the draft's revision then.
  std::string draftId;
  int savedRevision = -1;
  bool Saved() { return savedRevision == Draft().Revision(); }

  TopViewPose view;
  bool viewSet = false;                          // placed for this draft
  DraftItem selected{DraftItemKind::Start, -1};  // none
  int tryVehicle = 0;

  // The last proof that ended, and the level text it proved.
  std::optional<ProofResult> proof;
  std::string proofOf;

  // The level the next play scene shows ("Try level" or "Play my level").
  LevelLayout playing;
  std::string playingId;  // under My levels; empty: the draft being tried
  int playingVehicle = 0;

  // A code to take in when the editor next opens (the page's #level=).
  std::string pendingCode;
  // A line for the editor to show when it next opens.
  std::string notice;

 private:
  std::shared_ptr<const GameContent> game_;
  MyLevels levels_;
  std::optional<LevelDraft> draft_;
};

}  // namespace ts
