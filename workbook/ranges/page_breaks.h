// The manual page breaks of a sheet: its HORIZONTALPAGEBREAKS and VERTICALPAGEBREAKS records.
#pragma once

#include <vector>

#include "workbook/records/edit_plan.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

/// A sheet's manual page breaks between rows (horizontal) or between columns (vertical).
/// A break's position is the first line of the new page.
class TPageBreakList {
 public:
  explicit TPageBreakList(TAxis axis) : FAxis(axis) {}

  void LoadBreaks(const TRecordView& record);
  void SaveBreaks(TRecordWriter& out) const { SaveBreaksInRange(out, kWholeSheet); }
  void SaveBreaksInRange(TRecordWriter& out, const TArea& range) const;

  bool HasBreak(int position) const;
  void AddBreak(int position);
  void DeleteBreak(int position);

  /// A plan along the other axis changes nothing.
  void ApplyEdits(const TEditPlan& plan);
  /// Of the last break; -1 for none.
  int LastLine() const;

 private:
  struct TPageBreak {
    TSpan line;
    TSpan across;

    int BreakPos() const { return line.first; }
  };

  void Insert(int position, TSpan across);

  TAxis FAxis;
  std::vector<TPageBreak> FBreaks;  // in order of position
};

}  // namespace vantrel
