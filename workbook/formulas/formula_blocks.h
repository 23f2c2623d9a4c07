// The two kinds of formula that fill a block of cells. The block's first cell holds the record, and
// every cell of the block a single token that points at that cell.
#pragma once

#include <string>

#include "workbook/formulas/parsed_formula.h"
#include "workbook/formulas/token_walk.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

class TFormulaContext;

/// An array formula.
class TArrayRecord {
 public:
  explicit TArrayRecord(const TRecordView& record);

  void SaveToStream(TRecordWriter& out) const;
  /// The cells that the formula fills.
  TArea Block() const;
  /// "=SUM(A1:A3*B1:B3)"
  std::u16string Text(const TFormulaContext& workbook, int sheet) const;

  void ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change);
  void AdjustForCopy(TAxis axis, int offset);
  void RepointSheets(const TSheetChange& change) { RepointFormulaSheets(FFormula.tokens, change); }

 private:
  TBytes FHeader;
  TParsedFormula FFormula;
};

/// A data table: the results of a formula for several values of one or two input cells.
class TTableRecord {
 public:
  explicit TTableRecord(const TRecordView& record);

  void SaveToStream(TRecordWriter& out) const { out.Write(rec::kTable, FData); }
  /// The cells of results.
  TArea Block() const;
  /// "=TABLE(B1,B2)"
  std::u16string Text() const;

  void ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change);
  void AdjustForCopy(TAxis axis, int offset);

 private:
  TBytes FData;
};

}  // namespace vantrel
