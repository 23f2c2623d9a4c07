// Builds a worksheet's grid from its ROW, COLINFO and cell records as they are loaded.
#pragma once

#include "workbook/cells/cells.h"

namespace vantrel {

/// Fills an empty TCells from a worksheet's records.
class TCellLoader {
 public:
  explicit TCellLoader(TCells& cells) : FCells(cells) {}

  /// Takes ROW, COLINFO, the cell records and those that travel with a formula. False for any other.
  bool Load(const TRecordView& record, TRecordReader& reader);
  /// After the last record: orders the cells, expands shared formulas and completes the ROW records.
  void Finish();

 private:
  void AddRow(const TRecordView& record);
  void AddMultiple(const TRecordView& record);
  void AddCell(ByteView data, TCellRecord::TContent content);
  void Append(int row, int col, uint16_t xf, TCellRecord::TContent content);
  TCells::TRow& RowAt(int row);

  TCells& FCells;
  TFormulaLoader FFormulas;
};

}  // namespace vantrel
