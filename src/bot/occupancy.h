#pragma once
// The ground cells a vehicle's centre may not cross: every footprint grown by
// a clearance, on a square grid over the level's ground. Routes over it are
// the shortest 8-connected ones, pulled tight.

#include <vector>

#include "bot/footprint.h"
#include "bot/ground_point.h"

namespace ts::bot {

class Occupancy {
 public:
  // `halfSize`: the grid covers -halfSize..halfSize on both axes.
  Occupancy(const std::vector<Footprint>& footprints, float clearance, float halfSize,
            float cell = 0.5f);

  bool Free(Point p) const;
  bool LineFree(Point a, Point b) const;
  // Shortest route over free cells from `from` to `to`, pulled tight into
  // straight legs; empty when there is none.
  std::vector<Point> Route(Point from, Point to) const;

 private:
  int Cell(float v) const;
  Point At(int i, int j) const;
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < n_ && j < n_; }
  int Index(int i, int j) const { return j * n_ + i; }

  float cell_, half_;
  int n_;
  std::vector<bool> blocked_;
};

}  // namespace ts::bot
