// The workbook's formats, fonts and colours.
#include "workbook/file/xls_file.h"

namespace vantrel {
namespace {

/// Only the low seven bits of a colour index count. The entry counts from 0.
int PaletteEntry(int index) {
  constexpr int kIndexMask = 0x7F, kEntries = 56;
  const int entry = index & kIndexMask;
  if (entry < 1 || entry > kEntries) Fail(msg::kIndexOutOfRange, index, "Palette Color Index", 1, kEntries);
  return entry - 1;
}

}  // namespace

int TXLSFile::GetFormatCount() const { return Globals().Formats.GetFormatCount(); }

TCellFormat TXLSFile::GetFormat(int xf) const { return Globals().Formats.GetFormat(xf); }

void TXLSFile::SetFormat(int xf, const TCellFormat& format) { Globals().Formats.SetFormat(xf, format); }

int TXLSFile::AddFormat(const TCellFormat& format) { return Globals().Formats.AddFormat(format); }

int TXLSFile::GetFontCount() const { return Globals().Formats.Fonts().GetFontCount(); }

TCellFont TXLSFile::GetFont(int index) const { return Globals().Formats.Fonts().GetFont(index); }

void TXLSFile::SetFont(int index, const TCellFont& font) { Globals().Formats.Fonts().SetFont(index, font); }

int TXLSFile::AddFont(const TCellFont& font) { return Globals().Formats.Fonts().FindOrAddFont(font); }

uint32_t TXLSFile::GetColorPalette(int index) const { return Globals().PaletteColor(PaletteEntry(index)); }

void TXLSFile::SetColorPalette(int index, uint32_t color) {
  Globals().SetPaletteColor(PaletteEntry(index), color);
}

BooleanArray TXLSFile::GetUsedPaletteColors() const { return Globals().Formats.UsedColors(); }

}  // namespace vantrel
