// The merged cells and conditional formats of a sheet, and how they follow its edits.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "workbook/ranges/area_list.h"
#include "workbook/records/edit_plan.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

struct TSheetChange;

/// The areas of one MERGEDCELLS record.
struct TMergedCells {
  TRangeValuesList RangeValues;

  void SaveRangeToStream(TRecordWriter& out, const TArea& range) const;
  /// An area that lies wholly in copied lines is copied with them.
  void ApplyEdits(const TEditPlan& plan);
};

/// A conditional format: the areas of a CONDFMT record, and its CF records.
struct TCondFmt {
  uint16_t CondOptions = 0;
  TArea Bounds;
  TRangeValuesList RangeValues;
  TBaseRecordList Rules;

  static TCondFmt LoadFromStream(const TRecordView& first, TRecordReader& reader);
  void SaveRangeToStream(TRecordWriter& out, const TArea& range) const;
  /// The format stretches over copies of its lines, or is repeated in them.
  void ApplyEdits(const TEditPlan& plan, const TSheetChange& change);
  void RepointSheets(const TSheetChange& change);
  /// False when a rule's formula holds a token that an edit could not walk.
  bool RulesCanBeWalked() const;
};

/// A sheet's merged cells and conditional formats, in the order of their records.
class TRangeList {
 public:
  void LoadMergedCells(const TRecordView& record);
  void LoadCondFmt(const TRecordView& record, TRecordReader& reader);
  void SaveRange(TRecordWriter& out, const TArea& range) const;

  void ApplyEdits(const TEditPlan& plan, const TSheetChange& change);
  /// See RepointFormulaSheets.
  void RepointSheets(const TSheetChange& change);
  /// See TCondFmt::RulesCanBeWalked.
  bool RulesCanBeWalked() const;

  /// The merged area that holds the cell, or the cell itself.
  TArea CellMergedBounds(int row, int col) const;
  int MergedRangeCount() const;
  std::optional<TArea> MergedRange(int index) const;
  /// Grows the area over the merged areas it overlaps. Its corners may come in any order; a single cell and
  /// an area that leaves the sheet are ignored.
  void MergeCells(TArea area);
  /// Removes the merged areas that are exactly this one.
  void UnMergeCells(TArea area);

 private:
  using TRangeEntry = std::variant<TMergedCells, TCondFmt>;

  std::vector<TRangeEntry> FEntries;
};

}  // namespace vantrel
