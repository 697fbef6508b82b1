#pragma once
// Several writes that land whole: while one of these lives, the store's writes are
// held and committed together when it ends. Reads see the new values at once.
//
//   {
//     PrefTransaction buy(Prefs());
//     Prefs().SetInt(coinsKey, coins - price);
//     Prefs().SetInt(ownedKey, 3);
//   }  // both land here, or neither if the game dies first
//
// A transaction begun while another lives joins the outermost one: nothing is
// committed before the outermost ends. Writes outside any transaction are
// committed at once, as always.

namespace ts {

class PrefStore;

class PrefTransaction {
 public:
  explicit PrefTransaction(PrefStore& store);
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

 private:
  PrefStore& store_;
};

}  // namespace ts
