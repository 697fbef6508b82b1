// The kill -9 trial of purchases. A child process opens the real store file,
// loads the real car showroom and buys car after car through its buy button,
// and each car's rim sets through the rim buttons, as fast as the frame loop
// lets it; the parent kills it with SIGKILL at a random moment, then opens the
// store the way the next start of the game would and checks it: the coins are
// never gone without what they bought, and nothing is owned without its price
// paid. Run after run goes on with the same file.
//
//   purchase_kill [--trials N] [--seed S] [--max-delay-ms MS] [--dir DIR]
//
// When everything is owned, the child gives it all back with its price in one
// transaction and buys again, so the coins always equal the starting balance
// less the prices of what is owned. Shared memory tells the parent
// where each kill landed: between purchases, inside the buy before it wrote,
// or inside the buy after a write. Exits 1 when a store breaks the rule.

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "garage/car_select.h"
#include "garage/ring_sport.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/pref_transaction.h"
#include "platform/prefs/sqlite_prefs_backend.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "scenes/build_order.h"
#include "scenes/scene_names.h"
#include "state/pref_keys.h"
#include "support/source_assets.h"

namespace {

namespace fs = std::filesystem;

// Written by the child, read by the parent after the kill.
struct Shared {
  std::atomic<long> commits{0};       // writes that reached the store file
  std::atomic<int> inBuy{0};          // 1 while a buy button's handler runs
  std::atomic<long> commitsAtBuy{0};  // `commits` when that handler began
  std::atomic<long> buys{0};          // purchases finished by this child
  std::atomic<int> ready{0};
};

// Counts the store's writes as they land, for the parent to see.
class CountingBackend final : public ts::PrefsBackend {
 public:
  CountingBackend(std::unique_ptr<ts::PrefsBackend> inner, Shared& shared)
      : inner_(std::move(inner)), shared_(shared) {}
  std::vector<ts::PrefEntry> LoadAll() override { return inner_->LoadAll(); }
  void Put(const ts::PrefEntry& entry) override {
    inner_->Put(entry);
    ++shared_.commits;
  }
  void PutAll(const std::vector<ts::PrefEntry>& entries) override {
    inner_->PutAll(entries);
    ++shared_.commits;
  }
  std::string Describe() const override { return inner_->Describe(); }

 private:
  std::unique_ptr<ts::PrefsBackend> inner_;
  Shared& shared_;
};

constexpr int kOwned = 3;

std::string CarKey(int i) { return ts::OwnedVehicleKey(ts::VehicleType::Car, i); }

struct Shop {
  std::vector<int> cars;  // price of each car
  std::vector<int> rims;  // price of each rim set, the same for every car

