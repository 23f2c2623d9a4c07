// A worksheet: its cells, ranges, hyperlinks, page breaks and drawing, and the sizes of its rows and columns.
#pragma once

#include "workbook/cells/cell_loader.h"
#include "workbook/drawing/drawing.h"
#include "workbook/ranges/hyperlinks.h"
#include "workbook/ranges/page_breaks.h"
#include "workbook/ranges/range_list.h"
#include "workbook/sheets/sheet.h"

namespace vantrel {

/// A sheet of cells. Rows and columns count from 0.
class TWorkSheet final : public TSheet, private ISheetGeometry {
 public:
  explicit TWorkSheet(TWorkbookGlobals& globals);
  TWorkSheet(const TWorkSheet& source);
  static std::unique_ptr<TWorkSheet> NewEmptyWorksheet(TWorkbookGlobals& globals);

  TCells Cells;
  TRangeList Ranges;
  THLinkList HLinks;
  TPageBreakList HPageBreaks{TAxis::Rows};
  TPageBreakList VPageBreaks{TAxis::Cols};
  TDrawing Drawing;

  TWorkSheet* AsWorksheet() override { return this; }
  void AddZoomRecord() override { Settings.AddZoomRecord(false); }
  std::unique_ptr<TSheet> CloneSheet() const override { return std::make_unique<TWorkSheet>(*this); }

  /// The cells in use, as the loaded DIMENSIONS record had them.
  const TArea& LoadedDimensions() const { return FLoadedDimensions; }

  void AddStringReferences() override;
  void SaveSection(TRecordWriter& out, bool clearCachedResults) const override;
  /// Writes a sheet of only what lies in the range, without the drawing.
  void SaveSectionRange(TRecordWriter& out, bool clearCachedResults, const TArea& range) const;
  /// Fits the outline gutters to levels that were set since the last call.
  void UpdateOutlineGutters();

  /// Once the drawing has traced the plan; TEditBatch makes sure that it can be made.
  void ApplyTracedEdits(const TEditPlan& plan, const TShapePaths& paths, const TSheetChange& change);
  void ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) override;
  /// The last line that holds something which a plan made in one pass may not push off the sheet; -1 for
  /// none.
  int LastHeldLine(TAxis axis) const;
  void FixCopiedSheetRefs(const TSheetChange& change) override;

  // Heights are in 1/20 point and widths in 1/256 of a character. The drawing follows every change.
  int DefaultSize(TAxis axis) const { return axis == TAxis::Rows ? FDefaultRowHeight : FDefaultColWidth; }
  int Size(TAxis axis, int line) const;
  int VisibleSize(TAxis axis, int line) const override { return Hidden(axis, line) ? 0 : Size(axis, line); }
  bool Hidden(TAxis axis, int line) const;
  void SetRowHeight(int row, int height);
  void SetColumnWidth(int col, int width);
  void SetRowHidden(int row, bool hidden);
  void SetColumnHidden(int col, bool hidden);

  bool IsAutoRowHeight(int row) const;
  /// Leaves a row without a ROW record alone.
  void SetAutoRowHeight(int row, bool automatic);

  /// kNoXF for a line without a format of its own.
  int RowFormat(int row) const;
  int ColumnFormat(int col) const;
  void SetColumnFormat(int col, int xf) { Cells.SetColumnFormat(col, xf, FDefaultColWidth); }

  int OutlineLevel(TAxis axis, int line) const;
  void SetOutlineLevel(TAxis axis, TSpan lines, int level);

 private:
  void TakeRecord(const TRecordView& record, TRecordReader& reader) override;
  void AfterLoad() override;
  void KeepCustomView(const TRecordView& begin, TRecordReader& reader);
  void ReadDefaultSizes();
  void SaveBeforeCells(TRecordWriter& out, const TArea& range) const;
  void SaveAfterNotes(TRecordWriter& out, const TArea& range) const;

  TColInfo& EnsureColumn(int col) { return Cells.ColInfos().Ensure(col, FDefaultColWidth); }

  std::optional<TCellLoader> FCellLoader;  // until the sheet is loaded
  TArea FLoadedDimensions{{0, -1}, {0, -1}};
  int FDefaultRowHeight = TDefRowHeightRecord::Height.whenAbsent;
  int FDefaultColWidth = 2930;
  bool FOutlineLevelsChanged = false;
};

}  // namespace vantrel
