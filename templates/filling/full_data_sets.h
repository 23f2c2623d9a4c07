// The whole-dataset tags of a sheet, which are laid out as tables once the bands are filled.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "templates/bands.h"
#include "templates/filling/report_run.h"

namespace vantrel {

/// The whole-dataset tags of a sheet. Each becomes a table once the bands are filled: its captions in the
/// tag's row, and its records in copies of the row below.
class TFullDataSetList {
 public:
  TFullDataSetList(const TReportRun& run, const TExcelBand& main) : FRun(run), FMain(main) {}

  /// `cell` is an output row and a band column. Tags are added from the top down.
  void Add(const TXlsDataSetRef& dataSet, int templateRow, TCellPosition cell);
  void FillFullDataSets();

 private:
  struct TFullDataSet {
    TXlsDataSetRef dataSet;
    TCellPosition cell;
    std::vector<TFieldTag> fields;
    int recordCount = 0;
    std::optional<std::vector<ArrayOfVariant>> keptRecords;
  };

  bool RepeatsForOtherData(int templateRow, const IXlsDataSet& dataSet) const;
  void MakeRoom();
  void Write(TFullDataSet& table);
  void WidenColumns() const;
  void WriteCell(std::u16string_view caption, TCellPosition cell, TVariant value);
  int DateFormatFrom(int xf);

  const TReportRun& FRun;
  const TExcelBand& FMain;
  std::vector<TFullDataSet> FTables;
  std::map<int, int> FDateFormats;  // by the format they were made from
};

}  // namespace vantrel
