// The widths, formats and outline levels of a sheet's columns: its COLINFO records.
#pragma once

#include <optional>
#include <vector>

#include "workbook/records/edit_plan.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

/// The format of a cell whose row and column have none.
inline constexpr uint16_t kDefaultXF = 15;

struct TColInfo {
  uint16_t Width = 0;  ///< in 1/256 of a character
  uint16_t XF = kDefaultXF;
  uint16_t Options = 0;

  bool Hidden() const;
  void SetHidden(bool hidden);
  int OutlineLevel() const;
  void SetOutlineLevel(int level);

  bool operator==(const TColInfo&) const = default;
};

/// A sheet's COLINFO records, held column by column and merged again when saving.
class TColInfoList {
 public:
  void AddRecord(const TRecordView& record);
  void SaveToStream(TRecordWriter& out) const;
  void SaveRangeToStream(TRecordWriter& out, TSpan cols) const;

  /// Null for a column without information, and outside the sheet.
  const TColInfo* Find(int col) const;
  /// A column without information first gets the given width.
  TColInfo& Ensure(int col, uint16_t defaultWidth);
  int MaxOutlineLevel() const;

  void ApplyEdit(const TEdit& edit);

 private:
  std::vector<std::optional<TColInfo>> FColumns;
};

}  // namespace vantrel
