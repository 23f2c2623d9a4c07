/*
 * Reads, shows, moves and writes the formula of a cell, and holds its cached result twice: as the
 * eight bytes of the record and as a value. TFormulaLoader collects shared formulas by their first
 * cell and later gives the cells that point there their own tokens. A cell of an array formula or
 * data table keeps a lone token that points at the block's first cell, whose formula carries the
 * attached record, so its text is found through a lookup. Copies of a formula share such attached
 * records until one of them changes.
 */
#include "workbook/formulas/formula_record.h"

#include <algorithm>
#include <utility>

#include "workbook/formulas/cell_errors.h"
#include "workbook/formulas/formula_text.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// FORMULA
constexpr size_t kRow = 0;
constexpr size_t kCol = 2;
constexpr size_t kXF = 4;
constexpr size_t kResult = 6;
constexpr size_t kOptions = 14;
constexpr size_t kReserved = 16;
constexpr size_t kFormula = 20;

constexpr uint16_t kCalculateOnLoad = 0x02;
constexpr uint16_t kShared = 0x08;

constexpr size_t kSharedFormula = 8;  // in SHRFMLA

// A result is a number, unless it ends with the mark.
enum TResultKind : uint8_t { kText, kBoolean, kError };
constexpr size_t kResultKind = 0;
constexpr size_t kResultValue = 2;
constexpr size_t kResultMark = 6;
constexpr uint16_t kNoNumber = 0xFFFF;

// The kind is byte 0, the value byte 2, and the mark the last two: true is 1, 0, 1, 0, 0, 0, 0xFF,
// 0xFF. Read as a double, these bytes are a NaN, so no finite number carries the mark.
constexpr std::array<uint8_t, 8> SpecialResult(TResultKind kind, uint8_t value) {
  return {kind, 0, value, 0, 0, 0, 0xFF, 0xFF};
}
// Being of the error kind, it fails HasTextResult, so no STRING record follows it.
constexpr auto kClearedResult = SpecialResult(kError, 0);

bool HasTextResult(ByteView result) {
  return result.U16(kResultMark) == kNoNumber && result.U8(kResultKind) == kText;
}

TVariant ValueOfResult(ByteView result) {
  if (result.U16(kResultMark) != kNoNumber) return result.F64(0);
  const uint8_t kind = result.U8(kResultKind);
  // The text itself is in the STRING record, from which Load replaces this empty one.
  if (kind == kText) return u"";
  if (kind == kBoolean) return result.U8(kResultValue) == 1;
  const std::optional<std::u16string_view> error = ErrorText(result.U8(kResultValue));
  // An unknown kind or error code gives an empty value rather than a failure.
  return kind == kError && error ? TVariant(*error) : TVariant();
}

// Each CONTINUE gives the width of its characters afresh, and no surrogate pair is cut in two.
void SaveTextResult(TRecordWriter& out, std::u16string_view text) {
  // The 3 bytes are the length of the text and the flag for the width of its characters.
  constexpr size_t kCharsPerRecord = (kMaxRecordDataSize - 3) / sizeof(char16_t);
  ByteWriter data;
  // The length of the whole text is written once, ahead of the first piece; the CONTINUE records
  // do not repeat it.
  data.U16(text.size());
  uint16_t id = rec::kString;
  // The loop runs at least once, so an empty text still gets its STRING record.
  do {
    size_t count = std::min(text.size(), kCharsPerRecord);
    if (count < text.size() && IsHighSurrogate(text[count - 1])) --count;
    TExcelString::CreateFromText(text.substr(0, count)).SaveToStream(data);
    out.Write(std::exchange(id, rec::kContinue), std::exchange(data, {}).Release());
    text.remove_prefix(count);
  } while (!text.empty());
}

// Token errors arise where the cell is not known; this turns them into a message that counts rows
// and columns from 1, so row 0, column 0 is reported as 1, 1.
template <class Action>
auto InCell(TCellPos cell, Action action) {
  try {
    return action();
  } catch (const ETokenException& error) {
    Fail(msg::kBadCellFormula, cell.row + 1, cell.col + 1, error.Token);
  }
}

