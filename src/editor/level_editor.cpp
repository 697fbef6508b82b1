/*
 * Runs the screen where a player builds a level, tries it and has the bot prove it. Buttons and
 * gestures change the session's LevelDraft; OnFrame notices the new revision, redraws the stage
 * and rewrites the labels. The session holds what must outlast the scene: the draft, the view, the
 * selection and the last finished proof with the level text it belongs to. A running proof lives
 * in proof_, and OnFrame steps it until FinishProof saves the level or shows the result. While a
 * dialog or proof is up the tools are hidden, and OnPointer then ignores the ground.
 */
#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/layout_writer.h"
#include "editor/player_level.h"
#include "editor/share_code.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "scenes/scene_names.h"

namespace ts {

namespace {

constexpr Color kSayColour{1, 1, 1, 1};
constexpr Color kFaultColour{1, 0.55f, 0.45f, 1};
// The clocks a parking level can be given in turn: none, then minutes.
constexpr int kClocks[] = {-1, 0, 1, 2, 3, 5, 10};

// An unset handle is skipped, here and in Write, so a scene may leave out a panel or label without
// every caller testing for it.
void Show(const Handle<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

const char* FamilyLabel(VehicleType f) {
  switch (f) {
    case VehicleType::Bus:
      return "Bus";
    case VehicleType::Truck:
      return "Truck";
    default:
      return "Car";
  }
}

const char* SettingWord(LevelSetting s) {
  switch (s) {
    case LevelSetting::Street:
      return "Street";
    case LevelSetting::Depot:
      return "Depot";
    default:
      return "Car park";
  }
}

// The minutes are whole ones with 59 seconds on top, so a limit of 2 reads "Clock 2:59".
std::string ClockWord(const std::optional<int>& minutes) {
  if (!minutes) return "No clock";
  return "Clock " + std::to_string(*minutes) + ":59";
}

std::string Seconds(double s) {
  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(1);
  o << s << " s";
  return o.str();
}

// Cuts a UTF-8 text back by its last character.
void DropLast(std::string& text) {
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Bytes of the form 10xxxxxx continue a letter, so the loop goes on until it has taken the
    // leading byte. For the two bytes C3 A9, A9 is dropped and the loop continues, then C3 is
    // dropped and it stops.
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

void LevelEditor::OnStart() {
  EditorSession& s = *session;
  stage_ = std::make_unique<EditorStage>(*stageRoot, VehicleSize());
  view_.width = static_cast<float>(Device().ScreenWidth());
  view_.height = static_cast<float>(Device().ScreenHeight());
  // The level is framed only on the first visit; after that the session's view brings the player
  // back to the same spot.
  if (!s.viewSet) {
    view_.Frame(Draft().Layout());
    s.view = view_.pose;
    s.viewSet = true;
  }
  view_.pose = s.view;
  CloseDialogs();
  Say("");
  Refresh();
  if (!s.notice.empty()) {
    Say(s.notice);
    s.notice.clear();
  }
  // The code is emptied as it is taken, so returning to this scene does not import it again. It
  // comes last because Import may start a proof, whose panel and hidden tools CloseDialogs and
  // Refresh have to precede.
  if (!s.pendingCode.empty()) Import(std::exchange(s.pendingCode, {}));
}

void LevelEditor::OnDestroy() {
  // Where the player was, for the way back.
  if (session) session->view = view_.pose;
}

const std::vector<VehicleTemplate>& LevelEditor::Vehicles() const {
  return PlayerLevel::Vehicles(session->Game().Catalog(), session->Draft().Layout());
}

// Width in x, length in y, of the vehicle PlayerLevel::Largest picks for this draft. With no
// vehicles at all it falls back to 1.8 by 4.2 m.
Vec2 LevelEditor::VehicleSize() const {
  const std::vector<VehicleTemplate>& v = Vehicles();
  if (v.empty()) return {1.8f, 4.2f};
  const VehicleTemplate& largest = v[static_cast<size_t>(PlayerLevel::Largest(v))];
  return {largest.width, largest.length};
}

// The stored selection can outlive its item, for example when the adding of it is undone, so it is
// checked against the draft at each use.
std::optional<DraftItem> LevelEditor::Chosen() const {
  const DraftItem item = session->selected;
  if (!session->Draft().Has(item)) return std::nullopt;
  return item;
}

// The order matters: a proof that finishes here resets shownRevision_, and the test further down
// then draws its route in the same frame. Refresh and UpdateView come last, so they show the state
// after all of that.
void LevelEditor::OnFrame() {
  LevelDraft& d = Draft();
  view_.width = static_cast<float>(Device().ScreenWidth());
  view_.height = static_cast<float>(Device().ScreenHeight());
  if (camera) view_.aspect = camera->aspect;
  if (titlePanel && titlePanel->ActiveSelf()) TypeTitle();
  if (proof_) {
    // Once Step reports the end, FinishProof has reset proof_, so nothing in that branch may use
    // it afterwards.
    if (proof_->Step(kProofFrames)) {
      FinishProof();
    } else {
      if (proofBar) proofBar->fillAmount = proof_->Progress();
      Write(proofText, "The bot drives the level with the " + proof_->Result().vehicle + "... " +
                           std::to_string(static_cast<int>(proof_->Progress() * 100)) + "%");
    }
  }
  const bool settledNow = !gestures_.Busy();
  // The second test catches the end of a drag: the revision may not have moved since the last
  // frame, but the scenery held back during the drag still has to be drawn.
  if (d.Revision() != shownRevision_ || (settledNow && !settled_)) {
    shownRevision_ = d.Revision();
    settled_ = settledNow;
    ShowLevel();
  }
  Refresh();
  UpdateView();
}

void LevelEditor::ShowLevel() {
  if (!stage_) return;
  const LevelLayout& l = Draft().Layout();
  stage_->SetVehicle(VehicleSize());
  // While an item is dragged the scenery round it waits until it is let go.
  stage_->ShowLevel(l, settled_);
  const std::string text = WriteLevelLayout(l);
  // The route is shown only while the draft's text equals the one proven. An edit hides it, and
  // undoing that edit brings it back without a new proof.
  if (session->proof && session->proofOf == text) {
    // shownRoute_ holds the level text whose route is on the stage, and is empty when there is
    // none; it saves drawing the same route again on each change.
    if (shownRoute_ != text) stage_->ShowRoute(session->proof->route, session->proof->driven);
    shownRoute_ = text;
  } else if (!shownRoute_.empty()) {
    stage_->HideRoute();
    shownRoute_.clear();
  }
}

void LevelEditor::UpdateView() {
  session->view = view_.pose;
  if (camera) {
    SceneObject& c = camera->Object();
    c.SetLocalPosition({view_.pose.x, view_.pose.height, view_.pose.z});
    // Turned 90 degrees about x, the camera looks straight down on the ground from the view's
    // height.
    c.SetLocalRotation(Quat::Euler(90, 0, 0));
  }
  if (!stage_) return;
  stage_->ShowGrid(view_);
  const std::optional<DraftItem> chosen = Chosen();
  stage_->ShowSelection(Draft(), chosen ? &*chosen : nullptr, view_);
}

// Copies the draft's state into the labels and buttons every frame, so a method that changes the
// draft need not touch them itself.
void LevelEditor::Refresh() {
  LevelDraft& d = Draft();
  const LevelLayout& l = d.Layout();
  Write(titleText, l.title.empty() ? "(no title)" : l.title);
  Write(familyText, FamilyLabel(d.Family()));
  Write(clockText, ClockWord(l.timeLimitMinutes));
  Write(settingText, SettingWord(l.setting));
  // Parallel is tested first because a parallel level has reverse set too and would otherwise read
  // "Back in".
  Write(wayInText, l.parallel ? "Parallel" : l.reverse ? "Back in" : "Drive in");
  Show(clockButton, !d.Course());
  Show(wayInButton, !d.Course());
  Show(gateButton, d.Course());
  Show(stopBarButton, d.Course());
  if (undoButton) undoButton->interactable = d.CanUndo();
  if (redoButton) redoButton->interactable = d.CanRedo();
  const std::optional<DraftItem> chosen = Chosen();
  if (removeButton) removeButton->interactable = chosen && d.Removable(*chosen);
  Write(chosenText, chosen ? d.Describe(*chosen) : "Nothing chosen");
  const std::vector<VehicleTemplate>& vehicles = Vehicles();
  // The list depends on the draft, so an index kept from a longer list is put back to 0 before it
  // is used below.
  if (session->tryVehicle >= static_cast<int>(vehicles.size())) session->tryVehicle = 0;
  Write(tryText, vehicles.empty() ? "" : vehicles[session->tryVehicle].name);
}

// An empty line hides the strip. Faults are coloured and also go to the log.
void LevelEditor::Say(const std::string& line, bool fault) {
  Show(statusStrip, !line.empty());
  if (!statusText) return;
  statusText->text = line;
  statusText->color = fault ? kFaultColour : kSayColour;
  if (fault) Log::Write("editor: " + line);
}

Vec3 LevelEditor::FreeSpot() const {
  // The middle of the view, clear of what already stands there.
  Vec2 at{Snap(view_.pose.x), Snap(view_.pose.z)};
  const LevelDraft& d = session->Draft();
  // Steps 2 m along x until nothing is in the way, at most 12 times. From x = 10 it tries 10, 12
  // and so on up to 32, then settles for 34 untested, so a crowded level still gets a spot. `at.y`
  // holds the ground's z.
  for (int tries = 0; tries < 12 && ItemAt(d, at, 0.3f); ++tries) at.x += 2;
  return {at.x, 0, at.y};
}

void LevelEditor::Add(int addition) {
  CloseDialogs();
  LevelDraft& d = Draft();
  const Vec3 at = FreeSpot();
  DraftItem item{};
  switch (static_cast<EditorAddition>(addition)) {
    case EditorAddition::Cone:
      item = d.AddObstacle(ObstacleKind::Cone, false, at);
      break;
    case EditorAddition::Barrier:
      item = d.AddObstacle(ObstacleKind::Barrier, false, at);
      break;
    // A block is a barrier with the heavy flag, not a kind of its own.
    case EditorAddition::Block:
      item = d.AddObstacle(ObstacleKind::Barrier, true, at);
      break;
    case EditorAddition::Wall:
      item = d.AddObstacle(ObstacleKind::Wall, false, at);
      break;
    case EditorAddition::ParkedCar:
      item = d.AddObstacle(ObstacleKind::ParkedCar, false, at);
      break;
    case EditorAddition::ParkedBus:
      item = d.AddObstacle(ObstacleKind::ParkedBus, false, at);
      break;
    case EditorAddition::ParkedTruck:
      item = d.AddObstacle(ObstacleKind::ParkedTruck, false, at);
      break;
    case EditorAddition::Gate:
      item = d.AddGate(at);
      break;
    case EditorAddition::StopBar:
      item = d.AddStopBar(at);
      break;
  }
  // The draft answers a refused addition with a default DraftItem. That names the start, which Has
  // accepts, so it needs the comparison as well.
  if (!d.Has(item) || item == DraftItem{}) {
    Say("The level holds all it can of those", true);
    return;
  }
  session->selected = item;
  Say("Added " + d.Describe(item) + ": drag it where it goes");
}

void LevelEditor::OpenAdd() {
  // With the tools hidden OnPointer passes nothing on, so a gesture left open here would not hear
  // of its own end.
  gestures_.Cancel(Draft());
  ShowTools(false);
  Show(addPanel, true);
}

// Only the sign of `step` counts. The walk wraps round at both ends, and a selection that no
// longer exists starts from the first item going forward or the last going back.
void LevelEditor::Choose(int step) {
  const std::vector<DraftItem> items = Draft().Items();
  auto it = std::find(items.begin(), items.end(), session->selected);
  if (step > 0)
    session->selected =
        it == items.end() || std::next(it) == items.end() ? items.front() : *std::next(it);
  else
    session->selected = it == items.end() || it == items.begin() ? items.back() : *std::prev(it);
}

// Directions 0 and 1 go down and up x, 2 and 3 go up and down z. The sum is snapped, not the step,
// so an item dragged off the grid lands back on it.
void LevelEditor::Move(int direction) {
  const std::optional<DraftItem> item = Chosen();
  if (!item) return Say("Choose something to move first");
  const Vec3 p = Draft().PoseOf(*item).position;
  const float dx = direction == 0 ? -kMoveStep : direction == 1 ? kMoveStep : 0;
  const float dz = direction == 2 ? kMoveStep : direction == 3 ? -kMoveStep : 0;
  Draft().Move(*item, {Snap(p.x + dx), 0, Snap(p.z + dz)});
}

void LevelEditor::Turn(int sign) {
  const std::optional<DraftItem> item = Chosen();
  if (!item) return Say("Choose something to turn first");
  const float yaw = Draft().PoseOf(*item).yaw + (sign < 0 ? -kTurnStep : kTurnStep);
  // Rounding after the step lines up an item that stood at an odd angle. Were the step 15, a yaw
  // of 20 would go to 35 and then to 30.
  Draft().SetYaw(*item, std::round(yaw / kTurnStep) * kTurnStep);
}

void LevelEditor::Resize(int change) {
  const std::optional<DraftItem> item = Chosen();
  if (!item || !Draft().Resizable(*item)) return Say("Choose something to size first");
  Vec2 size = Draft().SizeOf(*item);
  // Cones are sized in steps of 0.1 m, the rest in kSizeStep. Limits are left to the draft, so a
  // press at the smallest size changes nothing.
  const float step = item->kind == DraftItemKind::Obstacle &&
                             Draft().Layout().obstacles[static_cast<size_t>(item->index)].kind ==
                                 ObstacleKind::Cone
                         ? 0.1f
                         : kSizeStep;
  if (change == 0) size.x -= step;
  if (change == 1) size.x += step;
  if (change == 2) size.y -= step;
  if (change == 3) size.y += step;
  Draft().Resize(*item, size);
}

void LevelEditor::Remove() {
  const std::optional<DraftItem> item = Chosen();
  if (!item) return;
  if (!Draft().Removable(*item)) return Say("Every level keeps its start and its place or finish");
  // The name is taken before the removal, since afterwards the index is gone or belongs to the
  // next item. The selection is cleared for the same reason.
  const std::string what = Draft().Describe(*item);
  Draft().Remove(*item);
  session->selected = kNothing;
  Say("Took away " + what);
}

void LevelEditor::Undo() {
  // The pointer's gesture is called off before the draft steps back, so a drag does not carry on
  // into the restored level.
  gestures_.Cancel(Draft());
  Draft().Undo();
}

void LevelEditor::Redo() {
  gestures_.Cancel(Draft());
  Draft().Redo();
}

// The factors here and in ZoomOut are reciprocals, 0.8 * 1.25 = 1; change them together. Both zoom
// about the middle of the screen.
void LevelEditor::ZoomIn() { view_.Zoom(0.8f, {view_.width * 0.5f, view_.height * 0.5f}); }

void LevelEditor::ZoomOut() { view_.Zoom(1.25f, {view_.width * 0.5f, view_.height * 0.5f}); }

void LevelEditor::NextFamily() {
  LevelDraft& d = Draft();
  const VehicleType f = d.Family();
  // A course skips the bus: SetFamily would refuse it, and the button would be stuck on the car.
  if (d.Course())
    d.SetFamily(f == VehicleType::Car ? VehicleType::Truck : VehicleType::Car);
  else
    d.SetFamily(f == VehicleType::Car   ? VehicleType::Bus
                : f == VehicleType::Bus ? VehicleType::Truck
                                        : VehicleType::Car);
  // The chosen vehicle is an index into the old family's list and means nothing in the new one.
  session->tryVehicle = 0;
}

void LevelEditor::NextClock() {
  const std::optional<int> now = Draft().Layout().timeLimitMinutes;
  const int current = now.value_or(-1);
  // -1 stands for no clock. After 3 comes 5, after 10 none again; a value not in the list, such as
  // 4 from an imported level, also goes to none.
  const auto* it = std::find(std::begin(kClocks), std::end(kClocks), current);
  const int next =
      it == std::end(kClocks) || std::next(it) == std::end(kClocks) ? kClocks[0] : *std::next(it);
  Draft().SetMinutes(next < 0 ? std::nullopt : std::optional<int>(next));
}

void LevelEditor::NextSetting() {
  const LevelSetting s = Draft().Layout().setting;
  Draft().SetSetting(s == LevelSetting::Lot      ? LevelSetting::Street
                     : s == LevelSetting::Street ? LevelSetting::Depot
                                                 : LevelSetting::Lot);
}

// Goes from driving in to backing in to parallel and round again. Parallel is tested first, as
// reverse is set along with it.
void LevelEditor::NextWayIn() {
  const LevelLayout& l = Draft().Layout();
  if (l.parallel)
    Draft().SetWayIn(false, false);
  else if (l.reverse)
    Draft().SetWayIn(true, true);
  else
    Draft().SetWayIn(true, false);
}

void LevelEditor::ShowTools(bool shown) { Show(tools, shown); }

void LevelEditor::EditTitle() {
  if (Device().CanAskText()) {
    // No answer leaves the title as it was. Where the device cannot ask, the panel below edits
    // typed_, a copy that reaches the draft only through AcceptTitle, so all the typing is one
    // step to undo.
    if (std::optional<std::string> title =
            Device().AskText("The level's title", Draft().Layout().title))
      Draft().SetTitle(*title);
    return;
  }
  typed_ = Draft().Layout().title;
  Input().TakeTyped();  // nothing typed before counts
  ShowTools(false);
  Show(titlePanel, true);
  Write(titleEdit, typed_ + "|");
}

void LevelEditor::TypeTitle() {
  std::string typed = Input().TakeTyped();
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && typed_.size() < kTitleLetters)
      typed_ += c;
  Write(titleEdit, typed_ + "|");
}

void LevelEditor::EraseLetter() {
  DropLast(typed_);
  Write(titleEdit, typed_ + "|");
}

void LevelEditor::AcceptTitle() {
  Draft().SetTitle(typed_);
  CloseDialogs();
}

void LevelEditor::CancelTitle() { CloseDialogs(); }

// Brings back the tools, and with them the pointer, unless a proof is running; then the proof's
// panel stays up and the tools stay hidden.
void LevelEditor::CloseDialogs() {
  for (const Handle<SceneObject>* p :
       {&resultPanel, &newPanel, &titlePanel, &sharePanel, &addPanel})
    Show(*p, false);
  if (!proof_) Show(proofPanel, false);
  ShowTools(!proof_);
}

void LevelEditor::OpenNew() {
  gestures_.Cancel(Draft());
  ShowTools(false);
  Show(newPanel, true);
}

void LevelEditor::KeepTable() {
  if (const std::string error = session->KeepTableDraft(); !error.empty()) Say(error, true);
}

void LevelEditor::NewLevel(int course) {
  // The draft on the table is kept before StartDraft below replaces it.
  KeepTable();
  const std::vector<VehicleTemplate>& cars = session->Game().Catalog().car.vehicles;
  // The place is sized for the largest car, so the others of the family are no larger a fit. With
  // no cars the default template is used and New clamps the place to its limits.
  const VehicleTemplate v = cars.empty() ? VehicleTemplate{} : cars[PlayerLevel::Largest(cars)];
  LevelDraft fresh = LevelDraft::New(course != 0, VehicleType::Car, v.width, v.length);
  std::vector<std::string> titles;
  for (const MyLevels::Entry& e : session->Levels().List()) titles.push_back(e.layout.title);
  fresh.SetTitle(FreshTitle(titles));
  session->StartDraft(std::move(fresh), "");
  view_.Frame(Draft().Layout());
  session->viewSet = true;
  CloseDialogs();
  Say(course ? "A new course: drive from the start over the finish line"
             : "A new parking level: from the start into the place");
}

void LevelEditor::NewParking() { NewLevel(0); }

void LevelEditor::NewCourse() { NewLevel(1); }

void LevelEditor::NextTryVehicle() {
  const int count = static_cast<int>(Vehicles().size());
  // The count is tested because the remainder by 0 is undefined.
  if (count > 0) session->tryVehicle = (session->tryVehicle + 1) % count;
  Refresh();
}

void LevelEditor::TryIt() {
  if (proof_) return;
  EditorSession& s = *session;
  // The next scene finds the level in the session, taken from the draft as it stands; it need be
  // neither saved nor proven.
  s.playing = Draft().Layout();
  s.playingId.clear();
  s.playingVehicle = s.tryVehicle;
  s.view = view_.pose;
  LoadScene(scene_names::kTryLevel);
}

// Compares texts, not revisions, so an edit that is undone leaves the proof good, while one that
// stays makes Save run the bot again.
bool LevelEditor::ProvenNow() const {
  const EditorSession& s = *session;
  return s.proof && s.proof->won && s.proofOf == WriteLevelLayout(session->Draft().Layout());
}

void LevelEditor::StartProof(AfterProof after) {
  gestures_.Cancel(Draft());
  after_ = after;
  // proof_ has to be set before CloseDialogs, which would otherwise bring the tools back. `after`
  // is kept because the proof ends many frames later, in FinishProof.
  proof_ = std::make_unique<LevelProof>(session->Game(), Draft().Layout());
  CloseDialogs();
  ShowTools(false);
  Show(proofPanel, true);
  if (proofBar) proofBar->fillAmount = 0;
  Write(proofText, "The bot drives the level with the " + proof_->Result().vehicle + "...");
}

void LevelEditor::ProveIt() {
  if (!proof_) StartProof(AfterProof::Show);
}

void LevelEditor::CancelProof() {
  if (!proof_) return;
  // Without proof_ OnFrame has nothing to step. The last finished result in the session stays, and
  // an imported level has not been saved at this point, since FinishProof does that.
  proof_.reset();
  Show(proofPanel, false);
  ShowTools(true);
  Say("The proof was cancelled: the level is as it was");
}

void LevelEditor::FinishProof() {
  EditorSession& s = *session;
  // The result and its level text are copied out before proof_ is destroyed.
  s.proof = proof_->Result();
  s.proofOf = proof_->Proven();
  proof_.reset();
  Show(proofPanel, false);
  ShowTools(true);
  shownRoute_.clear();
  // Revisions start at 0 and count up, so -1 matches none and forces a redraw.
  shownRevision_ = -1;  // the route goes on the view
  const ProofResult& r = *s.proof;
  // A lost proof on the way to a save falls through to ShowResult, which offers to keep a draft
  // instead.
  if (after_ == AfterProof::Save && r.won) return SaveFinished();
  if (after_ == AfterProof::Import) {
    std::string error;
    // An import is saved whether won or lost; a lost one goes in as a draft with the bot's reason.
    // An empty id means the save failed, and draftId then stays as it was.
    const std::string id =
        s.Levels().Save(Draft().Layout(), s.draftId, !r.won, r.won ? "" : r.why, error);
    if (id.empty()) return Say(error, true);
    s.draftId = id;
    s.savedRevision = Draft().Revision();
    if (r.won)
      return Say("Imported \"" + Draft().Layout().title +
                 "\": the bot won it, and it is in My levels");
    return Say("Imported as a draft: " + r.why, true);
  }
  ShowResult();
}

// Needs a finished proof in the session, as it is read without a test; FinishProof has just stored
// one.
void LevelEditor::ShowResult() {
  const ProofResult& r = *session->proof;
  ShowTools(false);
  Show(resultPanel, true);
  std::ostringstream rating;
  rating << "Rating " << static_cast<int>(std::lround(r.rating)) << " of 100";
  if (r.won) {
    Write(resultTitle, "The bot won it");
    Write(resultText, "With the " + r.vehicle + " in " + Seconds(r.seconds) + ", " +
                          std::to_string(r.hits) + (r.hits == 1 ? " hit" : " hits") + ". " +
                          rating.str() + ": " + r.manoeuvres + ".");
  } else {
    Write(resultTitle, "The bot could not win it");
    Write(resultText, r.why);
  }
  // Saving is offered for a win not yet saved, keeping a draft for a loss, so the two buttons are
  // never shown together.
  Show(resultSave, r.won && !session->Saved());
  Show(resultDraft, !r.won);
  Say(r.won ? "Proven: " + rating.str() + ", the bot's time " + Seconds(r.seconds)
            : "Not proven: " + r.why,
      !r.won);
}

// A level goes in as finished only after a win: one already proven is saved at once, another waits
// for the bot and is saved from FinishProof.
void LevelEditor::Save() {
  if (proof_) return;
  if (ProvenNow()) return SaveFinished();
  StartProof(AfterProof::Save);
}

void LevelEditor::SaveFinished() {
  EditorSession& s = *session;
  std::string error;
  // Handing over draftId ties the save to the entry this draft came from or was last saved as; the
  // id returned is kept for the next save.
  const std::string id = s.Levels().Save(Draft().Layout(), s.draftId, false, "", error);
  CloseDialogs();
  if (id.empty()) return Say(error, true);
  s.draftId = id;
  s.savedRevision = Draft().Revision();
  Say("Saved \"" + Draft().Layout().title + "\" to My levels, proven by the bot");
}

// Saves without running the bot, with a reason stored beside the level: the failed proof's own, or
// "not proven yet".
void LevelEditor::KeepDraft() {
  EditorSession& s = *session;
  const std::string why = s.proof && !s.proof->won ? s.proof->why : "not proven yet";
  std::string error;
  const std::string id = s.Levels().Save(Draft().Layout(), s.draftId, true, why, error);
  CloseDialogs();
  if (id.empty()) return Say(error, true);
  s.draftId = id;
  s.savedRevision = Draft().Revision();
  Say("Kept as a draft: " + why);
}

void LevelEditor::Share() {
  code_ = ShareCode::Of(Draft().Layout());
  ShowTools(false);
  Show(sharePanel, true);
  // Only the label is shortened; code_ stays whole for copying. A code of 200 letters shows its
  // first 30, three dots and its last 10, followed by the full count.
  const std::string shown =
      code_.size() > 44 ? code_.substr(0, 30) + "..." + code_.substr(code_.size() - 10) : code_;
  Write(shareText, shown + "  (" + std::to_string(code_.size()) + " letters)");
}

void LevelEditor::CopyCode() {
  if (code_.empty()) code_ = ShareCode::Of(Draft().Layout());
  const bool copied = Device().CopyText(code_);
  CloseDialogs();
  Say(copied ? "The level's code is copied: paste it anywhere to pass the level on"
             : "The code could not be copied here",
      !copied);
}

void LevelEditor::PasteCode() {
  if (std::optional<std::string> code = Device().PasteText("Paste a level code")) Import(*code);
}

void LevelEditor::Import(const std::string& code) {
  ContentResult<LevelLayout> level = ShareCode::Read(code);
  // A code that cannot be read stops here, before the draft on the table is touched.
  if (!level) return Say(level.error, true);
  KeepTable();
  session->StartDraft(LevelDraft(std::move(*level.value)), "");
  view_.Frame(Draft().Layout());
  session->viewSet = true;
  Refresh();
  StartProof(AfterProof::Import);
}

void LevelEditor::ToMenu() {
  // The proof is ended before the scene goes, so its panel and proof_ do not linger while the next
  // one loads.
  if (proof_) CancelProof();
  LoadScene(scene_names::kMenu);
}

void LevelEditor::ToMyLevels() {
  if (proof_) CancelProof();
  LoadScene(scene_names::kMyLevels);
}

void LevelEditor::OnPointer(const WorldPointer& pointer) {
  // Under a dialog the view only looks on.
  if (!tools || !tools->ActiveSelf()) return;
  // Both values go into the gesture and are read back, as a touch may choose another item or none;
  // the session is written once, after it.
  bool anyChosen = Chosen().has_value();
  DraftItem chosen = session->selected;
  gestures_.OnPointer(pointer, Draft(), view_, chosen, anyChosen);
  session->selected = anyChosen ? chosen : kNothing;
}

}  // namespace ts
