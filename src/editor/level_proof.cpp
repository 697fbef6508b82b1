#include "editor/level_proof.h"

#include <algorithm>
#include <cstdio>

#include "bot/level_drive.h"
#include "content/layout_writer.h"
#include "editor/player_level.h"

namespace ts {

namespace {

// The bot's own account of a lost drive, said in one line for the player.
std::string WhyNotWon(const bot::DriveResult& d) {
  char after[48];
  std::snprintf(after, sizeof after, " (after %.1f s)", d.seconds);
  const bool lost = d.reason.rfind("lost", 0) == 0;
  const bool clockGone = d.clockSeconds && d.seconds >= *d.clockSeconds;
  std::string why;
  if (clockGone)
    why = "the clock ran out before the bot was done";
  else if (lost)
    why = "the bot lost it with " + std::to_string(d.hits) + (d.hits == 1 ? " hit" : " hits");
  else if (d.reason.find("stuck") != std::string::npos)
    why = "the bot got stuck on the way";
  else if (d.reason.find("out of time") != std::string::npos)
    why = "the bot ran out of time";
  else
    why = "the bot could not finish it";
  return why + after;
}

}  // namespace

LevelProof::LevelProof(const GameContent& game, const LevelLayout& layout)
    : layout_(layout), proven_(WriteLevelLayout(layout)) {
  layout_.id = std::string(PlayerLevel::kId);
  content_ = PlayerLevel::Content(game, layout_);
  lists_ = LevelLists(content_->Catalog());
  const LevelListId id = PlayerLevel::List(layout_);
  for (const LevelList& l : lists_)
    if (l.id == id) list_ = &l;
  if (!list_ || list_->vehicles->empty()) {
    result_.why = "the game has no vehicles for this level";
    over_ = true;
    return;
  }
  const int vehicle = PlayerLevel::Largest(*list_->vehicles);
  result_.vehicle = (*list_->vehicles)[static_cast<size_t>(vehicle)].name;
  envelope_ = bot::VehicleEnvelope::Of(*list_->vehicles);
  plan_ = bot::LevelPlan::Make(layout_, envelope_);
  result_.route = plan_.Legs();
  if (!plan_.Ok()) {
    result_.why = "the bot finds no way: " + plan_.Error();
    over_ = true;
    return;
  }
  const std::optional<float> clock = list_->ClockSeconds(0, layout_);
  const bot::LevelRating rating = bot::RateLevel(layout_, plan_, envelope_, clock);
  result_.rating = rating.Total();
  result_.manoeuvres = rating.Manoeuvres(layout_, plan_);
  expected_ = clock ? *clock : std::max(20.0, static_cast<double>(rating.estimateSeconds) * 1.5);
  drive_ = std::make_unique<bot::LevelDrive>(content_, *list_, 0, vehicle);
  drive_->Begin(layout_, plan_);
}

LevelProof::~LevelProof() = default;

bool LevelProof::Step(int frames) {
  if (over_) return true;
  if (drive_->Step(frames)) Conclude();
  return over_;
}

float LevelProof::Progress() const {
  if (over_) return 1;
  const double done = drive_ ? drive_->Seconds() / expected_ : 0;
  return static_cast<float>(std::clamp(done, 0.0, 0.99));
}

void LevelProof::Conclude() {
  const bot::DriveResult& drive = drive_->Result();
  result_.won = drive.won;
  result_.seconds = drive.seconds;
  result_.hits = drive.hits;
  result_.driven = drive.path;
  if (!drive.won) result_.why = WhyNotWon(drive);
  drive_.reset();  // the bot's game goes at once
  over_ = true;
}

ProofResult LevelProof::Run(const GameContent& game, const LevelLayout& layout) {
  LevelProof proof(game, layout);
  while (!proof.Step(1 << 20)) {
  }
  return proof.Result();
}

}  // namespace ts
