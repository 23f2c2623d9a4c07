#include "workbook/formulas/embedded_formulas.h"

#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr uint16_t kCF12 = 0x087A;

// AI
constexpr size_t kLinkTokenSizeAt = 6;
constexpr size_t kLinkTokensAt = 8;

template <class Walk>
void WalkLink(MutableByteView link, Walk walk) {
  try {
    walk(link.Sub(kLinkTokensAt, link.U16(kLinkTokenSizeAt)));
  } catch (const ETokenException& error) {
    Fail(msg::kBadChartFormula, error.Token);
  }
}

// [MS-XLS] 2.4.95: options, four texts, then two formulas, each behind its size and an unused word.
void RepointValidation(MutableByteView data, const TSheetChange& change) {
  constexpr size_t kTexts = 4;
  constexpr int kTextCount = 4;
  constexpr size_t kFormulaHeaderSize = 4;
  size_t at = kTexts;
  for (int text = 0; text < kTextCount; ++text) at += GetStrLen(TStrLenLength::Word, data, at);
  const MutableByteView first = data.Sub(at + kFormulaHeaderSize, data.U16(at));
  at += kFormulaHeaderSize + first.size();
  RepointFormulaSheets(first, change);
  RepointFormulaSheets(data.Sub(at + kFormulaHeaderSize, data.U16(at)), change);
}

// [MS-XLS] 2.4.43: the two formulas of the condition follow its format, which is never under 2 bytes.
void RepointCondition(MutableByteView data, const TSheetChange& change) {
  constexpr size_t kFirstSize = 14;
  constexpr size_t kSecondSize = 16;
  constexpr size_t kFormatSize = 18;
  constexpr size_t kFormat = 22;
  const size_t at = kFormat + std::max<size_t>(data.U32(kFormatSize), sizeof(uint16_t));
  RepointFormulaSheets(data.Sub(at, data.U16(kFirstSize) + data.U16(kSecondSize)), change);
}

// [MS-XLS] 2.5.187: the size of the whole, which may be 0, the size of the tokens, four unused bytes.
void RepointObjectFormula(MutableByteView formula, const TSheetChange& change) {
  constexpr size_t kTokenSize = 2;
  constexpr uint16_t kTokenSizeMask = 0x7FFF;
  constexpr size_t kTokens = 8;
  if (formula.U16(0) == 0) return;
  RepointFormulaSheets(formula.Sub(kTokens, formula.U16(kTokenSize) & kTokenSizeMask), change);
}

// [MS-XLS] 2.4.181: a row of parts, each a kind, a size and its data.
void RepointObject(MutableByteView data, const TSheetChange& change) {
  enum : uint16_t { kEnd = 0, kMacro = 4, kPicture = 9, kScrollLink = 14, kList = 19, kCheckLink = 20 };
  constexpr size_t kSize = 2;
  constexpr size_t kData = 4;
  for (size_t at = 0; at + kData < data.size(); at += kData + data.U16(at + kSize)) {
    const uint16_t kind = data.U16(at);
    if (kind == kMacro || kind == kScrollLink || kind == kCheckLink)
      RepointObjectFormula(data.From(at + kSize), change);
    if (kind == kPicture || kind == kList) RepointObjectFormula(data.From(at + kData), change);
    if (kind == kEnd || kind == kList) break;  // the size of a list is not to be trusted
  }
}

}  // namespace

void CheckLink(const TRecordView& link) {
  link.Require(kLinkTokensAt + link.Require(kLinkTokensAt).U16(kLinkTokenSizeAt));
}

void AdjustLinkForInsert(MutableByteView link, const TEditPlan& plan, TSteps steps,
                         const TSheetChange& change) {
  WalkLink(link, [&](MutableByteView tokens) { ShiftFormulaTokens(tokens, plan, steps, change); });
}

void AdjustLinkForCopy(MutableByteView link, TAxis axis, int offset) {
  WalkLink(link, [&](MutableByteView tokens) {
    OffsetFormulaTokens(tokens, axis, offset, TCopyRule::AbsoluteToo);
  });
}

void RepointLinkSheets(MutableByteView link, const TSheetChange& change) {
  WalkLink(link, [&](MutableByteView tokens) { RepointFormulaSheets(tokens, change); });
}

void RepointKeptRecord(TBaseRecord& record, const TSheetChange& change) {
  if (record.Id() == rec::kDV) RepointValidation(record.Bytes(), change);
  if (record.Id() == rec::kObj) RepointObject(record.Bytes(), change);
  if (record.Id() == kCF12) RepointCondition(record.Bytes(), change);
}

}  // namespace vantrel
