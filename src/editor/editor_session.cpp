/*
 * Holds the draft on the editor's table and moves it in and out of the stored levels. Draft()
 * makes one on first use, StartDraft() replaces it, and KeepTableDraft() stores it before it is
 * replaced or left.
 */
#include "editor/editor_session.h"

#include "content/layout_writer.h"
#include "editor/player_level.h"

namespace ts {

EditorSession::EditorSession(std::shared_ptr<const GameContent> game, std::filesystem::path dataDir)
    : game_(std::move(game)), levels_(std::move(dataDir)) {}

LevelDraft& EditorSession::Draft() {
  if (!draft_) {
    const std::vector<VehicleTemplate>& cars = game_->Catalog().car.vehicles;
    const VehicleTemplate v = cars.empty() ? VehicleTemplate{} : cars[PlayerLevel::Largest(cars)];
    draft_ = LevelDraft::New(false, VehicleType::Car, v.width, v.length);
  }
  return *draft_;
}

void EditorSession::StartDraft(LevelDraft draft, std::string id) {
  draft_ = std::move(draft);
  draftId = std::move(id);
  // A draft with no id has no stored copy, so -1 keeps Saved() false even at revision 0.
  savedRevision = draftId.empty() ? -1 : draft_->Revision();
  viewSet = false;
  selected = {DraftItemKind::Start, -1};
  tryVehicle = 0;
  proof.reset();
  proofOf.clear();
}

std::string EditorSession::KeepTableDraft() {
  // draft_ is tested first because Saved() calls Draft(), which would create a level just to
  // compare it.
  if (!draft_ || Saved() || draft_->Revision() == 0) return "";
  const std::string text = WriteLevelLayout(draft_->Layout());
  const std::string why = proof && proofOf == text && !proof->won ? proof->why : "not proven yet";
  std::string error;
  const std::string id = levels_.Save(draft_->Layout(), draftId, true, why, error);
  if (id.empty()) return error;
  draftId = id;
  savedRevision = draft_->Revision();
  return "";
}

}  // namespace ts
