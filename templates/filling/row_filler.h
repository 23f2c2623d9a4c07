// Fills each copy of a band's rows, with their comments and pictures, from the current records.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "templates/bands.h"
#include "templates/filling/full_data_sets.h"
#include "templates/filling/report_run.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// Parses the rows of a sheet's main band once, and writes any copy of them for the current records.
class TRowFiller {
 public:
  /// The band's columns must be selected, and no row inserted yet. Whole-dataset tags go to `fullDataSets`.
  TRowFiller(const TReportRun& run, const TExcelBand& main, TFullDataSetList& fullDataSets);

  /// Writes the cells, comments and pictures of `row`, which is a copy of `templateRow`.
  void FillRow(int templateRow, int row);

 private:
  struct TTemplateCell {
    int column = 0;
    TRichCellValue content;
    TBandValue pieces;
  };

  void ReadBandRows(const TExcelBand& main);
  void ParseCells(bool withGroups);
  const TBandValue& Parsed(const std::u16string& text, int row, int col);

  void FillCell(const TTemplateCell& cell, int row);
  void FillRowComments(int row);
  void FillRowPictures(int row);

  const TReportRun& FRun;
  TFullDataSetList& FFullDataSets;
  const int FTop;
  const bool FWritesEveryCell;  // false when the workbook copies values and formats with the rows
  std::vector<std::vector<TTemplateCell>> FParsedBand;
  std::unordered_map<std::u16string, TBandValue> FParsedTexts;  // of comments and pictures
  TRTFRunList FRuns;
};

}  // namespace vantrel
