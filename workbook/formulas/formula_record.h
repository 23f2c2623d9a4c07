// The formula of a cell. It does not know its cell: the cell store passes the position where it is
// needed, which is mostly for the message kBadCellFormula.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/variant.h"
#include "workbook/formulas/formula_blocks.h"
#include "workbook/records/record_reader.h"

namespace vantrel {

class TFormulaRecord {
 public:
  /// The formula of a cell of the same sheet; null when it has none.
  using TLookup = std::function<const TFormulaRecord*(TCellPos)>;

  /// A number, a date or a Boolean is kept as the cached result.
  explicit TFormulaRecord(TParsedFormula formula, const TVariant& result = {});

  /// Writes the FORMULA record, its ARRAY or TABLE, and the STRING of a text result.
  void SaveToStream(TRecordWriter& out, TCellPos cell, int xf, bool clearCachedResults) const;

  /// Empty, a number, a Boolean, a text or the text of an error. The engine never computes it.
  const TVariant& CachedValue() const { return FCachedValue; }
  void ClearFormulaResult();

  /// From its "=" on; in braces for a cell of an array formula or a data table, as Excel shows those.
  std::u16string Text(const TFormulaContext& workbook, int sheet, TCellPos cell,
                      const TLookup& formulaAt) const;

  void ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change, TCellPos cell);
  /// Makes this the formula of a copy, `offset` lines further along the axis, without a cached result.
  /// `copied` are the lines copied with it: a cell of a block whose first cell is not among them fails, as
  /// its copy would point at no block.
  void AdjustForCopy(TAxis axis, int offset, TCellPos cell, TSpan copied);
  /// See RepointFormulaSheets. Drops the cached result.
  void RepointSheets(const TSheetChange& change);
  /// For a cell of an array formula or of a data table, the block's first cell, at which it points.
  std::optional<TCellPos> BlockStart() const { return Anchor(); }
  /// For the first cell of an array formula or of a data table, the cells of the block.
  std::optional<TArea> OwnBlock() const;
  bool OwnsTable() const { return FAttachedTable != nullptr; }

 private:
  friend class TFormulaLoader;
  using TResult = std::array<uint8_t, 8>;

  explicit TFormulaRecord(const TRecordView& record);
  /// The cell that holds the formula in its stead: a shared formula, an array formula or a table.
  std::optional<TCellPos> Anchor() const;

  TParsedFormula FFormula;
  TVariant FCachedValue;
  TResult FResult{};  // as the record holds it
  uint16_t FOptions;
  uint32_t FReserved = 0;
  std::shared_ptr<const TArrayRecord> FAttachedArray;  // few formulas have them; copied before a change
  std::shared_ptr<const TTableRecord> FAttachedTable;
};

/// Reads the formulas of one sheet.
class TFormulaLoader {
 public:
  /// Reads a FORMULA record, and from `reader` the SHRFMLA, ARRAY, TABLE and STRING records behind it.
  /// Anywhere else, those four are errors.
  TFormulaRecord Load(const TRecordView& record, TRecordReader& reader);

  bool HasSharedFormulas() const { return !FSharedFormulas.empty(); }
  /// For each formula, once all are loaded: one that points at a shared formula gets its own tokens.
  void ExpandSharedFormula(TFormulaRecord& formula, TCellPos cell) const;

 private:
  std::map<TCellPos, TParsedFormula> FSharedFormulas;
};

}  // namespace vantrel
