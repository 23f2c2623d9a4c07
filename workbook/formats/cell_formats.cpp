/*
 * Translates between packed XF records and TCellFormat, in which the font and number format are
 * spelled out. Reading takes an XF's bytes, cuts out the bit fields and resolves the font and
 * number format indexes through FFonts and FNumberFormats. Writing runs the other way in
 * XFFromFormat, which may add a font or number format before the XF's bytes are complete. XFs are
 * then shared by comparing those bytes. An index has meaning only within its own TCellFormats, so
 * importing goes through the spelled-out format.
 */
#include "workbook/formats/cell_formats.h"

#include <algorithm>

#include "workbook/formats/palette.h"

namespace vantrel {
namespace {

// Bits of an XF record, counted from the start of the 32-bit word at `at`.
struct TField {
  // The whole 32-bit word is read and written, so `at` may be at most 16 in a 20-byte XF. That is
  // why the fill colours, which lie in the last two bytes, are given as bits 16 and up of the word
  // at 16.
  size_t at;
  int firstBit;
  int bits;

  // Holds for fewer than 32 bits, as the shift needs; 7 bits give 0x7F.
  uint32_t Mask() const { return (1u << bits) - 1; }

  template <class T = int>
  T Get(ByteView xf) const {
    return static_cast<T>(xf.U32(at) >> firstBit & Mask());
  }

