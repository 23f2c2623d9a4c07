/*
 * Works out where the columns, rows and bands of a grid lie, for one setup and one state of the
 * view. The constructor lays the visible columns out from left to right as spans; the other
 * methods look up those spans or derive bands from the row height and the top row. Spans are
 * handed out as pointers into FSpans, so they must not outlive the geometry.
 */
#include "platform/ui/grid_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel {
namespace {

constexpr int kBorderReach = 4;
constexpr int kLeastScrollingWidth = 40;

template <class Predicate>
const TGridGeometry::TSpan* FindSpan(const std::vector<TGridGeometry::TSpan>& spans, Predicate predicate) {
  const auto found = std::ranges::find_if(spans, predicate);
  return found == spans.end() ? nullptr : &*found;
}

}  // namespace

TGridGeometry::TGridGeometry(const TGridSetup& setup, const TView& view)
    : FView(view), FFooterHeight(setup.footerRowCount > 0 ? view.rowHeight + kBandPadding : 0) {
  for (const size_t column : setup.VisibleColumns()) {
    const int width = std::clamp(setup.columns[column].width, kLeastColumnWidth, kMostColumnWidth);
    // A column that would leave the others no room to scroll in scrolls with them.
    const bool frozen = std::ssize(FSpans) < setup.frozenCount &&
                        FWholeWidth + width <= view.size.width() - kLeastScrollingWidth;
    // With widths 100, 80 and 120, the first column frozen and a scroll of 30, the left edges are
    // 0, 70 and 150. FWholeWidth only grows, so once a column fails to freeze the later ones do
    // too.
    FSpans.push_back({column, FWholeWidth - (frozen ? 0 : view.scrollX), width, frozen});
    FWholeWidth += width;
    if (frozen) FFrozenWidth = FWholeWidth;
  }
}

QRect TGridGeometry::RowsBand() const {
  const int top = TitleBand().height();
  return {0, top, FView.size.width(), std::max(FooterBand().top() - top, 0)};
}

QRect TGridGeometry::FooterBand() const {
  return {0, FView.size.height() - FFooterHeight, FView.size.width(), FFooterHeight};
}

// Only whole rows count: a band of 210 with rows of 20 gives 10. The least of 1 keeps the page
// keys moving in a tiny window.
int TGridGeometry::PageRows() const { return std::max(RowsBand().height() / FView.rowHeight, 1); }

QRect TGridGeometry::RowBand(int row) const {
  return {0, RowsBand().top() + (row - FView.topRow) * FView.rowHeight, FView.size.width(), FView.rowHeight};
}

// The result may lie beyond the last record, so callers compare it with their row count.
std::optional<int> TGridGeometry::RowAt(int y) const {
  const QRect band = RowsBand();
  if (y < band.top() || y > band.bottom()) return std::nullopt;
  return FView.topRow + (y - band.top()) / FView.rowHeight;
}

const TGridGeometry::TSpan* TGridGeometry::SpanOf(size_t column) const {
  return FindSpan(FSpans, [&](const TSpan& span) { return span.column == column; });
}

// The frozen columns come first, so they are found before those that have scrolled under them.
const TGridGeometry::TSpan* TGridGeometry::SpanAt(int x) const {
  return FindSpan(FSpans, [&](const TSpan& span) { return x >= span.left && x < span.End(); });
}

const TGridGeometry::TSpan* TGridGeometry::BorderAt(int x) const {
  return FindSpan(FSpans, [&](const TSpan& span) {
    // A scrolling column's border that has slid under the frozen ones is left out, as it cannot be
    // seen there.
    return std::abs(span.End() - x) <= kBorderReach && (span.frozen || span.End() > FFrozenWidth);
  });
}

QRect TGridGeometry::Pane(const TSpan& span) const {
  const auto [width, height] = FView.size;
  return span.frozen ? QRect(0, 0, FFrozenWidth, height)
                     : QRect(FFrozenWidth, 0, width - FFrozenWidth, height);
}

int TGridGeometry::MostScrollX() const { return std::max(FWholeWidth - FView.size.width(), 0); }

int TGridGeometry::ScrollXToShow(const TSpan& span) const {
  if (span.frozen) return FView.scrollX;
  const int overhang = std::max(span.End() - FView.size.width(), 0);
  // In a view 300 wide with 100 frozen, a column from 280 to 340 scrolls by 40, and one starting
  // at 60 scrolls back by 40. For a column wider than the scrolling part the smaller value wins,
  // which shows its left edge.
  return FView.scrollX + std::min(overhang, span.left - FFrozenWidth);
}

}  // namespace vantrel
