#include "workbook/sheets/empty_workbook.h"

#include <initializer_list>

#include "workbook/messages.h"
#include "workbook/records/record_writer.h"
#include "workbook/sheets/small_records.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

using TWords = std::initializer_list<uint16_t>;

constexpr uint16_t kUtf16CodePage = 1200;

ByteWriter Words(TWords words) {
  ByteWriter data;
  for (const uint16_t word : words) data.U16(word);
  return data;
}

void Write(TRecordWriter& out, uint16_t id, TWords words = {}) { out.Write(id, Words(words).Bytes()); }

/// A record of some words and then a text.
void Write(TRecordWriter& out, uint16_t id, TWords words, TStrLenLength length, std::u16string_view text) {
  ByteWriter data = Words(words);
  TExcelString::CreateFromText(text).SaveToStream(data, length);
  out.Write(id, data.Bytes());
}

void WriteBof(TRecordWriter& out, uint16_t sheetType) {
  constexpr uint16_t kBuild = 0x1338, kYear = 1997, kHistory = 0xC0C1, kVersionsNeeded = 0x0306;
  Write(out, rec::kBof, {TBOFRecord::kBiff8, sheetType, kBuild, kYear, kHistory, 0, kVersionsNeeded, 0});
}

void WriteCalculation(TRecordWriter& out) {
  Write(out, rec::kCalcMode, {1});  // automatic
  Write(out, rec::kCalcCount, {100});
  Write(out, rec::kRefMode, {1});  // A1
  Write(out, rec::kIteration, {0});
  out.Header(rec::kDelta, sizeof(double)).F64(0.001);
  Write(out, rec::kSaveRecalc, {1});
}

void WritePageSetup(TRecordWriter& out) {
  Write(out, rec::kHeader);
  Write(out, rec::kFooter);
  Write(out, rec::kHCenter, {0});
  Write(out, rec::kVCenter, {0});
  // Paper, scale, first page, pages across and down, options, resolutions; two margins; copies.
  out.Write(rec::kSetup,
            Words({0, 255, 1, 1, 1, TSetupRecord::kPrinterNotSet, 0, 0}).F64(0.5).F64(0.5).U16(0).Bytes());
}

void WriteWindow(TRecordWriter& out) {
  constexpr uint16_t kShowAll = 0x00B6;  // grid lines, headings, zeros, outline symbols
  constexpr uint16_t kAutomaticGridColor = 64;
  Write(out, rec::kWindow2, {kShowAll, 0, 0, kAutomaticGridColor, 0, 0, 0, 0, 0});
  // The pane; the active cell and its area; one area, A1.
  out.Write(rec::kSelection, ByteWriter()
                                 .U8(TPaneRecord::kTop | TPaneRecord::kLeft)
                                 .Append(Words({0, 0, 0, 1, 0, 0, 0}).Bytes())
                                 .Bytes());
}

void WriteOptions(TRecordWriter& out) {
  constexpr size_t kWriteAccessSize = 112;
  Write(out, rec::kInterfaceHdr, {kUtf16CodePage});
  Write(out, rec::kMms, {0});
  Write(out, rec::kInterfaceEnd);
  TBytes noUser = {0, 0, 0};  // an empty string, padded with blanks
  noUser.resize(kWriteAccessSize, ' ');
  out.Write(rec::kWriteAccess, noUser);
  Write(out, rec::kCodePage, {kUtf16CodePage});
  Write(out, rec::kDsf, {0});
  Write(out, rec::kTabId, {1});
  Write(out, rec::kFnGroupCount, {14});
  for (const uint16_t id :
       {rec::kWindowProtect, rec::kProtect, rec::kPassword, rec::kProt4Rev, rec::kProt4RevPass})
    Write(out, id, {0});
  // Place and size, scroll bars and tabs shown, the first sheet active, the tabs' share of the width.
  Write(out, rec::kWindow1, {360, 270, 14940, 9150, 0x0038, 0, 0, 1, 600});
  for (const uint16_t id : {rec::kBackup, rec::kHideObj, rec::kDate1904}) Write(out, id, {0});
  Write(out, rec::kPrecision, {1});
  for (const uint16_t id : {rec::kRefreshAll, rec::kBookBool}) Write(out, id, {0});
}

void WriteFonts(TRecordWriter& out) {
  constexpr int kFontCount = 4;
  constexpr uint16_t kTenPoints = 200, kAutomaticColor = 0x7FFF, kRegular = 400;
  for (int font = 0; font < kFontCount; ++font)
    Write(out, rec::kFont, {kTenPoints, 0, kAutomaticColor, kRegular, 0, 0, 0}, TStrLenLength::Byte,
          u"Arial");
}

void WriteNumberFormats(TRecordWriter& out) {
  constexpr std::pair<uint16_t, std::u16string_view> kFormats[] = {
      {5, uR"x("$"#,##0_);\("$"#,##0\))x"},
      {6, uR"x("$"#,##0_);[Red]\("$"#,##0\))x"},
      {7, uR"x("$"#,##0.00_);\("$"#,##0.00\))x"},
      {8, uR"x("$"#,##0.00_);[Red]\("$"#,##0.00\))x"},
      {42, uR"x(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))x"},
      {41, uR"x(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))x"},
      {44, uR"x(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))x"},
      {43, uR"x(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))x"}};
  for (const auto& [number, text] : kFormats) Write(out, rec::kFormat, {number}, TStrLenLength::Word, text);
}

