/*
 * Keeps the tables through which formulas refer to sheets and to other workbooks. An entry of
 * FSheetRefList names a book in FSupBookList and a first and last sheet in it, and tokens hold the
 * index of such an entry; entries are therefore appended or changed in place, not removed or
 * reordered. The Add methods taking records rebuild the tables and must be called in the order of
 * the file, since names and cached cells go to the book added last. SaveReferences writes the
 * tables back in that order.
 */
#include "workbook/formulas/references.h"

#include <algorithm>

#include "workbook/formulas/cell_errors.h"
#include "workbook/formulas/formula_context.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// SUPBOOK: the sheet count, then a mark, or else the path and the names of the sheets.
constexpr size_t kSheetCount = 0;
constexpr size_t kMark = 2;
constexpr size_t kPath = 2;
constexpr size_t kMarkedSize = 4;
constexpr uint16_t kOwnMark = 0x0401;
constexpr uint16_t kAddInMark = 0x3A01;

constexpr size_t kExternNameText = 6;

constexpr size_t kEntrySize = 6;
// These take 8220 bytes, 8222 with the count in front, which fits the 8224 bytes that a BIFF8
// record can hold.
constexpr size_t kEntriesPerRecord = 1370;
constexpr int kMaxEntries = 0xFFFF;
constexpr int kMaxSheets = 65000;

// The mark and the path share an offset, so the size has to tell a marked record from one with a
// path.
bool HasMark(ByteView data, uint16_t mark) { return data.size() == kMarkedSize && data.U16(kMark) == mark; }

// [MS-XLS] 2.5.277
std::u16string DecodeFilePath(std::u16string_view encoded) {
  enum : char16_t { kVolume = 1, kSameVolume = 2, kDown = 3, kUp = 4, kAddress = 5 };
  std::u16string path;
  for (size_t at = 0; at < encoded.size(); ++at) {
    const char16_t c = encoded[at];
    // The character after the mark is the drive: 1 and C give C:\, while 1 and @ give the two
    // backslashes of a network path. A mark at the very end has no drive and is copied as it is.
    if (c == kVolume && at + 1 < encoded.size()) {
      const char16_t drive = encoded[++at];
      path += drive == '@' ? u"\\\\" : drive + std::u16string(u":\\");
    } else if (c == kSameVolume || c == kDown) {
      path += '\\';
    } else if (c == kAddress) {
      ++at;  // the length of the web address that follows
    } else if (c == kUp) {
      path += u"..\\";
    } else {
      path += c;
    }
  }
  return path;
}

uint16_t MovedTab(uint16_t tab, Shift sheets) {
  // Values from kNoSheet up are marks, not positions, and must not be shifted.
  if (tab >= TExternRef::kNoSheet || tab < sheets.at) return tab;
  // With one sheet deleted at 3, tab 3 becomes kDeletedSheet and tab 4 becomes 3.
  return sheets.Deletes(tab) ? TExternRef::kDeletedSheet : CheckedEntries(sheets.Moved(tab), kMaxSheets);
}

// A run of sheets keeps those that are left, as A:D becomes A:C when D goes; it is lost with all of them.
void MoveTabs(TExternRef& entry, Shift sheets) {
  const bool isRun = entry.FirstTab < entry.LastTab && entry.LastTab < TExternRef::kNoSheet;
  // The run is moved as a whole, because its ends taken singly could be lost: when sheet 3 goes, 1
  // to 3 must become 1 to 2, not end in a deleted sheet. If nothing is left of the run, the other
  // branch marks both ends as deleted.
  if (const auto left = sheets.Moved(TSpan{entry.FirstTab, entry.LastTab}); isRun && left) {
    entry.FirstTab = CheckedEntries(left->first, kMaxSheets);
    entry.LastTab = CheckedEntries(left->last, kMaxSheets);
  } else {
    entry.FirstTab = MovedTab(entry.FirstTab, sheets);
    entry.LastTab = MovedTab(entry.LastTab, sheets);
  }
}

}  // namespace

bool TSupBookRecord::IsOwnSupBook() const { return HasMark(Record.Bytes(), kOwnMark); }

bool TSupBookRecord::IsAddIn() const { return HasMark(Record.Bytes(), kAddInMark); }

