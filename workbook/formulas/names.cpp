/*
 * Holds the defined names in a list whose positions serve as their numbers in formulas, so
 * deleting a name renumbers those behind it. A name keeps its record in parts: a header that runs
 * through the text, the tokens with their extra data, and the records that accompany it. Lookups
 * compare an upper-case key that is the same for a built-in name's one-character code and its
 * spelling. Edits walk the tokens in place, and a token that cannot be handled is reported with
 * the name's text.
 */
#include "workbook/formulas/names.h"

#include <algorithm>
#include <utility>

#include "workbook/formulas/references.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// NAME
constexpr size_t kOptions = 0;
constexpr size_t kTextLength = 3;
constexpr size_t kTokenSize = 4;
constexpr size_t kSheetTwin = 6;
constexpr size_t kSheet = 8;  // from 1; 0 for the workbook
constexpr size_t kText = 14;

constexpr int kMaxSheetNumber = 65001;
constexpr int kMaxNames = 0xFFFF;
constexpr size_t kMaxNameLength = 254;
// Code 13, the last in the table below, is spelled out like the others but refused by
// IsValidDefinedName.
constexpr char16_t kLastValidBuiltIn = 12;

// The position in the table is the code: 6 is Print_Area.
constexpr std::u16string_view kBuiltInNames[] = {
    u"Consolidate_Area", u"Auto_Open",       u"Auto_Close",   u"Extract",        u"Database",
    u"Criteria",         u"Print_Area",      u"Print_Titles", u"Recorder",       u"Data_Form",
    u"Auto_Activate",    u"Auto_Deactivate", u"Sheet_Title",  u"_FilterDatabase"};

std::u16string SpellingOf(std::u16string_view text) {
  // A single character below 14 is a code; an ordinary one-letter name such as "A", which is 65,
  // is left as it is.
  const bool isCode = text.size() == 1 && text[0] < std::size(kBuiltInNames);
  return std::u16string(isCode ? kBuiltInNames[text[0]] : text);
}

// Code 6 and "print_area" both give "PRINT_AREA".
std::u16string KeyOf(std::u16string_view text) { return UpperCaseWide(SpellingOf(text)); }

bool IsCompanion(std::optional<uint16_t> id) {
  enum : uint16_t { kPublishing = 0x0893, kComment = 0x0894, kFunctionGroup = 0x0899 };
  return id == kPublishing || id == kComment || id == kFunctionGroup;
}

bool IsForbiddenInName(char16_t c) {
  constexpr char16_t kMicroSign = 0xB5;
  return c < '0' || std::u16string_view(u":;<=>@[]{}~").find(c) != std::u16string_view::npos ||
         (c >= 0x7F && c <= 0xBF && c != kMicroSign);
}

// One or two letters and then digits.
bool LooksLikeCell(std::u16string_view name) {
  if (name.size() < 2 || !IsAsciiLetter(name[0])) return false;
  // "AB12" leaves "12" and looks like a cell; "ABC1" leaves "C1" and does not. Whether the row
  // exists plays no part.
  const std::u16string_view row = name.substr(IsAsciiLetter(name[1]) ? 2 : 1);
  return !row.empty() && std::ranges::all_of(row, IsDigit);
}

}  // namespace

// May also change `options`: a built-in code sets its flag there. "R" is refused in either case,
// as it means a row in R1C1 notation.
bool IsValidDefinedName(std::u16string_view name, int& options) {
  if (name.empty() || name.size() > kMaxNameLength || name == u"R" || name == u"r") return false;
  // This has to come before the general test, which forbids characters this low.
  if (name.size() == 1 && name[0] <= kLastValidBuiltIn) {
    options |= TNameRecord::kBuiltIn;
    return true;
  }
  // Digits pass the test for forbidden characters, so the first character has its own limit, which
  // keeps them out of that place.
  return std::ranges::none_of(name, IsForbiddenInName) && name[0] >= 'A' && !LooksLikeCell(name);
}

TNameRecord::TNameRecord(const TRecordView& record) {
  record.Require(kText + 1);
  const TBytes joined = record.Joined();
  const ByteView data = joined;
  TRecordCursor cursor(data.From(kText));
  FText = TExcelString::CreateFromData(data.U8(kTextLength), cursor).Value;
  FKey = KeyOf(FText);
  // The cursor has just read past the text, so what it has left tells where the header ends. Six
  // one-byte characters and their flag byte behind the 14 fixed bytes make a header of 21.
  FHeader = data.Sub(0, data.size() - cursor.Remaining()).Copy();
  // The token size splits the rest: tokens first, then their extra data.
  FFormula = TParsedFormula::Split(data.From(FHeader.size()), data.U16(kTokenSize));
}