  // Leaves the neighbouring bits of the word as they were. The value is masked too, so one that is
  // too large loses its high bits instead of spilling into the next field.
  void Set(MutableByteView xf, auto value) const {
    xf.SetU32(at, (xf.U32(at) & ~(Mask() << firstBit)) | (static_cast<uint32_t>(value) & Mask()) << firstBit);
  }
};

constexpr TField kFontIndex{0, 0, 16};
constexpr TField kFormatIndex{2, 0, 16};
constexpr TField kLocked{4, 0, 1};
constexpr TField kHidden{4, 1, 1};
constexpr TField kParent{4, 4, 12};
constexpr TField kHAlignment{6, 0, 3};
constexpr TField kWrapText{6, 3, 1};
constexpr TField kVAlignment{6, 4, 3};
constexpr TField kRotation{6, 8, 8};
constexpr TField kIndent{8, 0, 4};
constexpr TField kShrinkToFit{8, 4, 1};
constexpr TField kAttributesUsed{8, 10, 6};
constexpr TField kDiagonalLines{12, 14, 2};
constexpr TField kFillPattern{14, 26, 6};
constexpr TField kFillFgColor{16, 16, 7};
constexpr TField kFillBgColor{16, 23, 7};

constexpr uint32_t kColorIndexMask = 0x7F;
constexpr uint32_t kFirstColorIndex = 8;
constexpr uint32_t kAutomaticColorIndex = 64;

struct TBorderFields {
  TCellBorder TCellBorders::*border;
  TField style;
  TField color;
  bool isSide;  ///< a side's colour is written as a palette entry or automatic, the diagonal's as given
};

constexpr TBorderFields kBorders[] = {
    {&TCellBorders::Left, {10, 0, 4}, {12, 0, 7}, true},
    {&TCellBorders::Right, {10, 4, 4}, {12, 7, 7}, true},
    {&TCellBorders::Top, {10, 8, 4}, {14, 0, 7}, true},
    {&TCellBorders::Bottom, {10, 12, 4}, {14, 7, 7}, true},
    {&TCellBorders::Diagonal, {14, 21, 4}, {14, 14, 7}, false},
};

// Inverse of subtracting the bias, kept to the seven bits of a colour field: palette index 1 gives
// 8, and -7 gives 0.
uint32_t ColorIndex(int paletteIndex) {
  return (static_cast<uint32_t>(paletteIndex) + kColorIndexBias) & kColorIndexMask;
}

TCellBorders BordersOf(ByteView xf) {
  TCellBorders borders;
  for (const auto& [border, style, color, isSide] : kBorders) {
    // A colour index below the palette's first reads as its first entry.
    borders.*border = {style.Get<TBorderStyle>(xf), std::max(color.Get(xf) - kColorIndexBias, 1)};
  }
  return borders;
}

void SetBorders(MutableByteView xf, const TCellBorders& borders) {
  for (const auto& [border, style, color, isSide] : kBorders) {
    const uint32_t index = ColorIndex((borders.*border).Color);
    style.Set(xf, (borders.*border).Style);
    // For a side, palette index 0 gives 7 and is raised to 8, while 60 gives 67 and is lowered to
    // 64, the automatic colour.
    color.Set(xf, isSide ? std::clamp(index, kFirstColorIndex, kAutomaticColorIndex) : index);
  }
}

}  // namespace

void TCellFormats::Load(const TRecordView& record) {
  if (record.id == rec::kFont) return FFonts.Load(record);
  if (record.id == rec::kFormat) return FNumberFormats.Load(record);
  // Any id other than the two above is taken as an XF. The length is required here because the
  // fields are later read at fixed offsets up to byte 19.
  record.Require(kXFSize);
  FXFs.Append(TBaseRecord(record));
}

const TBaseRecordList& TCellFormats::Records(uint16_t id) const {
  return id == rec::kFont ? FFonts.Records() : id == rec::kFormat ? FNumberFormats.Records() : FXFs.Records();
}

TCellFormat TCellFormats::GetFormat(int xf) const {
  // XFAt falls back to XF 0, so there must be at least one XF before it is called.
  if (GetFormatCount() == 0) return {};
  const ByteView data = XFAt(xf);
  // Fill colours are not raised to 1 as border colours are: a stored 0 reads as -7, and
  // XFFromFormat turns it back into 0. Parent keeps its place in the word, so a field of 0xFFF
  // reads as 0xFFF0.
  return {.Font = FFonts.FontOfXF(kFontIndex.Get(data)),
          .Borders = BordersOf(data),
          .DiagonalLines = kDiagonalLines.Get<uint8_t>(data),
          .Format = FNumberFormats.FormatText(kFormatIndex.Get(data)),
          .FillPattern = static_cast<uint8_t>(kFillPattern.Get(data) + kNoFill),
          .FillFgColor = kFillFgColor.Get(data) - kColorIndexBias,
          .FillBgColor = kFillBgColor.Get(data) - kColorIndexBias,
          .HAlignment = kHAlignment.Get<THAlignment>(data),
          .VAlignment = kVAlignment.Get<TVAlignment>(data),
          .Locked = kLocked.Get<bool>(data),
          .Hidden = kHidden.Get<bool>(data),
          .Parent = kParent.Get(data) << kParent.firstBit,
          .WrapText = kWrapText.Get<bool>(data),
          .ShrinkToFit = kShrinkToFit.Get<bool>(data),
          .Rotation = kRotation.Get<uint8_t>(data),
          .Indent = kIndent.Get<uint8_t>(data)};
}

TCellFormats::TXFData TCellFormats::XFFromFormat(const TCellFormat& format) {
  // Starting from zeros makes equal formats give equal bytes, which the search in FXFs relies on.
  // Bits that no line below sets, those of kParent among them, stay zero.
  TXFData data{};
  kFontIndex.Set(data, FFonts.FindOrAddFont(format.Font));
  kFormatIndex.Set(data, FNumberFormats.FindOrAddFormat(format.Format));
  kLocked.Set(data, format.Locked);
  kHidden.Set(data, format.Hidden);
  kHAlignment.Set(data, format.HAlignment);
  kWrapText.Set(data, format.WrapText);
  kVAlignment.Set(data, format.VAlignment);
  kRotation.Set(data, format.Rotation);
  kIndent.Set(data, format.Indent);
  kShrinkToFit.Set(data, format.ShrinkToFit);
  // The mask as the value sets all six bits.
  kAttributesUsed.Set(data, kAttributesUsed.Mask());
  SetBorders(data, format.Borders);
  kDiagonalLines.Set(data, format.DiagonalLines);
  // Without the maximum, a pattern below kNoFill would become negative and be masked into a high
  // one, -1 into 63.
  kFillPattern.Set(data, std::max(format.FillPattern, kNoFill) - kNoFill);
  kFillFgColor.Set(data, ColorIndex(format.FillFgColor));
  kFillBgColor.Set(data, ColorIndex(format.FillBgColor));
  return data;
}

// Changes the look of whatever refers to this XF. An index outside the list changes XF 0, and with
// no XFs at all Replace fails.
void TCellFormats::SetFormat(int xf, const TCellFormat& format) {
  FXFs.Replace(FXFs.Has(xf) ? xf : 0, XFFromFormat(format));
}

// The font and number format are settled first, since their indexes are part of the bytes
// compared.
int TCellFormats::AddFormat(const TCellFormat& format) { return FXFs.FindOrAdd(XFFromFormat(format)); }

int TCellFormats::ImportFormat(const TCellFormats& source, int xf) {
  if (source.GetFormatCount() == 0) return 0;
  const TCellFormat format = source.GetFormat(xf);
  const ByteView foreign = source.XFAt(xf);
  // Equal bytes hold equal indexes, which may stand for another font or number format here.
  if (const int same = FXFs.Find(foreign); same >= 0 && GetFormat(same) == format) return same;
  // Rebuilds the XF with this workbook's indexes, adding its font and number format here if they
  // are not found.
  TXFData data = XFFromFormat(format);
  // A built-in format without a text, such as a Chinese date, is known by its index alone.
  const int formatIndex = kFormatIndex.Get(foreign);
  // An empty text would otherwise normally be stored as index 0, the general format. Index 30, for
  // example, has no built-in text, so it is kept as it is, unless a FORMAT record here gives it
  // one.
  if (format.Format.empty() && formatIndex < kFirstCustomFormat &&
      FNumberFormats.FormatText(formatIndex).empty())
    kFormatIndex.Set(data, formatIndex);
  return FXFs.FindOrAdd(data);
}

BooleanArray TCellFormats::UsedColors() const {
  // One entry more than the palette has, so that palette indexes, which start at 1, can be used
  // directly. Colours outside the palette, such as the automatic one, are skipped by `mark`.
  BooleanArray used(kPaletteSize + 1);
  const auto mark = [&](int color) {
    if (color >= 0 && color <= kPaletteSize) used[color] = true;
  };
  for (int xf = 0; xf < GetFormatCount(); ++xf) {
    const TCellFormat format = GetFormat(xf);
    for (const TBorderFields& fields : kBorders) {
      const TCellBorder& border = format.Borders.*fields.border;
      // A border without a style still reads as having a colour of at least 1, which would mark
      // entry 1 for plain cells.
      if (border.Style != TBorderStyle::None) mark(border.Color);
    }
    // A solid fill shows only its foreground colour; the patterns above it show both.
    if (format.FillPattern > kNoFill) mark(format.FillFgColor);
    if (format.FillPattern > kSolidFill) mark(format.FillBgColor);
    mark(format.Font.ColorIndex);
  }
  return used;
}

}  // namespace vantrel
