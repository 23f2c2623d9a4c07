// The hyperlinks of a sheet: its HLINK records, with their screen tips.
#pragma once

#include <optional>
#include <vector>

#include "workbook/records/edit_plan.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"
#include "workbook/types.h"

namespace vantrel {

/// An HLINK record with its screen tip. The link itself stays as it was read until it is set.
class THLinkRecord {
 public:
  /// Takes the HLINKTOOLTIP that follows the record too.
  THLinkRecord(const TRecordView& record, TRecordReader& reader);
  THLinkRecord(const TArea& cells, const THyperLink& value) : Cells(cells) { SetHyperLinkValue(value); }
  void SaveToStream(TRecordWriter& out) const;

  /// Of a malformed link, the parts before the fault.
  THyperLink GetHyperLinkValue() const;
  void SetHyperLinkValue(const THyperLink& value);

  TArea Cells;

 private:
  TBytes FLink;  // see link_object.h
  std::optional<std::u16string> FScreenTip;
};

class THLinkList {
 public:
  std::vector<THLinkRecord> Links;

  /// Takes the HLINK and its screen tip; a link whose cells are inverted is left out, one beyond the sheet
  /// is cut at its edge.
  void Load(const TRecordView& record, TRecordReader& reader);

  /// Writes the links that overlap the range, in order of their first cells.
  void SaveLinksInRange(TRecordWriter& out, const TArea& range) const;
  void ApplyEdits(const TEditPlan& plan);
  /// The last line that an edit may not push off the sheet; an end on the sheet's last line stays there.
  int LastHeldLine(TAxis axis) const;
};

}  // namespace vantrel
