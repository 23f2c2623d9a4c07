// The sheets that are not worksheets. They are held as their records and written back so.
#pragma once

#include "workbook/drawing/sheet_services.h"
#include "workbook/sheets/sheet.h"

namespace vantrel {

class TKeptSheet : public TSheet {
 public:
  using TSheet::TSheet;

  void AddStringReferences() override;
  void SaveSection(TRecordWriter& out, bool clearCachedResults) const override;

 protected:
  void TakeRecord(const TRecordView& record, TRecordReader& reader) override;
  /// A LABELSST must name a string of the table, or no save could write it.
  void CheckString(const TRecordView& record) const;
};

/// A macro sheet, or any other kind that the engine does not know.
class TUnsupportedSheet final : public TKeptSheet {
 public:
  using TKeptSheet::TKeptSheet;

  std::unique_ptr<TSheet> CloneSheet() const override { return std::make_unique<TUnsupportedSheet>(*this); }
  /// A macro sheet has a window as a worksheet has.
  void AddZoomRecord() override { Settings.AddZoomRecord(true); }
  void ShiftForOtherSheet(const TEditPlan&, const TSheetChange&) override {}
  void FixCopiedSheetRefs(const TSheetChange&) override {}
};

/// A chart on a tab of its own, or in the drawing of a worksheet.
class TChartSheet final : public TKeptSheet, public IEmbeddedChart {
 public:
  using TKeptSheet::TKeptSheet;

  /// The reader stands before the chart's BOF.
  static std::unique_ptr<IEmbeddedChart> LoadEmbedded(TWorkbookGlobals& globals, TRecordReader& reader);

  std::unique_ptr<TSheet> CloneSheet() const override { return std::make_unique<TChartSheet>(*this); }
  void AddZoomRecord() override { Settings.AddZoomRecord(true); }
  void ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) override;
  void FixCopiedSheetRefs(const TSheetChange& change) override;

  std::unique_ptr<IEmbeddedChart> CloneChart() const override { return std::make_unique<TChartSheet>(*this); }
  void AddStringReferences() override { TKeptSheet::AddStringReferences(); }
  void SaveChart(TRecordWriter& out) const override { SaveSection(out, false); }
  void FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change) override;
  void AdjustCopiedChart(int rowOffset, int colOffset) override;

 private:
  void TakeRecord(const TRecordView& record, TRecordReader& reader) override;
  template <class Visit>
  void ForEachLink(Visit visit);
};

}  // namespace vantrel