std::u16string TSupBookRecord::GetSupBookPath() const {
  enum : char16_t { kNone = 0, kEncoded = 1, kSelf = 2 };
  if (IsOwnSupBook() || IsAddIn()) return {};
  TRecordCursor cursor(Record.View(), kPath);
  const std::u16string path = TExcelString::CreateFromData(TStrLenLength::Word, cursor).Value;
  if (path.empty() || path[0] == kNone || path[0] == kSelf) return {};
  // The leading 1 has to come off first, since DecodeFilePath would take it for the mark of a
  // drive.
  return path[0] == kEncoded ? DecodeFilePath(path.substr(1)) : path;
}

std::u16string TSupBookRecord::GetSupBookSheetName(int index) const {
  if (IsOwnSupBook() || IsAddIn() || index >= Record.Bytes().U16(kSheetCount)) return {};
  TRecordCursor cursor(Record.View(), kPath);
  // Strings vary in length, so the way to a name leads through those before it. The path comes
  // first, hence one more string to skip than the index says: index 0 skips just the path.
  for (int skipped = 0; skipped <= index; ++skipped)
    TExcelString::CreateFromData(TStrLenLength::Word, cursor);
  return TExcelString::CreateFromData(TStrLenLength::Word, cursor).Value;
}

std::u16string TSupBookRecord::GetExternNameText(int index) const {
  CheckIndex(index, "Name Index", 0, std::ssize(ExternNames) - 1);
  return ReadStr(TStrLenLength::Byte, ExternNames[index].Bytes(), kExternNameText);
}

void TReferences::AddSupBook(const TRecordView& record) {
  FSupBookList.push_back({TBaseRecord(record)});
  // FOwnSupBook stays negative until a book of this kind is added; GetRefOfSheets relies on that
  // to know when to create one.
  if (FSupBookList.back().IsOwnSupBook()) FOwnSupBook = std::ssize(FSupBookList) - 1;
}

void TReferences::AddExternName(const TRecordView& record) {
  // A name without a book fails, while AddCachedCells passes over cells in the same position.
  if (FSupBookList.empty()) Fail(msg::kRecordsInvalid);
  FSupBookList.back().ExternNames.emplace_back(record);
}

void TReferences::AddCachedCells(const TRecordView& record) {
  if (!FSupBookList.empty()) FSupBookList.back().CachedCells.emplace_back(record);
}

void TReferences::AddExternSheet(const TRecordView& record) {
  TRecordCursor cursor(record);
  // Records add up: with 3 entries present and a record of 2, reading goes on until there are 5.
  const int count = CheckedEntries(std::ssize(FSheetRefList) + cursor.U16(), kMaxEntries);
  while (std::ssize(FSheetRefList) < count)
    FSheetRefList.push_back({cursor.U16(), cursor.U16(), cursor.U16()});
}

void TReferences::SaveReferences(TRecordWriter& out) const {
  if (FSupBookList.empty()) return;
  for (const TSupBookRecord& book : FSupBookList) {
    out.Write(book.Record);
    out.Write(book.ExternNames);
    out.Write(book.CachedCells);
  }
  const size_t count = FSheetRefList.size();
  const auto pieceSize = [&](size_t first) {
    return kEntrySize * std::min(count - first, kEntriesPerRecord);
  };
  // The count covers the entries of the Continue records too. With 1400 entries, this record holds
  // 1370 and one Continue record holds the other 30 in 180 bytes.
  out.Header(rec::kExternSheet, sizeof(uint16_t) + pieceSize(0)).U16(count);
  for (size_t index = 0; index < count; ++index) {
    if (index > 0 && index % kEntriesPerRecord == 0) out.Header(rec::kContinue, pieceSize(index));
    const TExternRef& entry = FSheetRefList[index];
    out.U16(entry.SupBookIndex).U16(entry.FirstTab).U16(entry.LastTab);
  }
}

const TExternRef& TReferences::Entry(int index) const {
  CheckIndex(index, "Sheet Reference", 0, std::ssize(FSheetRefList) - 1);
  return FSheetRefList[index];
}

const TSupBookRecord& TReferences::SupBookOf(int index) const {
  const int book = Entry(index).SupBookIndex;
  CheckIndex(book, "idx", 0, std::ssize(FSupBookList) - 1);
  return FSupBookList[book];
}

int TReferences::GetSheetOfRef(int index) const {
  const auto [book, first, last] = Entry(index);
  // Runs of sheets, other books and the marks from kNoSheet up give -1. Without an own book
  // FOwnSupBook is negative and equals no stored index.
  return book == FOwnSupBook && first == last && first < TExternRef::kNoSheet ? first : -1;
}

