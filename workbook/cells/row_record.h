// The height, format, visibility and outline level of a row: its ROW record.
#pragma once

#include "workbook/cells/col_info.h"

namespace vantrel {

/// A ROW record but for its row number, which is its place in the sheet.
class TRowRecord {
 public:
  TRowRecord() = default;
  explicit TRowRecord(const TRecordView& record);
  /// The columns in use are cut to `cols`.
  void SaveRangeToStream(TRecordWriter& out, int row, TSpan cols) const;

  /// The column after the last one in use.
  int EndCol() const { return FEndCol; }
  void SetCols(int first, int end) { FFirstCol = first, FEndCol = end; }
  void IncludeCol(int col) { SetCols(std::min<int>(FFirstCol, col), std::max<int>(FEndCol, col + 1)); }

  /// In twentieths of a point.
  int Height() const { return FHeight; }
  bool HasDefaultHeight() const { return FHeight == kDefaultHeight; }
  void SetHeight(int height) { FHeight = height; }
  bool IsAutoHeight() const { return !(FOptions & kCustomHeight); }
  void SetCustomHeight() { FOptions |= kCustomHeight; }
  void ClearCustomHeight() { FOptions &= ~kCustomHeight; }

  bool Hidden() const { return FOptions & kHidden; }
  void SetHidden(bool hidden) { FOptions = (FOptions & ~kHidden) | (hidden ? kHidden : 0); }
  int OutlineLevel() const { return FOptions & kLevelMask; }
  void SetOutlineLevel(int level) { FOptions = (FOptions & ~kLevelMask) | (level & kLevelMask); }

  bool HasFormat() const { return FOptions & kFormatted; }
  int XF() const { return HasFormat() ? FFormat & kXFMask : kDefaultXF; }
  void SetXF(int xf) { FOptions |= kFormatted | kAlwaysSet, FFormat = xf; }

  bool IsModified() const { return FOptions != kAlwaysSet; }
  uint16_t Options() const { return FOptions; }

 private:
  static constexpr uint16_t kDefaultHeight = 255;
  static constexpr uint16_t kLevelMask = 0x0007;
  static constexpr uint16_t kHidden = 0x0020;
  static constexpr uint16_t kCustomHeight = 0x0040;
  static constexpr uint16_t kFormatted = 0x0080;
  static constexpr uint16_t kAlwaysSet = 0x0100;
  static constexpr uint16_t kXFMask = 0x0FFF;

  uint16_t FFirstCol = 0;
  uint16_t FEndCol = 0;
  uint16_t FHeight = kDefaultHeight;
  uint16_t FReserved = 0;
  uint16_t FOptions = kAlwaysSet;
  uint16_t FFormat = kDefaultXF;
};

}  // namespace vantrel
