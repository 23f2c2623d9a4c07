// The workbook's fonts: its FONT records.
#pragma once

#include "workbook/formats/record_table.h"
#include "workbook/types.h"

namespace vantrel {

/// The FONT records. Their indexes run 0, 1, 2, 3, 5, 6...: no font has index 4.
class TFontRecordList {
 public:
  /// Fails for a record that cannot be read as a font, so that its file is refused on opening.
  void Load(const TRecordView& record);
  const TBaseRecordList& Records() const { return FTable.Records(); }

  /// Counts the missing index too.
  int GetFontCount() const { return FTable.Count() + 1; }
  /// Index 4, and an index outside the list, read font 0.
  TCellFont GetFont(int index) const;
  /// Index 4 is ignored; an index outside the list replaces font 0.
  void SetFont(int index, const TCellFont& font);
  int FindOrAddFont(const TCellFont& font);

  /// The font that an XF record means by `index`, where 4 is read as 3.
  TCellFont FontOfXF(int index) const;

 private:
  int Position(int index) const;

  TRecordTable FTable{rec::kFont};
};

}  // namespace vantrel
