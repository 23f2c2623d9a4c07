// What parsed tags stand for in the current records.
#pragma once

#include "templates/custom_template_report.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// A memo comes without its carriage returns, a date as a TDateTime, and a date that is NULL as empty.
TVariant ReadField(const TFieldTag& tag);
/// The whole of a named value or a property, array or not; or the result of a method.
TVariant ReadMember(const TMemberTag& tag, TCustomTemplateReport& report);

class TTagValues {
 public:
  TTagValues(TCustomTemplateReport& report, const TExcelFile& file)
      : FReport(report), FDates1904(file.GetOptions1904Dates()) {}

  /// A single piece keeps its type; several are joined as text. The runs of the result go into `runs`.
  TVariant GetCellValue(const TBandValue& pieces, TRTFRunList& runs) const;

  /// Makes a date the serial number of the workbook's date system; and makes an integer that a cell would
  /// round, such as a long account number, the text of its digits.
  void FitToCell(TVariant& value) const;

 private:
  TVariant GetPieceValue(const TOneBandValue& piece) const;
  TVariant ValueOf(const TTag& tag) const;
  TVariant ValueOf(const TExpression& expression) const;

  TCustomTemplateReport& FReport;
  bool FDates1904;
};

}  // namespace vantrel
