// The colour palette: the standard colours, and those that a PALETTE record sets.
#pragma once

#include "workbook/records/record.h"

namespace vantrel {

/// A colour index in a record is the palette index of the interface plus this.
inline constexpr int kColorIndexBias = 7;

/// The standard colour of an entry. Entries count from 0 here, and colours are 0x00BBGGRR.
uint32_t DefaultColor(int index);

/// A PALETTE record of the standard colours.
TBaseRecord CreatePaletteRecord();
uint32_t GetPaletteColor(const TBaseRecord& palette, int index);
void SetPaletteColor(TBaseRecord& palette, int index, uint32_t color);

}  // namespace vantrel
