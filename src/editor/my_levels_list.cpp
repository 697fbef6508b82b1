#include "editor/my_levels_list.h"

#include <algorithm>
#include <cstdio>

#include "content/layout_writer.h"
#include "editor/player_level.h"
#include "editor/share_code.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/device/device_services.h"
#include "platform/prefs/pref_store.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"

namespace ts {

namespace {

void Show(const Handle<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string KindLine(const LevelLayout& l) {
  const VehicleType f = l.family.value_or(VehicleType::Car);
  if (!l.hasPlace) return f == VehicleType::Truck ? "Truck course" : "Course";
  switch (f) {
    case VehicleType::Bus:
      return "Bus parking";
    case VehicleType::Truck:
      return "Truck parking";
    default:
      return "Car parking";
  }
}

}  // namespace

void MyLevelsList::OnStart() {
  std::vector<std::string> problems;
  entries_ = session->Levels().List(&problems);
  for (const std::string& p : problems) Log::Notice(p);
  CloseDialogs();
  Fill();
  if (!session->notice.empty()) {
    Say(session->notice);
    session->notice.clear();
  }
}

const MyLevels::Entry* MyLevelsList::At(int row) const {
  const size_t i = static_cast<size_t>(page_ * kRows + row);
  return row >= 0 && i < entries_.size() ? &entries_[i] : nullptr;
}

void MyLevelsList::Fill() {
  const int pages = std::max(1, static_cast<int>((entries_.size() + kRows - 1) / kRows));
  page_ = std::clamp(page_, 0, pages - 1);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const Row& row = rows[static_cast<size_t>(r)];
    const MyLevels::Entry* e = At(r);
    Show(row.row, e != nullptr);
    if (!e) continue;
    if (row.title) row.title->text = e->layout.title.empty() ? e->id : e->layout.title;
    std::string detail = KindLine(e->layout);
    if (e->draft) {
      detail += ". Draft: " + (e->why.empty() ? std::string("not proven yet") : e->why);
    } else {
      const std::string key = MyLevelBestKey(PlayerLevel::Fingerprint(e->layout));
      char best[48];
      std::snprintf(best, sizeof best, ". Best %.1f s", Prefs().GetFloat(key));
      detail += Prefs().HasKey(key) ? std::string(best) : ". Not won yet";
    }
    if (row.detail) row.detail->text = detail;
    Show(row.play, !e->draft);
  }
  if (emptyText) emptyText->Object().SetActive(entries_.empty());
  if (pageText)
    pageText->text = "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages);
  Show(previousPage, page_ > 0);
  Show(nextPage, page_ + 1 < pages);
}

void MyLevelsList::Say(const std::string& line, bool fault) {
  if (!statusText) return;
  statusText->text = line;
  statusText->color = fault ? Color{1, 0.55f, 0.45f, 1} : Color::White();
}

void MyLevelsList::Play(int row) {
  const MyLevels::Entry* e = At(row);
  if (!e || e->draft) return;
  EditorSession& s = *session;
  s.playing = e->layout;
  s.playingId = e->id;
  // The family's own choice of vehicle, read, never written.
  const VehicleType family = e->layout.family.value_or(VehicleType::Car);
  const bool course = !e->layout.hasPlace;
  s.playingVehicle = Prefs().GetInt(ChosenVehicleKey(course ? VehicleType::Car : family));
  LoadScene(scene_names::kPlayMyLevel);
}

void MyLevelsList::Edit(int row) {
  const MyLevels::Entry* e = At(row);
  if (!e) return;
  if (const std::string error = session->KeepTableDraft(); !error.empty()) return Say(error, true);
  session->StartDraft(LevelDraft(e->layout), e->id);
  LoadScene(scene_names::kEditor);
}

void MyLevelsList::Share(int row) {
  const MyLevels::Entry* e = At(row);
  if (!e) return;
  code_ = ShareCode::Of(e->layout);
  Show(sharePanel, true);
  const std::string shown =
      code_.size() > 44 ? code_.substr(0, 30) + "..." + code_.substr(code_.size() - 10) : code_;
  if (shareText) shareText->text = shown + "  (" + std::to_string(code_.size()) + " letters)";
}

void MyLevelsList::CopyCode() {
  const bool copied = Device().CopyText(code_);
  CloseDialogs();
  Say(copied ? "The level's code is copied" : "The code could not be copied here", !copied);
}

void MyLevelsList::AskRemove(int row) {
  const MyLevels::Entry* e = At(row);
  if (!e) return;
  removing_ = page_ * kRows + row;
  if (confirmText) confirmText->text = "Throw \"" + e->layout.title + "\" away?";
  Show(confirmPanel, true);
}

void MyLevelsList::Remove() {
  if (removing_ < 0 || removing_ >= static_cast<int>(entries_.size())) return CloseDialogs();
  const MyLevels::Entry e = entries_[static_cast<size_t>(removing_)];
  std::string error;
  CloseDialogs();
  if (!session->Levels().Remove(e.id, e.draft, error)) return Say(error, true);
  if (session->draftId == e.id) session->draftId.clear();
  entries_ = session->Levels().List();
  Fill();
  Say("\"" + e.layout.title + "\" is gone");
}

void MyLevelsList::CloseDialogs() {
  Show(confirmPanel, false);
  Show(sharePanel, false);
  removing_ = -1;
}

void MyLevelsList::NextPage() {
  ++page_;
  Fill();
}

void MyLevelsList::PreviousPage() {
  --page_;
  Fill();
}

void MyLevelsList::Paste() {
  std::optional<std::string> code = Device().PasteText("Paste a level code");
  if (!code) return;
  // Checked here, so a bad code changes nothing; proven in the editor.
  ContentResult<LevelLayout> level = ShareCode::Read(*code);
  if (!level) return Say(level.error, true);
  session->pendingCode = *code;
  LoadScene(scene_names::kEditor);
}

void MyLevelsList::ToMenu() { LoadScene(scene_names::kMenu); }

void MyLevelsList::ToEditor() { LoadScene(scene_names::kEditor); }

}  // namespace ts
