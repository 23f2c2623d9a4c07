// A cell as the grid holds it, one kind of content for each kind of cell record, and how cells are written.
#pragma once

#include <span>
#include <variant>

#include "platform/core/box.h"
#include "workbook/formulas/formula_record.h"
#include "workbook/strings/shared_strings.h"

namespace vantrel {

struct TBlankRecord {};

struct TRKRecord {
  uint32_t rk;
};

struct TNumberRecord {
  double number;
};

struct TBoolErrRecord {
  uint8_t value;
  uint8_t isError;
};

struct TLabelSSTRecord {
  TStringId string;
};

/// A cell that holds its own text (LABEL or RSTRING). It is kept as read, and never made.
struct TLabelRecord {
  TBaseRecord record;
};

/// A cell but for its row, which is its place in the sheet.
struct TCellRecord {
  using TContent = std::variant<TBlankRecord, TRKRecord, TNumberRecord, TBoolErrRecord, TLabelSSTRecord,
                                Box<TLabelRecord>, Box<TFormulaRecord>>;

  [[no_unique_address]] TContent content;
  uint8_t column = 0;
  uint16_t xf = 0;

  template <class Kind>
  bool Is() const {
    return std::holds_alternative<Kind>(content);
  }
  /// Null unless the cell is a formula.
  TFormulaRecord* Formula() {
    return Is<Box<TFormulaRecord>>() ? &*std::get<Box<TFormulaRecord>>(content) : nullptr;
  }
  const TFormulaRecord* Formula() const {
    return Is<Box<TFormulaRecord>>() ? &*std::get<Box<TFormulaRecord>>(content) : nullptr;
  }

  TVariant GetValue(const TSST& strings) const;
};

/// The record that holds a value: blank for an empty text, and for what no cell can hold.
TCellRecord::TContent ContentFor(const TVariant& value, std::span<const TRTFRun> runs, TSST& strings);

/// Writes cells of one row, packing neighbouring blanks and RK numbers into MULBLANK and MULRK records.
void SaveCellRecords(TRecordWriter& out, int row, std::span<const TCellRecord> cells, const TSST& strings,
                     bool clearCachedResults);

}  // namespace vantrel