// The token size is left open in the header, because SaveToStream fills it in.
TNameRecord::TNameRecord(const TXlsNamedRange& range, TParsedFormula formula)
    : FFormula(std::move(formula)), FText(range.Name), FKey(KeyOf(FText)) {
  ByteWriter out;
  const MutableByteView header = out.Extend(kText);
  header.SetU16(kOptions, range.OptionFlags);
  header.SetU8(kTextLength, FText.size());
  header.SetU16(kSheetTwin, range.NameSheetIndex);
  header.SetU16(kSheet, range.NameSheetIndex);
  TExcelString::CreateFromText(FText).SaveToStream(out);
  FHeader = out.Release();
}

void TNameRecord::SaveToStream(TRecordWriter& out) const {
  TBytes data = ByteWriter().Append(FHeader).Append(FFormula.tokens).Append(FFormula.extra).Release();
  // Edits may change the length of the tokens, so the size is set only now. The extra data is not
  // counted in it.
  MutableByteView(data).SetU16(kTokenSize, FFormula.tokens.size());
  out.Write(rec::kName, data);
  out.Write(FCompanions);
}

std::u16string TNameRecord::Spelling() const { return SpellingOf(FText); }

// The record counts from 1, so its 0 for the workbook becomes -1.
int TNameRecord::GetNameSheet() const { return ByteView(FHeader).U16(kSheet) - 1; }

void TNameRecord::SetNameSheet(int sheet) {
  MutableByteView(FHeader).SetU16(kSheet, CheckedEntries(sheet + 1, kMaxSheetNumber));
}

// Gives a view into the tokens, valid only until they are replaced. It is empty unless the formula
// starts with a reference that names its sheet.
ByteView TNameRecord::FirstReference() const {
  const ByteView tokens = FFormula.tokens;
  if (tokens.empty() || (PtgOf(tokens[0]) != TPtg::Ref3d && PtgOf(tokens[0]) != TPtg::Area3d)) return {};
  return tokens.Sub(0, TokenSize(tokens));
}

TArea TNameRecord::Area() const {
  const ByteView token = FirstReference();
  // A name that starts with anything else is told by lines of -1.
  if (token.empty()) return {{-1, -1}, {-1, -1}};
  const TCellReference cells = *TCellReference::Read(token);
  return {cells.Along(TAxis::Rows), cells.Along(TAxis::Cols)};
}

int TNameRecord::GetNameRefSheet(const TReferences& references) const {
  const ByteView token = FirstReference();
  return token.empty() ? -1 : references.GetSheetOfRef(token.U16(kSheetRefField));
}

void TNameRecord::SetBound(TCorner TCellReference::*corner, TAxis axis, int line) {
  const ByteView token = FirstReference();
  if (token.empty()) return;
  // The new line is checked before anything changes, so a bad one leaves the name untouched.
  axis == TAxis::Rows ? CheckCell(line, 0) : CheckCell(0, line);
  TCellReference cells = *TCellReference::Read(token);
  cells.isArea = true;
  TCorner& bound = cells.*corner;
  bound.Along(axis).line = line;
  // Setting a column makes the whole corner absolute; setting a row leaves its flags alone.
  if (axis == TAxis::Cols) bound.row.relative = bound.col.relative = false;

  ByteWriter out;
  // The result is an area token even where a single cell stood, which takes more bytes. The class
  // and the sheet reference are carried over, and whatever followed the old token is appended
  // behind it.
  cells.Append(out.U8(TokenId(TPtg::Area3d, ClassOf(token[0]))).U16(token.U16(kSheetRefField)));
  FFormula.tokens = out.Append(ByteView(FFormula.tokens).From(token.size())).Release();
}

template <class Walk>
void TNameRecord::WalkTokens(Walk walk) {
  try {
    walk(FFormula.TokensToMove());
  } catch (const ETokenException& error) {
    Fail(msg::kBadNameFormula, FText, error.Token);
  }
}