int TReferences::GetRefOfSheets(int sheetCount, int first, int last) {
  // Must come before FindOrAdd, which puts FOwnSupBook into the entry.
  if (FOwnSupBook < 0) AddSupBook({rec::kSupBook, ByteWriter().U16(sheetCount).U16(kOwnMark).Release()});
  return FindOrAdd(first, last);
}

int TReferences::FindOrAdd(int first, int last) {
  const TExternRef entry{static_cast<uint16_t>(FOwnSupBook), static_cast<uint16_t>(first),
                         static_cast<uint16_t>(last)};
  // An equal entry is used again, so repeated references to the same sheets do not use up the
  // limited indexes.
  const int index = std::ranges::find(FSheetRefList, entry) - FSheetRefList.begin();
  if (index == std::ssize(FSheetRefList)) {
    CheckedEntries(index + 1, kMaxEntries);
    FSheetRefList.push_back(entry);
  }
  return index;
}

void TReferences::InsertRefSheets(int sheetPos, int count) {
  if (FOwnSupBook < 0) return;
  const MutableByteView own = FSupBookList[FOwnSupBook].Record.Bytes();
  // Some programs leave the count at 0 or 1, whatever sheets there are.
  own.SetU16(kSheetCount, CheckedEntries(std::max(own.U16(kSheetCount) + count, 0), kMaxSheets));
  for (TExternRef& entry : FSheetRefList) {
    // Entries of other books number the sheets of those books, which do not move along.
    if (entry.SupBookIndex == FOwnSupBook) MoveTabs(entry, {sheetPos, count});
  }
}

std::u16string TReferences::GetRefSheetPrefix(int index, const TFormulaContext& workbook) const {
  const TExternRef& entry = Entry(index);
  const TSupBookRecord& book = SupBookOf(index);
  const auto sheetName = [&](int tab) {
    if (!book.IsOwnSupBook()) return book.GetSupBookSheetName(tab);
    // A deleted sheet's mark lies beyond the sheet count, so it yields an empty name and ends as
    // the reference error below.
    return tab < workbook.SheetCount() ? workbook.SheetName(tab) : std::u16string();
  };

  std::u16string path = book.GetSupBookPath();
  // The entry stands for the book as a whole, so there is no sheet to name.
  if (entry.FirstTab == TExternRef::kNoSheet) return path.empty() ? path : QuotedSheetPrefix(path);
  const std::u16string first = sheetName(entry.FirstTab);
  const std::u16string last = sheetName(entry.LastTab);
  if (first.empty() || last.empty()) return std::u16string(kRefError.text);
  // Brackets go around the file name only: C:\dir\book.xls and Sheet1 give
  // C:\dir\[book.xls]Sheet1. Without a separator, npos + 1 is 0 and the bracket opens at the
  // front.
  if (!path.empty()) path.insert(path.find_last_of(u"\\/:") + 1, u"[").append(u"]");
  return QuotedSheetPrefix(path + first + (entry.FirstTab == entry.LastTab ? u"" : u":" + last));
}

std::u16string TReferences::GetRefNameText(int index, int nameIndex, const TFormulaContext& workbook) const {
  // A negative index also means the workbook's own names, for callers that have no sheet
  // reference.
  if (index < 0 || IsOwn(index)) return workbook.DefinedNames.At(nameIndex).GetNameText();
  return SupBookOf(index).GetExternNameText(nameIndex);
}

bool TReferences::HasExternBook(std::u16string_view path) const {
  // The own and add-in books have an empty path, so an empty one must not match. The comparison is
  // exact, letter case included.
  return !path.empty() && std::ranges::count(FSupBookList, path, &TSupBookRecord::GetSupBookPath) > 0;
}

bool TReferences::HasAddInFunction(std::u16string_view text) const {
  const std::u16string wanted = UpperCaseWide(text);
  for (const TSupBookRecord& book : FSupBookList) {
    if (!book.IsAddIn()) continue;
    for (int index = 0; index < std::ssize(book.ExternNames); ++index) {
      if (UpperCaseWide(book.GetExternNameText(index)) == wanted) return true;
    }
  }
  return false;
}

std::u16string QuotedSheetPrefix(std::u16string_view sheet) { return Quoted(sheet) + u"!"; }

}  // namespace vantrel