// The change is made on a copy, because other copies of the formula may share the record. If it
// throws, the old record stays attached.
template <class Record, class Change>
void ChangeAttached(std::shared_ptr<const Record>& attached, Change change) {
  if (!attached) return;
  auto copy = std::make_shared<Record>(*attached);
  change(*copy);
  attached = std::move(copy);
}

}  // namespace

// Any other result, a text included, leaves the eight bytes at zero, which is the number 0, and
// the cached value empty.
TFormulaRecord::TFormulaRecord(TParsedFormula formula, const TVariant& result)
    : FFormula(std::move(formula)), FOptions(kCalculateOnLoad) {
  if (const bool* truth = result.If<bool>()) {
    FResult = SpecialResult(kBoolean, *truth);
    FCachedValue = *truth;
  } else if (result.IsNumber()) {  // a date comes as its serial number (ExcelDateCell)
    FResult = std::bit_cast<TResult>(result.AsFloat());
    FCachedValue = result.AsFloat();
  }
}

TFormulaRecord::TFormulaRecord(const TRecordView& record) {
  // The formula starts with the two-byte size of its tokens, so a record that ends before that is
  // too short.
  const ByteView data = record.Require(kFormula + sizeof(uint16_t));
  FFormula = record.continues.empty() ? TParsedFormula::Read(data.From(kFormula))
                                      : TParsedFormula::Read(ByteView(record.Joined()).From(kFormula));
  FResult = std::bit_cast<TResult>(data.U64(kResult));
  FCachedValue = ValueOfResult(FResult);
  FOptions = data.U16(kOptions) | kCalculateOnLoad;
  FReserved = data.U32(kReserved);
}

void TFormulaRecord::SaveToStream(TRecordWriter& out, TCellPos cell, int xf, bool clearCachedResults) const {
  const auto append = [&](ByteWriter& data) {
    const MutableByteView header = data.Extend(kFormula);
    header.SetU16(kRow, cell.row);
    header.SetU16(kCol, cell.col);
    header.SetU16(kXF, xf);
    header.SetBytes(kResult, clearCachedResults ? kClearedResult : FResult);
    header.SetU16(kOptions, FOptions);
    header.SetU32(kReserved, clearCachedResults ? 0 : FReserved);
    FFormula.Write(data);
  };
  // A formula that fits is written straight into a record of a size announced beforehand, so
  // WrittenSize has to agree with what Write appends. A longer one is built in a buffer first.
  if (const size_t size = kFormula + FFormula.WrittenSize(); size <= kMaxRecordDataSize) {
    append(out.Header(rec::kFormula, size));
  } else {
    ByteWriter data;
    append(data);
    out.Write(rec::kFormula, data.Release());
  }
  // Load looks for these records in this same order, with the STRING last.
  if (FAttachedArray) FAttachedArray->SaveToStream(out);
  if (FAttachedTable) FAttachedTable->SaveToStream(out);
  if (!clearCachedResults && HasTextResult(FResult)) SaveTextResult(out, FCachedValue.AsWideText());
}

void TFormulaRecord::ClearFormulaResult() {
  FResult = kClearedResult;
  FCachedValue = {};
  FReserved = 0;
}

std::optional<TCellPos> TFormulaRecord::Anchor() const {
  const ByteView tokens = FFormula.tokens;
  // The token must be the whole formula. The test for emptiness comes first, as the others read
  // the first token.
  if (tokens.empty() || !IsAnchor(PtgOf(tokens[0])) || tokens.size() != TokenSize(tokens))
    return std::nullopt;
  return AnchorOf(tokens);
}

std::optional<TArea> TFormulaRecord::OwnBlock() const {
  if (FAttachedArray) return FAttachedArray->Block();
  if (FAttachedTable) return FAttachedTable->Block();
  return std::nullopt;
}

std::u16string TFormulaRecord::Text(const TFormulaContext& workbook, int sheet, TCellPos cell,
                                    const TLookup& formulaAt) const {
  const std::optional<TCellPos> anchor = Anchor();
  if (!anchor) return InCell(cell, [&] { return RenderFormula(FFormula, workbook, sheet); });

  // The anchor comes from the tokens as they were read, so it is checked before it is used for the
  // lookup.
  CheckCell(anchor->row, anchor->col);
  const TFormulaRecord* first = formulaAt(*anchor);
  if (!first) Fail(msg::kSharedFormulaNotFound);
  if (first->FAttachedTable) return u"{" + first->FAttachedTable->Text() + u"}";
  // The first cell exists but has no block, so the token of this cell points at nothing that can
  // be shown.
  if (!first->FAttachedArray) Fail(msg::kBadCellFormula, cell.row + 1, cell.col + 1, TokenId(TPtg::Exp));
  return InCell(cell, [&] { return u"{" + first->FAttachedArray->Text(workbook, sheet) + u"}"; });
}

