// The settings, the progress and the events of a template report.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "workbook/excel_file.h"

namespace vantrel {

class TCustomTemplateReport;
class TDataSet;

/// Only the last differs: it inserts and deletes nothing, and writes records over the rows below the band.
enum TReportMode : uint8_t { frm_FullCopyAndInsert, frm_OnlyCopy, frm_DontCopyAndDontInsert };

enum TCalcRecordCount : uint8_t {
  cr_None,       ///< ask the dataset
  cr_Count,      ///< ask it after a visit to its last record
  cr_SlowCount,  ///< step through it
};

/// For the date cells of a whole-dataset tag.
inline constexpr std::string_view kDefaultDateTimeFormat = "mm/dd/yyyy hh:mm";

/// Named values, which a "#." tag takes in preference to the data module's. Letter case does not count.
class TReportPropList {
 public:
  /// An empty value withdraws the name.
  void Set(std::string_view name, TVariant value) { FValues[UpperCase(name)] = std::move(value); }

  const TVariant* Find(std::string_view name) const {
    const auto found = FValues.find(UpperCase(name));
    return found == FValues.end() || found->second.IsEmpty() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, TVariant> FValues;
};

enum class TReportPhase : uint8_t {
  Reset,
  RunStarted,
  SheetStarted,
  Inserting,
  Filling,
  SheetFilled,
  RunEnded
};

struct TReportProgress {
  TCustomTemplateReport* Report = nullptr;
  TReportPhase Phase = TReportPhase::Reset;
  int Counter = 0;  ///< record steps since the phase began
  int Sheet = 0;
};

using TOnProgressEvent = std::function<void(const TReportProgress& progress, bool& cancel)>;
using TOnUpdateProgressBar = std::function<void(const std::string& newCaption, int newPosition)>;
using TOnGenerateEvent = std::function<void(TExcelFile& excelApp)>;
using TOnGeneratePageEvent = TOnGenerateEvent;
using TRecordCountEvent = std::function<void(TDataSet& dataSet, int& recordCount)>;

/// In these three, `fieldName` is the tag as the template has it; within a whole dataset, the field's
/// caption.
using TOnGetCellValue = std::function<void(std::u16string_view fieldName, TVariant& fieldValue)>;
using TOnGetCellValueX =
    std::function<void(TExcelFile& excelApp, std::u16string_view fieldName, TVariant& fieldValue, int& xf)>;
/// `col` counts from 0 at the first column of the main band.
using TOnGetCellValueXRow = std::function<void(TExcelFile& excelApp, std::u16string_view fieldName,
                                               TVariant& fieldValue, int& xf, int row, int col)>;

/// The cell in which a picture begins, and its size in pixels.
struct TImageSize {
  int Row = 1;
  int Col = 1;
  double Height = 0;
  double Width = 0;
};
using TOnGetImageSize = std::function<void(TExcelFile& excelApp, std::u16string_view fieldName,
                                           TXlsImgTypes fieldType, TBytes& imageData, TImageSize& size)>;

}  // namespace vantrel
