#pragma once
// How the game's picture sits in the desktop window, and how a window is
// made to fit the screen. The window's size is the player's: the game never
// resizes it. An upright scene is drawn in a phone-shaped strip in the
// middle of a wider window, with black bars either side; a landscape scene
// takes the whole window.

namespace ts {

// A rectangle of pixels, x and y from the bottom-left.
struct PixelRect {
  int x = 0, y = 0;
  int width = 0, height = 0;
};

class WindowFit {
 public:
  // An upright screen's width to its height, as a phone held upright.
  static constexpr int kUprightWide = 9, kUprightHigh = 16;

  // The part of a `width` x `height` drawable that the game draws on.
  static PixelRect GameArea(int width, int height, bool upright);
  // Of the screen's room, what a window too large for it is shrunk to.
  static constexpr double kShrunkShare = 0.94;

  // A window of `width` x `height` made to fit the usable part of a screen,
  // shrunk as a whole (its shape kept) to a little less than the screen when
  // it is too large, never grown. A screen of no size leaves it as it is.
  static void WithinScreen(int& width, int& height, int screenWidth, int screenHeight);
};

}  // namespace ts
