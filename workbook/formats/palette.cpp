/*
 * Supplies the standard colours and reads or changes single colours inside a PALETTE record. The
 * record is a 16-bit count followed by 32-bit colours; CreatePaletteRecord writes that layout, and
 * ColorOffset finds a colour in it for both the getter and the setter.
 */
#include "workbook/formats/palette.h"

#include <array>

#include "workbook/messages.h"
#include "workbook/types.h"

namespace vantrel {
namespace {

constexpr size_t kColorCount = 0;
constexpr size_t kColors = 2;

// Red is the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::array<uint32_t, kPaletteSize> kDefaultColors = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00,  //
    0x000080, 0x008000, 0x800000, 0x008080, 0x800080, 0x808000, 0xC0C0C0, 0x808080,  //
    0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC, 0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC,  //
    0x800000, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x800080, 0x000080, 0x808000, 0xFF0000,  //
    0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x99FFFF, 0xFFCC99, 0xCC99FF, 0xFF99CC, 0x99CCFF,  //
    0xFF6633, 0xCCCC33, 0x00CC99, 0x00CCFF, 0x0099FF, 0x0066FF, 0x996666, 0x969696,  //
    0x663300, 0x669933, 0x003300, 0x003333, 0x003399, 0x663399, 0x993333, 0x333333};

size_t ColorOffset(const TBaseRecord& palette, int index) {
  // The limit is the record's own count, which may differ from kPaletteSize. A count of 0 makes
  // the upper limit -1, so no index is in range.
  CheckIndex(index, "Palette Color Index", 0, palette.Bytes().U16(kColorCount) - 1);
  // Index 3 lies at 2 + 3 * 4 = 14.
  return kColors + index * sizeof(uint32_t);
}

}  // namespace

uint32_t DefaultColor(int index) {
  CheckIndex(index, "Palette index", 0, kPaletteSize - 1);
  return kDefaultColors[index];
}

TBaseRecord CreatePaletteRecord() {
  ByteWriter data;
  data.U16(kPaletteSize);
  for (const uint32_t color : kDefaultColors) data.U32(color);
  return {rec::kPalette, data.Release()};
}

uint32_t GetPaletteColor(const TBaseRecord& palette, int index) {
  return palette.Bytes().U32(ColorOffset(palette, index));
}

void SetPaletteColor(TBaseRecord& palette, int index, uint32_t color) {
  palette.Bytes().SetU32(ColorOffset(palette, index), color);
}

}  // namespace vantrel
