#include "templates/filling/band_filler.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "templates/bands.h"
#include "templates/filling/row_filler.h"
#include "templates/messages.h"

namespace vantrel {
namespace {

// Opens the datasets too. Both passes then see a detail follow its master, even where no band of the
// master encloses the detail's band and the master would otherwise be opened only after it.
void BindDataSets(TExcelBand& band, TTagParser& tags) {
  const std::vector<std::string> names = BandDataSetNames(band.Name).value();
  for (const std::string& name : names) {
    if (TXlsDataSetRef dataSet = tags.FindBandDataSet(name)) {
      tags.Open(dataSet);
      band.DataSets.push_back(std::move(dataSet));
    }
  }
  band.HasFixedRecord = band.DataSets.empty() || band.DataSets.size() < names.size();
  for (TExcelBand& child : band.ChildBands) BindDataSets(child, tags);
}

// Both passes set out from here and leave each band at its end, so a detail sees the same master in both.
void Rewind(const TExcelBand& band) {
  for (const TXlsDataSetRef& dataSet : band.DataSets) {
    if (dataSet->GetActive()) dataSet->First();
  }
  for (const TExcelBand& child : band.ChildBands) Rewind(child);
}

class TBandFiller {
 public:
  TBandFiller(const TReportRun& run, TRowFiller& rows)
      : FRun(run), FRows(rows), FInserts(run.report.ReportModeRows != frm_DontCopyAndDontInsert) {}

  void InsertPass(const TExcelBand& main) {
    FRun.progress.SetPhase(TReportPhase::Inserting);
    if (!FInserts) return;
    Rewind(main);
    InsertBandRows(main, main.Top);
    if (!Cancelled()) FRun.file.ApplyRowEdits(FEdits);
  }

  void FillPass(const TExcelBand& main) {
    FRun.progress.SetPhase(TReportPhase::Filling);
    FRun.file.IndexPicturesByRow();
    Rewind(main);
    FRun.file.EndFillPass(FillBand(main, main.Top) - 1);
  }

 private:
  bool Cancelled() const { return FRun.report.Cancelled; }

  int CountCopies(const TExcelBand& band) const {
    const bool mayVanish = FRun.report.DeleteEmptyRows && FInserts && !band.HasFixedRecord;
    int count = mayVanish ? 0 : 1;
    for (const TXlsDataSetRef& dataSet : band.DataSets) {
      FRun.tags.Open(dataSet);
      count = std::max(count, dataSet->RecordCount());
    }
    return count;
  }

  void ForEachRecord(const TExcelBand& band, int count, const auto& visit) {
    for (const TXlsDataSetRef& dataSet : band.DataSets) dataSet->First();
    if (!FProgressBand && !band.DataSets.empty()) FProgressBand = &band;
    for (int record = 1; record <= count && !Cancelled(); ++record) {
      visit();
      if (band.DataSets.empty() || Cancelled()) break;
      if (FProgressBand == &band) FRun.progress.UpdateCaption(FRun.file, record, count);
      for (const TXlsDataSetRef& dataSet : band.DataSets) {
        if (!dataSet->Eof()) dataSet->Next();
      }
      FRun.progress.CountStep();
    }
    if (FProgressBand == &band) FProgressBand = nullptr;
  }

  void PlanCopies(const TExcelBand& band, int top, int count) {
    const int rows = band.RowCount();
    FPlannedCounts.push_back(count);
    if (count == 0) FEdits.push_back(TRowEdit::Delete(top, rows));
    if (count < 2) return;
    const bool onlyFormulas = FRun.file.SupportsParsedTemplate();
    FEdits.push_back(TRowEdit::InsertAndCopy(top, top + rows - 1, top + rows, count - 1, onlyFormulas));
    // The engine will refuse this edit; let it do so before the details of all other records are counted.
    if (top + int64_t{count} * rows - 1 > kSheetRows) FRun.file.ApplyRowEdits(FEdits);
  }

  // This and FillBand take the row at which the band's first copy stands, and return the row after its last.
  int InsertBandRows(const TExcelBand& band, int row) {
    const int count = CountCopies(band);
    PlanCopies(band, row, count);
    if (band.ChildBands.empty()) {
      for (const TXlsDataSetRef& dataSet : band.DataSets) dataSet->Last();
      return row + count * band.RowCount();
    }
    ForEachRecord(band, count, [&] {
      int templateRow = band.Top;
      for (const TExcelBand& child : band.ChildBands) {
        row = InsertBandRows(child, row + child.Top - templateRow);
        templateRow = child.Bottom + 1;
      }
      row += band.Bottom + 1 - templateRow;
    });
    return row;
  }

  // Details are queried anew in the fill pass. Writing more or fewer than have rows would garble the sheet.
  void RequirePlanned(const TExcelBand& band, int count) {
    if (!FInserts || Cancelled()) return;
    if (FPlannedCounts.front() != count) Fail(msg::kRecordsChanged, band.Name);
    FPlannedCounts.pop_front();
  }

  int FillBand(const TExcelBand& band, int row) {
    const int count = CountCopies(band);
    RequirePlanned(band, count);
    ForEachRecord(band, count, [&] { row = FillRecord(band, row); });
    return row;
  }

  int FillRecord(const TExcelBand& band, int row) {
    for (int templateRow = band.Top; templateRow <= band.Bottom && !Cancelled();) {
      const TExcelBand* child = band.ChildAt(templateRow);
      if (child && child->Top == templateRow) {
        const int start = std::exchange(row, FillBand(*child, row));
        templateRow += FInserts ? child->RowCount() : row - start;
      } else {
        FRows.FillRow(templateRow++, row++);
      }
    }
    return row;
  }

  const TReportRun& FRun;
  TRowFiller& FRows;
  const bool FInserts;
  std::vector<TRowEdit> FEdits;
  std::deque<int> FPlannedCounts;  // of each occurrence of a band, in the order that both passes meet them
  const TExcelBand* FProgressBand = nullptr;
};

}  // namespace

bool ProcessSheetBands(const TReportRun& run) {
  std::optional<TExcelBand> main = FindMainBand(run.file);
  if (!main) return false;
  run.file.SelectBandColumns(main->RangeIndex);
  TFullDataSetList fullDataSets(run, *main);
  TRowFiller rows(run, *main, fullDataSets);
  BindDataSets(*main, run.tags);  // only now, for group tags make datasets

  TBandFiller filler(run, rows);
  if (!run.report.Cancelled) filler.InsertPass(*main);
  if (!run.report.Cancelled) filler.FillPass(*main);
  if (!run.report.Cancelled) fullDataSets.FillFullDataSets();
  return true;
}

}  // namespace vantrel
