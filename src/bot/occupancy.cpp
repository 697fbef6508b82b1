/*
 * Marks on a square grid the cells a vehicle's centre must keep out of, then answers point, line
 * and route queries against those marks. The constructor does all the marking and the queries are
 * const, so an obstacle that moves later is not seen. A route is an A* search from cell to cell,
 * whose chain of cells is then shortened with the line test.
 */
#include "bot/occupancy.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace ts::bot {

// Grid points sit on both edges, hence the extra one: a half size of 10 with 0.5 cells gives 41
// points a side, from -10 to 10.
Occupancy::Occupancy(const std::vector<Footprint>& footprints, float clearance, float halfSize,
                     float cell)
    : cell_(cell), half_(halfSize), n_(static_cast<int>(2 * halfSize / cell) + 1) {
  blocked_.assign(static_cast<size_t>(n_) * static_cast<size_t>(n_), false);
  for (const Footprint& f : footprints) {
    const Point r = RightOf(f.heading);
    const float hx = f.halfX + clearance, hz = f.halfZ + clearance;
    // Only the cells under the grown rectangle's bounding box can be in it.
    const float ex = std::fabs(r.x) * hx + std::fabs(f.heading.x) * hz;
    const float ez = std::fabs(r.z) * hx + std::fabs(f.heading.z) * hz;
    // Clamping keeps the indices on the grid; a footprint wholly outside it leaves the first index
    // above the last, so nothing is marked.
    const int i0 = std::max(0, Cell(f.centre.x - ex)), i1 = std::min(n_ - 1, Cell(f.centre.x + ex));
    const int j0 = std::max(0, Cell(f.centre.z - ez)), j1 = std::min(n_ - 1, Cell(f.centre.z + ez));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const Point d = At(i, j) - f.centre;
        // Measured along the footprint's own axes, so a turned rectangle is not marked as its
        // larger bounding box.
        if (std::fabs(Dot(d, r)) <= hx && std::fabs(Dot(d, f.heading)) <= hz)
          blocked_[static_cast<size_t>(Index(i, j))] = true;
      }
  }
}

// Rounds to the nearest grid point and may return an index off the grid, so callers clamp it or
// ask Inside before indexing.
int Occupancy::Cell(float v) const { return static_cast<int>(std::lround((v + half_) / cell_)); }

Point Occupancy::At(int i, int j) const {
  return {static_cast<float>(i) * cell_ - half_, static_cast<float>(j) * cell_ - half_};
}

bool Occupancy::Free(Point p) const {
  const int i = Cell(p.x), j = Cell(p.z);
  return Inside(i, j) && !blocked_[static_cast<size_t>(Index(i, j))];
}

bool Occupancy::LineFree(Point a, Point b) const {
  // Samples lie less than half a cell apart, and the added one avoids dividing by zero when both
  // ends coincide.
  const int steps = static_cast<int>(Length(b - a) / (cell_ * 0.5f)) + 1;
  for (int s = 0; s <= steps; ++s)
    if (!Free(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)))) return false;
  return true;
}

std::vector<Point> Occupancy::Route(Point from, Point to) const {
  const int si = Cell(from.x), sj = Cell(from.z), gi = Cell(to.x), gj = Cell(to.z);
  if (!Inside(si, sj) || !Inside(gi, gj)) return {};
  const int start = Index(si, sj), goal = Index(gi, gj);
  const size_t cells = blocked_.size();
  std::vector<float> cost(cells, 1e30f);
  std::vector<int> previous(cells, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto estimate = [&](int k) { return Length(At(k % n_, k / n_) - to); };
  cost[static_cast<size_t>(start)] = 0;
  open.push({estimate(start), start});
  while (!open.empty()) {
    auto [f, k] = open.top();
    open.pop();
    if (k == goal) break;
    const int i = k % n_, j = k / n_;
    const float here = cost[static_cast<size_t>(k)];
    // Taking the estimate off again gives the cost at the time of pushing; the margin absorbs
    // float rounding.
    if (f - estimate(k) > here + 1e-3f) continue;  // a stale entry
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int ni = i + di, nj = j + dj;
        if ((di == 0 && dj == 0) || !Inside(ni, nj)) continue;
        const int nk = Index(ni, nj);
        // The start and the goal may lie in grown cells: a vehicle standing
        // close to a wall may still leave it, and a place may lie between
        // obstacles that the wide clearance grows over.
        if (blocked_[static_cast<size_t>(nk)] && nk != goal) continue;
        const float c = here + cell_ * ((di != 0 && dj != 0) ? 1.4142f : 1.0f);
        if (c < cost[static_cast<size_t>(nk)]) {
          cost[static_cast<size_t>(nk)] = c;
          previous[static_cast<size_t>(nk)] = k;
          open.push({c + estimate(nk), nk});
        }
      }
  }
  // The start has no predecessor either, so a route within one cell is not mistaken for a failure.
  if (previous[static_cast<size_t>(goal)] < 0 && goal != start) return {};
  std::vector<Point> cellsOnWay;
  for (int k = goal; k >= 0; k = previous[static_cast<size_t>(k)])
    cellsOnWay.push_back(At(k % n_, k / n_));
  std::reverse(cellsOnWay.begin(), cellsOnWay.end());
  cellsOnWay.front() = from;
  cellsOnWay.back() = to;
  std::vector<Point> tight{from};
  for (size_t k = 1; k < cellsOnWay.size(); ++k)
    if (!LineFree(tight.back(), cellsOnWay[k])) tight.push_back(cellsOnWay[k - 1]);
  tight.push_back(to);
  return tight;
}

}  // namespace ts::bot
