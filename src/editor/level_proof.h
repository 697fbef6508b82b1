#pragma once
// The bot's proof that a player's level can be won, as the editor asks for
// it before a level is kept as finished: the level is played in a game of
// its own, headless, with the largest vehicle of its family, and the
// level's own rules say whether it was won within its clock and under its
// hit limit. It runs a few frames at a time, so neither the window nor the
// single-threaded web page waits for it, and it can be dropped at any frame.

#include <memory>
#include <string>
#include <vector>

#include "bot/level_plan.h"
#include "bot/level_rating.h"
#include "content/game_content.h"

namespace ts {

namespace bot {
class LevelDrive;
}

struct ProofResult {
  bool won = false;
  std::string why;     // one line when it was not won
  double seconds = 0;  // the bot's time to the win
  int hits = 0;
  float rating = 0;                // 0 to 100 (bot/level_rating.h)
  std::string manoeuvres;          // "backs in, 2 gates"
  std::string vehicle;             // what the bot drove
  std::vector<bot::Leg> route;     // the plan, as the level map draws it
  std::vector<bot::Point> driven;  // where the vehicle went
};

class LevelProof {
 public:
  // The seconds of game time the bot may drive a level without a clock.
  static constexpr double kUntimedSeconds = 120;

  LevelProof(const GameContent& game, const LevelLayout& layout);
  ~LevelProof();
  LevelProof(const LevelProof&) = delete;
  LevelProof& operator=(const LevelProof&) = delete;

  // Runs at most `frames` frames of the bot's game; true once the proof is
  // over and Result() holds its outcome.
  bool Step(int frames);
  bool Over() const { return over_; }
  // How far it has got, 0 to 1: the bot's time against the level's clock
  // (or, without a clock, what a careful player would take).
  float Progress() const;
  const ProofResult& Result() const { return result_; }
  // The level being proven, as its file reads.
  const std::string& Proven() const { return proven_; }

  // The whole proof at once (the command line, tests).
  static ProofResult Run(const GameContent& game, const LevelLayout& layout);

 private:
  void Conclude();

  LevelLayout layout_;
  std::string proven_;
  std::shared_ptr<const GameContent> content_;
  std::vector<LevelList> lists_;
  const LevelList* list_ = nullptr;
  bot::LevelPlan plan_;
  bot::VehicleEnvelope envelope_;
  std::unique_ptr<bot::LevelDrive> drive_;
  double expected_ = 60;
  bool over_ = false;
  ProofResult result_;
};

}  // namespace ts