  // The rim sets the rim chooser gives away whenever it starts.
  static bool Given(int car, int rim) { return rim == 0 && car <= 1; }
  int Worth() const {
    int sum = 0;
    for (size_t i = 1; i < cars.size(); ++i) sum += cars[i];
    for (size_t i = 0; i < cars.size(); ++i)
      for (size_t r = 0; r < rims.size(); ++r)
        if (!Given(static_cast<int>(i), static_cast<int>(r))) sum += rims[r];
    return sum;
  }
};

// Loads the car showroom scene and opens the showroom the way a player does,
// by choosing the first level in its level list.
ts::CarSelect* OpenShowroom(ts::Engine& engine) {
  if (!engine.LoadSceneNow(ts::scene_names::kCarSelect)) return nullptr;
  engine.Frame();
  ts::SceneObject* level = engine.ActiveScene().FindPath("/Canvas/LevelSelectMenu/Level 0");
  ts::Button* choose = level ? level->GetComponent<ts::Button>() : nullptr;
  if (!choose) return nullptr;
  choose->Click();
  engine.RunFrames(2);
  auto* shop = engine.ActiveScene().FindComponent<ts::CarSelect>();
  return shop && shop->Object().ActiveInHierarchy() ? shop : nullptr;
}

// The showroom's prices, read from the scene as the game builds it.
Shop Prices() {
  ts::Engine engine;
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  engine.Prefs().SetInt(ts::LevelNumKey(ts::VehicleType::Car), 1);
  ts::CarSelect* select = OpenShowroom(engine);
  Shop shop;
  if (!select || !select->ringSport) return shop;
  shop.cars.assign(select->Values.begin(), select->Values.end());
  shop.rims.assign(select->ringSport->ringPrice.begin(), select->ringSport->ringPrice.end());
  return shop;
}

// The first run's set-up, everything else for sale, and coins for all of it.
void Arm(ts::PrefStore& prefs, const Shop& shop, int coins) {
  ts::PrefTransaction arm(prefs);
  prefs.SetInt("FirstRun", kOwned);
  prefs.SetInt(CarKey(0), kOwned);
  for (size_t i = 0; i < shop.cars.size(); ++i) {
    const int car = static_cast<int>(i);
    if (i > 0) prefs.SetInt(CarKey(car), 0);
    for (size_t r = 0; r < shop.rims.size(); ++r) {
      const int rim = static_cast<int>(r);
      prefs.SetInt(ts::RimOwnedKey(car, rim), Shop::Given(car, rim) ? kOwned : 0);
    }
    prefs.SetInt(ts::RimChoiceKey(car), 0);
  }
  prefs.SetInt("Cash", coins);
  prefs.SetInt(ts::ChosenVehicleKey(ts::VehicleType::Car), 0);
  prefs.SetInt(ts::LevelNumKey(ts::VehicleType::Car), 1);
}

// Runs one purchase through `button`, telling the parent while it runs.
void Purchase(ts::Button& button, Shared& shared) {
  shared.commitsAtBuy = shared.commits.load();
  shared.inBuy = 1;
  button.Click();
  shared.inBuy = 0;
  ++shared.buys;
}

// The child: buys until it is killed. Returns only on a fault of the set-up.
int ShopUntilKilled(const fs::path& file, const Shop& shop, int coins, Shared& shared) {
  ts::EngineOptions options;
  options.prefs = std::make_unique<CountingBackend>(ts::SqlitePrefsBackend::Open(file), shared);
  ts::Engine engine(std::move(options));
  ts::RegisterGameScenes(engine.Scenes(), ts::SourceContent());
  ts::CarSelect* select = OpenShowroom(engine);
  if (!select || !select->Buy || !select->ringSport) return 4;
  ts::RingSport& rims = *select->ringSport;
  auto* buy = select->Buy->GetComponent<ts::Button>();
  // Each rim set's button is the slot that holds its lock.
  std::vector<ts::Button*> rimButtons;
  for (auto& lock : rims.ringLocks) {
    ts::Button* b = lock && lock->Parent() ? lock->Parent()->GetComponent<ts::Button>() : nullptr;
    if (!b) return 5;
    rimButtons.push_back(b);
  }
  if (!buy || rimButtons.size() != shop.rims.size()) return 5;
  const ts::PrefStore& prefs = engine.Prefs();
  shared.ready = 1;
  for (;;) {
    for (size_t step = 0; step < shop.cars.size(); ++step) {
      select->NextCar();
      engine.Frame();
      const int car = select->Shown();
      if (!select->ShownOwned()) {
        if (!select->Buy->ActiveInHierarchy()) return 6;  // an unowned car must be for sale
        Purchase(*buy, shared);
        if (!select->ShownOwned()) return 7;  // too few coins: a fault of the set-up
        engine.Frame();
      }
      for (size_t r = 0; r < rimButtons.size(); ++r) {
        const std::string key = ts::RimOwnedKey(car, static_cast<int>(r));
        if (prefs.GetInt(key) == kOwned) continue;
        Purchase(*rimButtons[r], shared);
        if (prefs.GetInt(key) != kOwned) return 8;
        engine.Frame();
      }
    }
    Arm(engine.Prefs(), shop, coins);
  }
}

struct Tally {
  int trials = 0;
  int betweenPurchases = 0;
  int insideBeforeWrite = 0;
  int insideAfterWrite = 0;
  long purchases = 0;
  int coinsGoneUnbought = 0;
  int ownedUnpaid = 0;
  int movedAside = 0;
  int notDurable = 0;
  std::vector<int> owned;  // runs by how much they left owned
};

bool AnyMovedAside(const fs::path& dir) {
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kill -9 trial of the showroom's purchases against the real store file"};
  int trials = 300;
  unsigned seed = 1;
  int maxDelayMs = 60;
  std::string dirOption;
  app.add_option("--trials", trials, "Runs to kill")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Seed of the kill moments");
  app.add_option("--max-delay-ms", maxDelayMs, "Kill at most this long after the showroom is up")
      ->check(CLI::PositiveNumber);
  app.add_option("--dir", dirOption, "Folder for the store file (default: a fresh temp folder)");
  CLI11_PARSE(app, argc, argv);

  ts::Log::SetEcho(false);
  const Shop shop = Prices();
  if (shop.cars.size() < 2 || shop.rims.empty()) {
    std::fprintf(stderr, "purchase_kill: the car showroom has nothing for sale\n");
    return 2;
  }
  const int coins = 1000 + shop.Worth();

  fs::path dir = dirOption;
  if (dir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "tightspot-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    dir = pattern;
  }
  const fs::path file = ts::PrefsFileIn(dir);
  {
    ts::PrefStore prefs(ts::SqlitePrefsBackend::Open(file));
    Arm(prefs, shop, coins);
  }

  auto* shared = static_cast<Shared*>(
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (shared == MAP_FAILED) return 2;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
  Tally tally;
  for (int t = 0; t < trials; ++t) {
    new (shared) Shared();
    pid_t pid = fork();
    if (pid == 0) _exit(ShopUntilKilled(file, shop, coins, *shared));
    while (!shared->ready) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "purchase_kill: the shop stopped before it was up (code %d)\n",
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return 2;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "purchase_kill: the shop stopped by itself (code %d)\n",
                   WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      return 2;
    }
    ++tally.trials;
    tally.purchases += shared->buys;
    if (!shared->inBuy)
      ++tally.betweenPurchases;
    else if (shared->commits > shared->commitsAtBuy)
      ++tally.insideAfterWrite;
    else
      ++tally.insideBeforeWrite;

    // The next start of the game.
    ts::PrefStore prefs(ts::SqlitePrefsBackend::Open(file));
    if (!dynamic_cast<const ts::SqlitePrefsBackend&>(prefs.Backend()).Durable()) ++tally.notDurable;
    if (AnyMovedAside(dir)) ++tally.movedAside;
    int expected = coins, owned = 0;
    for (size_t i = 0; i < shop.cars.size(); ++i) {
      const int car = static_cast<int>(i);
      if (i > 0 && prefs.GetInt(CarKey(car)) == kOwned) {
        expected -= shop.cars[i];
        ++owned;
      }
      for (size_t r = 0; r < shop.rims.size(); ++r) {
        const int rim = static_cast<int>(r);
        if (!Shop::Given(car, rim) && prefs.GetInt(ts::RimOwnedKey(car, rim)) == kOwned) {
          expected -= shop.rims[r];
          ++owned;
        }
      }
    }
    const int cash = prefs.GetInt("Cash");
    if (cash < expected) ++tally.coinsGoneUnbought;
    if (cash > expected) ++tally.ownedUnpaid;
    if (cash != expected) {
      std::fprintf(stderr, "trial %d: %d coins with %d things bought, %d expected\n", t, cash,
                   owned, expected);
      Arm(prefs, shop, coins);  // so the next run can buy again
    }
    if (tally.owned.size() <= static_cast<size_t>(owned)) tally.owned.resize(owned + 1);
    ++tally.owned[owned];
  }

  std::printf(
      "purchase kill trial: %d runs killed with SIGKILL, seed %u, 0-%d ms after the "
      "showroom is up\n",
      tally.trials, seed, maxDelayMs);
  std::printf("store: %s\n", file.c_str());
  std::printf("for sale: %zu cars at", shop.cars.size() - 1);
  for (size_t i = 1; i < shop.cars.size(); ++i) std::printf(" %d", shop.cars[i]);
  std::printf(", %zu rim sets per car at", shop.rims.size());
  for (int p : shop.rims) std::printf(" %d", p);
  std::printf(" (set 0 of cars 0 and 1 is given)\n");
  std::printf("  purchases finished by the killed runs:   %ld\n", tally.purchases);
  std::printf("  kills between purchases:                 %d\n", tally.betweenPurchases);
  std::printf("  kills inside a purchase, before a write: %d\n", tally.insideBeforeWrite);
  std::printf("  kills inside a purchase, after a write:  %d\n", tally.insideAfterWrite);
  std::printf("  things owned after the kill (owned:runs):");
  for (size_t n = 0; n < tally.owned.size(); ++n)
    if (tally.owned[n] > 0) std::printf(" %zu:%d", n, tally.owned[n]);
  std::printf("\n");
  std::printf("  coins gone without what they bought:     %d\n", tally.coinsGoneUnbought);
  std::printf("  owned without its price paid:            %d\n", tally.ownedUnpaid);
  std::printf("  store moved aside as damaged:            %d\n", tally.movedAside);
  std::printf("  store not usable on the next start:      %d\n", tally.notDurable);
  const bool held =
      tally.coinsGoneUnbought + tally.ownedUnpaid + tally.movedAside + tally.notDurable == 0;
  std::printf("%s\n", held ? "every purchase landed whole or not at all"
                           : "FAILED: a killed purchase left the store half-written");
  if (dirOption.empty()) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return held ? 0 : 1;
}
