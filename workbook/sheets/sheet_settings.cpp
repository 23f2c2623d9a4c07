/*
 * Reads and changes a sheet's view and print settings directly in its kept records. Set does
 * nothing when a record is absent, so a method that has to create one inserts it at its place in
 * the stream before filling its fields. Window records go after WINDOW2, page setup records no
 * later than EndOfPageSetup. SETUP's printer values count only while its "not set" bit is clear,
 * so that bit is dealt with before a value is stored.
 */
#include "workbook/sheets/sheet_settings.h"

#include <algorithm>
#include <cmath>

#include "workbook/records/record_reader.h"

namespace vantrel {
namespace {

constexpr int kFullZoom = 100;
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 400;

constexpr int kMaxOutlineLevel = 7;
constexpr int kGutterBase = 29;
constexpr int kGutterPerLevel = 12;

}  // namespace

size_t TSheetSettings::EndOfPageSetup() const {
  // Objects, header pictures, pivot tables and consolidations lie between the cells and the window
  // ([MS-XLS] 2.1.7.20.5).
  const size_t window = FirstOf({rec::kWindow2});
  // Where DEFCOLWIDTH precedes the window, the search starts there and passes over earlier
  // matches; otherwise it starts at 0. With none of the listed records the result is Count().
  const size_t columns = FirstOf({rec::kDefColWidth});
  return FirstOf({rec::kObj, rec::kHFPicture, rec::kPivotView, rec::kDCon, rec::kWindow2},
                 columns < window ? columns : 0);
}

void TSheetSettings::SetSheetSelected(bool value) {
  Set(TWindow2Record::Selected, value);
  Set(TWindow2Record::Shown, value);
}

// Leaves a record that is already there untouched. For a PANE, with WINDOW2, PLV, SCL and
// SELECTION at 20 to 23, place starts at 21, steps over PLV and SCL and stops at 23, ahead of
// SELECTION.
void TSheetSettings::EnsureWindowRecord(uint16_t id, size_t size, TIds before) {
  const size_t window = FirstOf({rec::kWindow2});
  if (window == Count() || Find(id)) return;
  size_t place = window + 1;
  while (place < Count() && FirstOf(before, place) == place) ++place;
  Insert(place, {id, TBytes(size)});
}

int TSheetSettings::Zoom() const {
  const int denominator = Get(TSCLRecord::Denominator);
  // Covers a sheet without SCL as well, since the field then reads as 0. A fraction of 3/4 gives
  // 75, and 2/3 rounds to 67.
  if (denominator == 0) return kFullZoom;
  return static_cast<int>(std::lrint(double{kFullZoom} * Get(TSCLRecord::Numerator) / denominator));
}

void TSheetSettings::AddZoomRecord(bool appendWithoutWindow) {
  if (Find(rec::kScl)) return;
  if (appendWithoutWindow && FirstOf({rec::kWindow2}) == Count())
    Insert(Count(), {rec::kScl, TBytes(TSCLRecord::kSize)});
  // Returns at once on a sheet without WINDOW2, so a record appended above is not doubled. If
  // neither way found a place, SetZoom changes nothing.
  EnsureWindowRecord(rec::kScl, TSCLRecord::kSize, {rec::kPlv});
  SetZoom(kFullZoom);
}

void TSheetSettings::SetZoom(int percent) {
  Set(TSCLRecord::Numerator, std::clamp(percent, kMinZoom, kMaxZoom));
  Set(TSCLRecord::Denominator, kFullZoom);
}

void TSheetSettings::SetPaneRecord(bool present) {
  if (present) {
    EnsureWindowRecord(rec::kPane, TPaneRecord::kSize, {rec::kPlv, rec::kScl});
  } else {
    Remove(rec::kPane);
  }
}

void TSheetSettings::FreezePanes(int rows, int cols) {
  const bool frozen = rows > 0 || cols > 0;
  Set(TWindow2Record::Frozen, frozen);
  Set(TWindow2Record::FrozenNoSplit, frozen);
  // Freezing 2 rows and 1 column stores X 1 and Y 2, and the scrolling pane starts no earlier than
  // row 2, column 1, counted from 0.
  SetPanes(cols, rows, {rows, cols});
}

void TSheetSettings::SplitWindow(TSplitOffsets offsets) {
  Set(TWindow2Record::Frozen, false);
  Set(TWindow2Record::FrozenNoSplit, false);
  SetPanes(offsets.XOffset, offsets.YOffset, {});
}

// TopRow and LeftCol are raised where needed, never lowered, and end up at 1 or more. With x 0 and
// y 3, kLeft is added to the active pane, which rules out the right-hand panes that do not exist.
void TSheetSettings::SetPanes(int x, int y, TCellPosition firstVisible) {
  Set(TPaneRecord::X, std::max(x, 0));
  Set(TPaneRecord::Y, std::max(y, 0));
  Set(TPaneRecord::TopRow, std::max({Get(TPaneRecord::TopRow), firstVisible.Row, 1}));
  Set(TPaneRecord::LeftCol, std::max({Get(TPaneRecord::LeftCol), firstVisible.Col, 1}));
  // The active pane must be one that the splits leave.
  Set(TPaneRecord::ActivePane,
      Get(TPaneRecord::ActivePane) | (x > 0 ? 0 : TPaneRecord::kLeft) | (y > 0 ? 0 : TPaneRecord::kTop));
}

TCellPosition TSheetSettings::GetFrozenPanes() const {
  if (!Get(TWindow2Record::Frozen)) return {};
  return {Get(TPaneRecord::Y), Get(TPaneRecord::X)};
}

TSplitOffsets TSheetSettings::GetSplitWindow() const {
  // X and Y hold columns and rows while frozen, so they must not be handed out as offsets.
  if (Get(TWindow2Record::Frozen)) return {};
  return {Get(TPaneRecord::X), Get(TPaneRecord::Y)};
}

void TSheetSettings::SetOutlineGutter(TAxis axis, int level) {
  if (!Find(rec::kGuts))
    Insert(std::min(FirstOf({rec::kDefaultRowHeight}), EndOfPageSetup()),
           {rec::kGuts, TBytes(TGutsRecord::kSize)});
  level = std::min(level, kMaxOutlineLevel);
  const bool rows = axis == TAxis::Rows;
  // Level 2 gives a gutter of 29 + 12 * 2 = 53 and a stored level count of 3. Levels above 7 count
  // as 7, which gives 113 and 8; level 0 stores 0 in both.
  Set(rows ? TGutsRecord::RowGutter : TGutsRecord::ColGutter,
      level > 0 ? kGutterBase + kGutterPerLevel * level : 0);
  Set(rows ? TGutsRecord::RowLevels : TGutsRecord::ColLevels, level > 0 ? level + 1 : 0);
}

void TSheetSettings::SetHeaderFooter(TTextField field, std::u16string_view text) {
  // An existing record is changed where it stands, even to empty text. Without one, empty text
  // adds nothing, as Set then has no effect.
  if (Find(field.id) || text.empty()) return Set(field, text);
  // [MS-XLS] order: WSBOOL and the page breaks, HEADER, FOOTER, HCENTER, VCENTER, margins, PLS, SETUP.
  size_t end = std::min(FirstOf({rec::kHCenter, rec::kVCenter, rec::kLeftMargin, rec::kRightMargin,
                                 rec::kTopMargin, rec::kBottomMargin, rec::kPls, rec::kSetup}),
                        EndOfPageSetup());
  // A new HEADER must also stand before a FOOTER that is already there.
  if (field.id == rec::kHeader) end = std::min(end, FirstOf({rec::kFooter}));
  Insert(AfterLastOf({rec::kGuts, rec::kDefaultRowHeight, rec::kWsBool, rec::kHeader}, end),
         TextRecord(field.id, text));
}

TXlsMargins TSheetSettings::GetMargins() const {
  return {.Left = Get(TMarginRecord::Left),
          .Top = Get(TMarginRecord::Top),
          .Right = Get(TMarginRecord::Right),
          .Bottom = Get(TMarginRecord::Bottom),
          .Header = Get(TSetupRecord::HeaderMargin),
          .Footer = Get(TSetupRecord::FooterMargin)};
}

void TSheetSettings::SetMargins(const TXlsMargins& margins) {
  SetMargin(TMarginRecord::Left, margins.Left);
  SetMargin(TMarginRecord::Right, margins.Right);
  SetMargin(TMarginRecord::Top, margins.Top);
  SetMargin(TMarginRecord::Bottom, margins.Bottom);
  Set(TSetupRecord::HeaderMargin, margins.Header);
  Set(TSetupRecord::FooterMargin, margins.Footer);
}

void TSheetSettings::SetMargin(TDoubleField margin, double inches) {
  if (const TBaseRecord* record = Find(margin.id)) {
    // A margin is a single eight-byte double, so a record of another size is refused before Set
    // writes into it.
    if (record->Bytes().size() != TMarginRecord::kSize) Fail("Error in Margin Record");
  } else {
    const TIds before = {rec::kLeftMargin,   rec::kRightMargin, rec::kTopMargin,
                         rec::kBottomMargin, rec::kVCenter,     rec::kDefaultRowHeight};
    Insert(AfterLastOf(before, EndOfPageSetup()), {margin.id, TBytes(TMarginRecord::kSize)});
  }
  Set(margin, inches);
}

int TSheetSettings::PrinterValue(const TPrinterField& field) const {
  return Get(TSetupRecord::Options) & TSetupRecord::kPrinterNotSet ? field.whenNotSet : Get(field.field);
}

// The value is stored last because SetPrinterSet may fill all the printer fields with their
// defaults. A scale of 80 on a sheet whose printer is not set first becomes 100, then 80.
void TSheetSettings::SetPrinterValue(const TPrinterField& field, int value) {
  CheckIndex(value, field.property, 0, UINT16_MAX);
  SetPrinterSet();
  Set(field.field, value);
}

void TSheetSettings::SetPrintOptions(int options) { SetOptionWord(options & TSetupRecord::kSettableOptions); }

void TSheetSettings::SetPrinterSet() {
  // The other options, such as where notes and errors are printed, stay as they are.
  const int options = Get(TSetupRecord::Options);
  if (!(options & TSetupRecord::kPrinterNotSet)) return;
  SetOptionWord((options & ~TSetupRecord::kPrinterNotSet) | TSetupRecord::kPortrait);
}

void TSheetSettings::SetOptionWord(int options) {
  // While the printer is not set, SETUP's values mean nothing (the empty sheet's copies are 0). Once it is,
  // they count, so they first become what they read as until now.
  if ((Get(TSetupRecord::Options) & TSetupRecord::kPrinterNotSet) &&
      !(options & TSetupRecord::kPrinterNotSet)) {
    for (const TPrinterField& field : TSetupRecord::kPrinterFields) Set(field.field, field.whenNotSet);
  }
  // Has to follow the test above, which compares the stored word with the new one. When the bit
  // goes from set to clear, scale becomes 100 and copies 1 before the new word is stored.
  Set(TSetupRecord::Options, options);
}

TPrinterDriverSettings TSheetSettings::GetPrinterDriverSettings() const {
  const TBaseRecord* record = Find(rec::kPls);
  if (!record) return {};
  TRecordCursor cursor(record->View());
  // Braced initialisers are evaluated left to right, so the two-byte environment is read before
  // the rest is taken as data.
  return {.OperatingEnvironment = cursor.U16(), .Data = cursor.Take(cursor.Remaining())};
}

// Remove takes one record at a time, hence the loop. Empty data ends the work there, with the
// printer options untouched; otherwise the new PLS goes in ahead of SETUP.
void TSheetSettings::SetPrinterDriverSettings(const TPrinterDriverSettings& settings) {
  while (Find(rec::kPls)) Remove(rec::kPls);
  if (settings.Data.empty()) return;
  ByteWriter data;
  data.U16(settings.OperatingEnvironment).Append(settings.Data);
  Insert(std::min(FirstOf({rec::kSetup}), EndOfPageSetup()), {rec::kPls, data.Release()});
  SetPrinterSet();
  SetPrintOptions(Get(TSetupRecord::Options));
}

}  // namespace vantrel
