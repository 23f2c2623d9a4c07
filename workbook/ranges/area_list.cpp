/*
 * Reads, checks, writes and moves the cell areas that records keep in lists. Loading trims or
 * drops areas that do not fit the sheet, saving picks those inside a range and spreads them over
 * as many records as they need, and ShiftArea moves a single area along one axis.
 */
#include "workbook/ranges/area_list.h"

#include <functional>
#include <numeric>

namespace vantrel {

// Braces evaluate from left to right, which fixes the order of the four reads; it must match
// SaveArea.
TArea LoadArea(TRecordCursor& data) { return {{data.U16(), data.U16()}, {data.U16(), data.U16()}}; }

void SaveArea(ByteWriter& out, const TArea& area) {
  out.U16(area.rows.first).U16(area.rows.last).U16(area.cols.first).U16(area.cols.last);
}

std::optional<TArea> SoundArea(const TArea& area) {
  if (area.rows.first > area.rows.last || area.cols.first > area.cols.last) return std::nullopt;
  if (area.rows.first > kMaxRow || area.cols.first > kMaxCol || area.rows.first < 0 || area.cols.first < 0)
    return std::nullopt;
  // Only the ends are trimmed: if kMaxCol is 255, columns 250..300 become 250..255.
  return TArea{{area.rows.first, std::min(area.rows.last, kMaxRow)},
               {area.cols.first, std::min(area.cols.last, kMaxCol)}};
}

TRangeValuesList LoadRanges(TRecordCursor& data) {
  TRangeValuesList areas;
  for (int count = data.U16(); count > 0; --count) {
    // A dropped area is still read in full, so the cursor stays in step with the count.
    if (const std::optional<TArea> area = SoundArea(LoadArea(data))) areas.push_back(*area);
  }
  return areas;
}

void SaveRanges(const TRangeValuesList& areas, const TArea& range, ByteView head,
                const std::function<void(ByteView data)>& write) {
  TRangeValuesList inside;
  // A whole sheet is saved with all it has, even areas that a careless writer let run past its edge.
  std::ranges::copy_if(areas, std::back_inserter(inside),
                       [&](const TArea& area) { return range == kWholeSheet || range.Contains(area); });
  // Each record repeats the head and has its own 16-bit count. A limit of 8224 bytes and a head of
  // 12 would leave (8224 - 12 - 2) / 8 = 1026 areas.
  const size_t perRecord = (kMaxRecordDataSize - head.size() - sizeof(uint16_t)) / kAreaSize;
  for (size_t first = 0; first < inside.size(); first += perRecord) {
    const auto some = std::span(inside).subspan(first, std::min(perRecord, inside.size() - first));
    ByteWriter data;
    data.Append(head).U16(some.size());
    for (const TArea& area : some) SaveArea(data, area);
    write(data.Bytes());
  }
}

TArea HullOf(const TRangeValuesList& areas) {
  // The list must not be empty, as its first area is the starting value.
  return std::accumulate(areas.begin(), areas.end(), areas.front(), std::mem_fn(&TArea::Hull));
}

bool ShiftArea(TArea& area, TAxis axis, Shift shift) {
  // A format or a list on a whole column (or row) keeps it whole, as a formula's B:B does.
  if (area.Along(axis) == TSpan{0, MaxLine(axis)}) return true;
  // When nothing is left, the area stays as it was and only the false result tells the caller.
  const std::optional<TSpan> moved = shift.Moved(area.Along(axis));
  if (moved) area.Along(axis) = {std::min(moved->first, MaxLine(axis)), std::min(moved->last, MaxLine(axis))};
  return moved.has_value();
}

}  // namespace vantrel