/// The XF records that every workbook begins with ([MS-XLS] 2.5.282), and the built-in styles.
void WriteStyles(TRecordWriter& out) {
  constexpr uint16_t kLockedStyle = 0xFFF5, kLockedCell = 0x0001;
  constexpr uint16_t kSetsAll = 0, kSetsFontOnly = 0xF400, kSetsNumberFormatOnly = 0xF800;
  const auto writeXF = [&](uint16_t font, uint16_t numberFormat, uint16_t kind, uint16_t sets) {
    constexpr uint16_t kAlignedBottom = 0x0020, kAutomaticFillColors = 0x20C0;
    Write(out, rec::kXF, {font, numberFormat, kind, kAlignedBottom, sets, 0, 0, 0, 0, kAutomaticFillColors});
  };
  writeXF(0, 0, kLockedStyle, kSetsAll);
  for (const uint16_t outlineFont : {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    writeXF(outlineFont, 0, kLockedStyle, kSetsFontOnly);
  writeXF(0, 0, kLockedCell, kSetsAll);
  for (const uint16_t numberFormat : {43, 41, 44, 42, 9})
    writeXF(1, numberFormat, kLockedStyle, kSetsNumberFormatOnly);

  enum TStyle : uint16_t { Normal = 0, Comma = 3, Currency, Percent, Comma0, Currency0 };
  constexpr uint16_t kBuiltIn = 0x8000, kNoOutlineLevel = 0xFF00;
  constexpr std::pair<uint16_t, TStyle> kStyles[] = {{16, Comma},     {17, Comma0}, {18, Currency},
                                                     {19, Currency0}, {0, Normal},  {20, Percent}};
  for (const auto& [xf, style] : kStyles)
    Write(out, rec::kStyle,
          {static_cast<uint16_t>(kBuiltIn | xf), static_cast<uint16_t>(kNoOutlineLevel | style)});
}

TBytes WorkbookStream() {
  TRecordWriter out;
  WriteBof(out, TBOFRecord::kGlobals);
  WriteOptions(out);
  WriteFonts(out);
  WriteNumberFormats(out);
  WriteStyles(out);
  Write(out, rec::kUsesElfs, {0});
  const size_t sheetPosition = out.Size() + kRecordHeaderSize;
  Write(out, rec::kBoundSheet, {0, 0, 0}, TStrLenLength::Byte, u"Sheet1");
  Write(out, rec::kCountry, {1, 1});
  Write(out, rec::kSst, {0, 0, 0, 0});
  Write(out, rec::kEof);
  out.Bytes().SetU32(sheetPosition, out.Size());
  return out.Append(EmptyWorksheet()).Release();
}

/// A property set ([MS-OLEPS] 2.21) that states its code page and nothing else.
TBytes EmptyPropertySet(const TClassId& formatId) {
  constexpr uint16_t kByteOrder = 0xFFFE;
  constexpr uint32_t kWindowsNT = 0x00020005, kSetOffset = 48, kSetSize = 24, kValueOffset = 16;
  constexpr uint32_t kCodePageProperty = 1, kTypeInt16 = 2;
  ByteWriter out;
  out.U16(kByteOrder).U16(0).U32(kWindowsNT).Append(TClassId{}).U32(1).Append(formatId).U32(kSetOffset);
  out.U32(kSetSize).U32(1).U32(kCodePageProperty).U32(kValueOffset).U32(kTypeInt16).U32(kUtf16CodePage);
  return out.Release();
}

TXlsStorage Stream(std::u16string name, TBytes data) {
  return {std::move(name), TXlsStorage::TKind::Stream, std::move(data), {}, {}};
}

}  // namespace

TBytes EmptyWorksheet() {
  constexpr uint16_t kOutlineSummariesAfter = 0x04C1, kPhoneticDefaults = 0x0037;
  TRecordWriter out;
  WriteBof(out, TBOFRecord::kWorksheet);
  WriteCalculation(out);
  Write(out, rec::kPrintHeaders, {0});
  Write(out, rec::kPrintGridLines, {0});
  Write(out, rec::kGridSet, {1});
  out.Add(rec::kGuts, TGutsRecord::kSize);
  Write(out, rec::kDefaultRowHeight, {0, 255});
  Write(out, rec::kWsBool, {kOutlineSummariesAfter});
  WritePageSetup(out);
  Write(out, rec::kDefColWidth, {8});
  out.Add(rec::kDimensions, TDimensionsRecord::kSize);
  WriteWindow(out);
  Write(out, rec::kPhoneticInfo, {0, kPhoneticDefaults, 0});
  Write(out, rec::kEof);
  return out.Release();
}

TXlsStorageList EmptyWorkbook() {
  constexpr TClassId kSummary = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
  constexpr TClassId kDocumentSummary = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                         0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
  return {Stream(ToUtf16(msg::kWorkbookStreamName), WorkbookStream()),
          Stream(u"\005SummaryInformation", EmptyPropertySet(kSummary)),
          Stream(u"\005DocumentSummaryInformation", EmptyPropertySet(kDocumentSummary))};
}

}  // namespace vantrel