void TNameRecordList::Load(const TRecordView& record, TRecordReader& reader) {
  // The records behind a name are kept with it, so they are written, copied and deleted along with
  // it.
  Add(TNameRecord(record));
  while (IsCompanion(reader.PeekId())) FNames.back().FCompanions.emplace_back(reader.LoadRecord());
}

void TNameRecordList::SaveToStream(TRecordWriter& out) const {
  for (const TNameRecord& name : FNames) name.SaveToStream(out);
}

const TNameRecord& TNameRecordList::At(int index) const {
  CheckIndex(index, "Name Index", 0, Count() - 1);
  return FNames[index];
}

TNameRecord& TNameRecordList::At(int index) {
  return const_cast<TNameRecord&>(std::as_const(*this).At(index));
}

std::optional<int> TNameRecordList::FindIn(int sheet, std::u16string_view text) const {
  const std::u16string key = KeyOf(text);
  const auto found = std::ranges::find_if(
      FNames, [&](const TNameRecord& name) { return name.FKey == key && name.GetNameSheet() == sheet; });
  if (found == FNames.end()) return std::nullopt;
  return found - FNames.begin();
}

std::optional<int> TNameRecordList::FindFrom(int sheet, std::u16string_view text) const {
  const std::optional<int> own = FindIn(sheet, text);
  // A name of the sheet itself hides one of the workbook with the same text.
  return own ? own : FindIn(kWorkbookScope, text);
}

void TNameRecordList::ApplyEdits(const TEditPlan& plan, const TSheetChange& change) {
  // In a name, a reference without a sheet means whichever sheet uses the name, and follows none.
  const TSheetChange ofNoSheet{.ChangedSheet = change.ChangedSheet, .References = change.References};
  for (TNameRecord& name : FNames)
    name.WalkTokens(
        [&](MutableByteView tokens) { ShiftFormulaTokens(tokens, plan, plan.AllSteps(), ofNoSheet); });
}

void TNameRecordList::Add(TNameRecord name) {
  // Checked before the name is added, so a full list stays as it was.
  CheckedEntries(Count() + 1, kMaxNames);
  FNames.push_back(std::move(name));
}

void TNameRecordList::AdjustNameSheets(Shift sheets) {
  for (TNameRecord& name : FNames) {
    // Names of the workbook have sheet -1, which is below any insertion point, and so stay put.
    // With one sheet inserted at 2, sheet 3 becomes 4.
    if (name.GetNameSheet() >= sheets.at) name.SetNameSheet(name.GetNameSheet() + sheets.count);
  }
}

// In this change, OwnerSheet is the original and ChangedSheet the copy.
void TNameRecordList::CopySheetNames(const TSheetChange& copy) {
  const auto isCopied = [&](const TNameRecord& name) {
    if (name.GetNameSheet() != kWorkbookScope) return name.GetNameSheet() == copy.OwnerSheet;
    // A workbook name that points at the original is copied too, as a name of the new sheet,
    // unless the original has its own name of that text, which is copied anyway and would then
    // appear twice.
    return name.GetNameRefSheet(*copy.References) == copy.OwnerSheet && !FindIn(copy.OwnerSheet, name.FText);
  };
  // The count is taken first because Add makes the list grow, and the copies must not be copied
  // again.
  const int originals = Count();
  for (int index = 0; index < originals; ++index) {
    if (!isCopied(FNames[index])) continue;
    Add(FNames[index]);
    FNames.back().SetNameSheet(copy.ChangedSheet);
  }
  // Only now, since one of them may use a later one.
  for (int index = originals; index < Count(); ++index)
    FNames[index].WalkTokens([&](MutableByteView tokens) { RepointFormulaSheets(tokens, copy); });
}

void TNameRecordList::Delete(const TSheetChange& deletion) {
  if (deletion.DeletedNames.empty()) return;
  std::vector<TNameRecord> kept;
  for (int index = 0; index < Count(); ++index) {
    // The binary search needs DeletedNames in rising order, with the numbers from before the
    // deletion.
    if (std::ranges::binary_search(deletion.DeletedNames, index)) continue;
    // The names kept are changed as copies in a new list, so a token that fails leaves the old
    // list whole.
    kept.emplace_back(FNames[index]).WalkTokens([&](MutableByteView tokens) {
      RepointFormulaSheets(tokens, deletion);
    });
  }
  FNames = std::move(kept);
}

}  // namespace vantrel
