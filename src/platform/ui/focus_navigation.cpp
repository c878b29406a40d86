/*
 * Picks where the selection goes next, in two independent ways. GridStep works on cell indices
 * alone, for regular grids. NearestInDirection compares rectangles on screen: Orient turns each
 * one so that the wanted direction points to larger values, and one scoring rule then serves all
 * four directions.
 */
#include "platform/ui/focus_navigation.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

struct Span {
  float low = 0.0f;
  float high = 0.0f;
  float Centre() const { return (low + high) * 0.5f; }
};

// The rectangle seen along the direction (`along`) and across it (`across`), with the direction
// pointing toward larger values along.
struct Oriented {
  Span along;
  Span across;
};

Oriented Orient(const RectF& r, FocusDirection d) {
  const Span xs{r.x, r.x + r.w};
  const Span ys{r.y, r.y + r.h};
  switch (d) {
    case FocusDirection::Right: return {xs, ys};
    // Negating swaps the ends: a span of 10 to 30 becomes -30 to -10, so low stays the smaller one
    // and further left is larger.
    case FocusDirection::Left: return {{-xs.high, -xs.low}, ys};
    case FocusDirection::Down: return {ys, xs};
    case FocusDirection::Up: return {{-ys.high, -ys.low}, xs};
  }
  return {xs, ys};
}

// Distance between two spans, 0 when they touch or overlap.
float Gap(const Span& a, const Span& b) { return std::max({0.0f, b.low - a.high, a.low - b.high}); }

}  // namespace

std::optional<int> GridStep(int index, int count, int columns, FocusDirection direction) {
  const int cols = std::max(1, columns);
  if (index < 0 || index >= count) return std::nullopt;
  const int column = index % cols;
  const int row = index / cols;
  const int last_row = (count - 1) / cols;
  switch (direction) {
    case FocusDirection::Left:
      if (column == 0) return std::nullopt;
      return index - 1;
    case FocusDirection::Right:
      if (column == cols - 1 || index + 1 >= count) return std::nullopt;
      return index + 1;
    case FocusDirection::Up:
      if (row == 0) return std::nullopt;
      return index - cols;
    case FocusDirection::Down:
      if (row == last_row) return std::nullopt;
      // With 10 cells in 4 columns, down from cell 7 aims at 11 and lands on 9.
      return std::min(index + cols, count - 1);
  }
  return std::nullopt;
}

int NearestInDirection(const RectF& from, const std::vector<RectF>& candidates, FocusDirection direction) {
  const Oriented start = Orient(from, direction);
  int best = -1;
  float best_score = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Oriented c = Orient(candidates[i], direction);
    // The first test also drops `from` itself if it is among the candidates. The second allows an
    // overlap with the far half of `from`.
    if (c.along.Centre() <= start.along.Centre() || c.along.low < start.along.Centre()) continue;
    // Sideways distance weighs more, so the one in line wins over a nearer one off to the side.
    const float ahead = std::max(0.0f, c.along.low - start.along.high);
    const float aside = Gap(start.across, c.across);
    const float offset = c.across.Centre() - start.across.Centre();
    // A candidate 100 ahead in line scores 100, while one 20 ahead but 30 aside scores at least
    // 110. The centre offset mainly separates near ties; on an equal score the earlier candidate
    // stays.
    const float score = ahead + 3.0f * aside + 0.01f * std::abs(offset);
    if (score < best_score) {
      best_score = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace engine
