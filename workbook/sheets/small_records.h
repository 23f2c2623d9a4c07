// The layouts of the small records whose fields are read and changed in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "workbook/records/record_id.h"

namespace vantrel {

/// A number in a record, and what it reads as when a section has no such record.
template <class Value>
struct TRecordField {
  uint16_t id;
  size_t offset;
  Value whenAbsent = 0;
};
using TWordField = TRecordField<int>;
using TDoubleField = TRecordField<double>;

/// Bits in the first word of a record.
struct TFlagField {
  uint16_t id;
  uint16_t mask;
  bool whenAbsent = false;
  bool inverted = false;  ///< true is stored as cleared bits
};

/// A record that is one string, or has no data for an empty one.
struct TTextField {
  uint16_t id;
};

struct TBOFRecord {
  static constexpr size_t kVersion = 0;
  static constexpr size_t kSheetType = 2;

  static constexpr uint16_t kBiff8 = 0x0600;
  static constexpr uint16_t kGlobals = 0x0005;
  static constexpr uint16_t kWorksheet = 0x0010;
  static constexpr uint16_t kChart = 0x0020;
};

struct TWindow1Record {
  static constexpr TWordField ActiveSheet{rec::kWindow1, 10};
  static constexpr TWordField FirstVisibleTab{rec::kWindow1, 12};
  static constexpr TWordField SelectedSheets{rec::kWindow1, 14};
};

struct T1904Record {
  static constexpr TFlagField Dates1904{rec::kDate1904, 0x0001};
};

struct TPrecisionRecord {
  static constexpr TFlagField PrecisionAsDisplayed{.id = rec::kPrecision, .mask = 0x0001, .inverted = true};
};

struct TBookBoolRecord {
  static constexpr TFlagField SaveExternalLinkValues{.id = rec::kBookBool, .mask = 0x0001, .inverted = true};
};

struct TRefModeRecord {
  static constexpr TFlagField R1C1{.id = rec::kRefMode, .mask = 0x0001, .inverted = true};
};

struct TWindow2Record {
  static constexpr TFlagField ShowGridLines{rec::kWindow2, 0x0002, true};
  static constexpr TFlagField ShowGridHeaders{rec::kWindow2, 0x0004, true};
  static constexpr TFlagField Frozen{rec::kWindow2, 0x0008, true};
  static constexpr TFlagField FrozenNoSplit{rec::kWindow2, 0x0100};
  static constexpr TFlagField Selected{rec::kWindow2, 0x0200};
  static constexpr TFlagField Shown{rec::kWindow2, 0x0400};
};

struct TPaneRecord {
  static constexpr size_t kSize = 10;

  /// Columns and rows when the panes are frozen, else twentieths of a point.
  static constexpr TWordField X{rec::kPane, 0};
  static constexpr TWordField Y{rec::kPane, 2};
  static constexpr TWordField TopRow{rec::kPane, 4};
  static constexpr TWordField LeftCol{rec::kPane, 6};
  static constexpr TWordField ActivePane{rec::kPane, 8};

  /// The bits of ActivePane; with neither, it is the bottom right one.
  static constexpr int kTop = 1;
  static constexpr int kLeft = 2;
};

struct TSCLRecord {
  static constexpr size_t kSize = 4;

  static constexpr TWordField Numerator{rec::kScl, 0};
  static constexpr TWordField Denominator{rec::kScl, 2};
};

struct TGutsRecord {
  static constexpr size_t kSize = 8;

  static constexpr TWordField RowGutter{rec::kGuts, 0};
  static constexpr TWordField ColGutter{rec::kGuts, 2};
  static constexpr TWordField RowLevels{rec::kGuts, 4};
  static constexpr TWordField ColLevels{rec::kGuts, 6};
};

struct TWsBoolRecord {
  static constexpr TFlagField AutomaticStyles{rec::kWsBool, 0x0020};
  static constexpr TFlagField SummaryRowsBelowDetail{rec::kWsBool, 0x0040, true};
  static constexpr TFlagField SummaryColsRightOfDetail{rec::kWsBool, 0x0080, true};
  static constexpr TFlagField FitToPage{rec::kWsBool, 0x0100};
};

struct TPrintGridLinesRecord {
  static constexpr TFlagField Value{rec::kPrintGridLines, 0x0001, true};
};

struct TPageHeaderFooterRecord {
  static constexpr TTextField Header{rec::kHeader};
  static constexpr TTextField Footer{rec::kFooter};
};

struct TCodeNameRecord {
  static constexpr TTextField CodeName{rec::kCodeName};
};

struct TMarginRecord {
  static constexpr size_t kSize = 8;

  static constexpr TDoubleField Left{rec::kLeftMargin, 0, 0.7480314960629921};
  static constexpr TDoubleField Right{rec::kRightMargin, 0, Left.whenAbsent};
  static constexpr TDoubleField Top{rec::kTopMargin, 0, 0.984251968503937};
  static constexpr TDoubleField Bottom{rec::kBottomMargin, 0, Top.whenAbsent};
};

/// A field of SETUP that only counts once a printer has been set.
struct TPrinterField {
  TWordField field;
  int whenNotSet;
  const char* property;  ///< its name in messages
};

struct TSetupRecord {
  static constexpr TPrinterField PaperSize{{rec::kSetup, 0, 1}, 0, "PrintPaperSize"};
  static constexpr TPrinterField Scale{{rec::kSetup, 2, 100}, 100, "PrintScale"};
  static constexpr TWordField FitWidth{rec::kSetup, 6, 1};
  static constexpr TWordField FitHeight{rec::kSetup, 8, 1};
  static constexpr TWordField Options{rec::kSetup, 10};
  static constexpr TPrinterField XResolution{{rec::kSetup, 12, 600}, 100, "PrintXResolution"};
  static constexpr TPrinterField YResolution{{rec::kSetup, 14, 600}, 100, "PrintYResolution"};
  static constexpr TDoubleField HeaderMargin{rec::kSetup, 16};
  static constexpr TDoubleField FooterMargin{rec::kSetup, 24};
  static constexpr TPrinterField Copies{{rec::kSetup, 32, 1}, 1, "PrintCopies"};

  static constexpr int kPortrait = 0x0002;
  static constexpr int kPrinterNotSet = 0x0004;
  static constexpr int kSettableOptions = 0x00FF;
  /// What a sheet prints with until a printer is set.
  static constexpr TPrinterField kPrinterFields[] = {PaperSize, Scale, XResolution, YResolution, Copies};
};

struct TDefRowHeightRecord {
  static constexpr TWordField Height{rec::kDefaultRowHeight, 2, 255};
};

struct TDimensionsRecord {
  static constexpr size_t kSize = 14;

  static constexpr size_t kFirstRow = 0;
  static constexpr size_t kRowAfterLast = 4;
  static constexpr size_t kFirstCol = 8;
  static constexpr size_t kColAfterLast = 10;
};

}  // namespace vantrel
