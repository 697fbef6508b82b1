#pragma once
// The stars of a won level-pack level, on its win window: shows the stars
// earned, and pays the coins for them and keeps the level's best star count.
//
// The window's Score and its ShowScore act when the window opens (they wake),
// in the same call that opened it: the win's pack pointer, coins and stars
// then land in the store together.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace ts {

class Score : public Component {
 public:
  TS_COMPONENT(Score)

  std::vector<Handle<SceneObject>> stars;  // the window's star pictures, hidden in the scene
  // The Score of the window that opened last; empty once its scene is gone.
  static inline Handle<Score> instance;

  // Shows the first x stars for x = 1, 2 or 3; any other x shows none.
  void showStar(int x);
  // Pays the coins for x stars and keeps x as the level's star count; the
  // coins paid (0 for anything but 1 to 3 stars).
  int CoinCal(int x);
  void addcoins(int c);
  void saveScore(int x);

  void OnWake() override;
};

}  // namespace ts
