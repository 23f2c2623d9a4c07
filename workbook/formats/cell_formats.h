// workbook/formats holds what cells refer to by index: XF records, and the fonts, number formats and colours
// that those refer to in turn. STYLE records need no reading, and are kept like any other.
#pragma once

#include <array>

#include "workbook/formats/fonts.h"
#include "workbook/formats/number_formats.h"
#include "workbook/formats/record_table.h"
#include "workbook/types.h"

namespace vantrel {

/// The XF, FONT and FORMAT records of a workbook. An XF index outside the list means XF 0.
class TCellFormats {
 public:
  /// Appends an XF, FONT or FORMAT record to its list.
  void Load(const TRecordView& record);
  /// The list of rec::kXF, rec::kFont or rec::kFormat, for saving.
  const TBaseRecordList& Records(uint16_t id) const;

  int GetFormatCount() const { return FXFs.Count(); }
  TCellFormat GetFormat(int xf) const;
  void SetFormat(int xf, const TCellFormat& format);
  /// The first XF with the bytes that `format` gives, or a new one.
  int AddFormat(const TCellFormat& format);
  /// An XF that looks here as `xf` does in another workbook.
  int ImportFormat(const TCellFormats& source, int xf);

  /// By palette index, with entry 0 unused: whether an XF or its font shows the colour.
  BooleanArray UsedColors() const;

  TFontRecordList& Fonts() { return FFonts; }
  const TFontRecordList& Fonts() const { return FFonts; }

 private:
  static constexpr size_t kXFSize = 20;
  using TXFData = std::array<uint8_t, kXFSize>;

  ByteView XFAt(int xf) const { return FXFs.Records()[FXFs.Has(xf) ? xf : 0].Bytes(); }
  TXFData XFFromFormat(const TCellFormat& format);

  TRecordTable FXFs{rec::kXF, kXFSize};
  TFontRecordList FFonts;
  TFormatRecordList FNumberFormats;
};

}  // namespace vantrel