// Unlike AdjustForCopy and RepointSheets, this keeps the cached result.
void TFormulaRecord::ApplyEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change,
                                TCellPos cell) {
  InCell(cell, [&] {
    ShiftFormulaTokens(FFormula.TokensToMove(), plan, steps, change);
    const auto follow = [&](auto& block) { block.ApplyEdits(plan, steps, change); };
    ChangeAttached(FAttachedArray, follow);
    ChangeAttached(FAttachedTable, follow);
  });
}

void TFormulaRecord::AdjustForCopy(TAxis axis, int offset, TCellPos cell, TSpan copied) {
  ClearFormulaResult();
  InCell(cell, [&] {
    const std::optional<TCellPos> start = Anchor();
    // With rows 5 to 6 copied, a cell whose block starts in row 3 fails here, before its tokens
    // are changed. InCell turns the exception into the message for the cell.
    if (start && !copied.Contains(axis == TAxis::Rows ? start->row : start->col))
      throw ETokenException(FFormula.tokens[0]);
    OffsetFormulaTokens(FFormula.TokensToMove(), axis, offset, TCopyRule::OnlyRelative);
    const auto move = [&](auto& block) { block.AdjustForCopy(axis, offset); };
    ChangeAttached(FAttachedArray, move);
    ChangeAttached(FAttachedTable, move);
  });
}

void TFormulaRecord::RepointSheets(const TSheetChange& change) {
  ClearFormulaResult();
  RepointFormulaSheets(FFormula.tokens, change);
  // A table holds no tokens, and thus no sheets or names to repoint.
  ChangeAttached(FAttachedArray, [&](TArrayRecord& array) { array.RepointSheets(change); });
}

TFormulaRecord TFormulaLoader::Load(const TRecordView& record, TRecordReader& reader) {
  TFormulaRecord formula(record);
  if (const auto shared = reader.LoadIf(rec::kShrFmla)) {
    // The key is the cell of the FORMULA record just ahead of the SHRFMLA, at which the tokens of
    // the other cells point.
    const TCellPos cell{record.data.U16(kRow), record.data.U16(kCol)};
    FSharedFormulas[cell] = TParsedFormula::Read(shared->Require(kSharedFormula).From(kSharedFormula));
  }
  if (const auto array = reader.LoadIf(rec::kArray))
    formula.FAttachedArray = std::make_shared<TArrayRecord>(*array);
  if (const auto table = reader.LoadIf(rec::kTable))
    formula.FAttachedTable = std::make_shared<TTableRecord>(*table);
  if (const auto text = reader.LoadIf(rec::kString)) {
    TRecordCursor cursor(*text);
    // Only the value is replaced; the raw result still says that it is a text, which is what makes
    // SaveToStream write the STRING again.
    formula.FCachedValue = TExcelString::CreateFromRecordEnd(TStrLenLength::Word, cursor).Value;
  }
  return formula;
}

void TFormulaLoader::ExpandSharedFormula(TFormulaRecord& formula, TCellPos cell) const {
  const std::optional<TCellPos> anchor = formula.Anchor();
  // The token of a data table is an anchor too, but never stands for a shared formula.
  if (!anchor || formula.FFormula.tokens[0] != TokenId(TPtg::Exp)) return;
  const auto shared = FSharedFormulas.find(*anchor);
  if (shared == FSharedFormulas.end()) return;  // a cell of an array formula
  // Each cell gets its own copy, which is then adapted to its position; the stored tokens must
  // stay as they are for the next cell. The shared flag goes, since the formula no longer leans on
  // another.
  formula.FFormula = shared->second;
  formula.FOptions &= ~kShared;
  InCell(cell, [&] { ExpandSharedFormulaTokens(formula.FFormula.TokensToMove(), cell); });
}

}  // namespace vantrel
