/*
 * Compares a workbook with the model and reports differences as test failures. ExpectLike first
 * requires the sheet count and active sheet to agree, because the later checks index by them, then
 * compares names, and then activates the sheets one by one. The helpers for a single sheet read
 * whichever sheet is active, so they depend on that order. Cells, comments, merges, links and
 * pictures are checked for surplus entries as well as missing ones, with rows searched only near
 * both ends of the sheet. Printer values that the model has not set are held against defaults the
 * caller supplies.
 */
#include "tests/workbook/file/explore_checks.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "tests/support/printers.h"

namespace vantrel::test {
namespace {

// What should not be there is looked for in the first rows and in the last, where the steps put things.
constexpr int kSearched = 80;

// Lists rows in ascending order, cut off at lastInUse: 50 gives rows 1 to 50, and 0 gives none.
// The second loop starts at kSearched + 1 at the earliest, so no row is listed twice.
std::vector<int> SearchedRows(int lastInUse) {
  std::vector<int> rows;
  for (int row = 1; row <= std::min(kSearched, lastInUse); ++row) rows.push_back(row);
  for (int row = std::max(kSearched + 1, kSheetRows - kSearched); row <= lastInUse; ++row)
    rows.push_back(row);
  return rows;
}

std::string Spots(const std::multiset<TSpot>& spots) {
  std::string text;
  for (const TSpot spot : spots) text += fmt::format(" R{}C{}", spot.Row(), spot.Col());
  return text;
}

// Quotes around a sheet name may be present or not, so both sides of the formula comparison are
// stripped: 'Data'!$B$3 and Data!$B$3 count as equal.
std::string WithoutQuotes(std::string text) {
  std::erase(text, '\'');
  return text;
}

void ExpectCells(const TModelSheet& sheet, const TExcelFile& book,
                 const std::vector<std::string>& sheetNames) {
  // These loops go from the model to the workbook and find what is missing or wrong; the last loop
  // goes the other way and finds cells the model does not have.
  for (const auto& [spot, value] : sheet.values)
    EXPECT_EQ(book.GetCellValue(spot.Row(), spot.Col()), value) << "R" << spot.Row() << "C" << spot.Col();
  for (const auto& [spot, formula] : sheet.formulas) {
    const std::string found = WithoutQuotes(ToUtf8(book.GetCellFormula(spot.Row(), spot.Col())));
    if (formula.known) {
      // Sheet numbers count from 1, hence the subtraction; 0 means the formula names no sheet and
      // gets no prefix.
      const std::string prefix = formula.sheet ? sheetNames.at(formula.sheet - 1) + "!" : "";
      EXPECT_EQ(found,
                WithoutQuotes(fmt::format("=SUM({}{})", prefix, AbsoluteText(formula.cells, formula.area))))
          << "formula of R" << spot.Row() << "C" << spot.Col();
    } else {
      // The model no longer knows the cells of such a formula, so it asks only that the text
      // contain an error reference.
      EXPECT_NE(found.find("#REF!"), std::string::npos) << "formula of R" << spot.Row() << "C" << spot.Col();
    }
  }
  for (const auto& [spot, xf] : sheet.formats)
    EXPECT_EQ(book.GetCellFormat(spot.Row(), spot.Col()), xf)
        << "format of R" << spot.Row() << "C" << spot.Col();
  for (const int row : SearchedRows(book.GetMaxRow())) {
    for (int index = 1; index <= book.GetColIndexCount(row); ++index) {
      const TSpot spot{row, book.GetColByIndex(row, index)};
      // A cell that has just a format is legitimate too, so any one of the three maps accounts for
      // it.
      EXPECT_TRUE(sheet.values.contains(spot) || sheet.formats.contains(spot) ||
                  sheet.formulas.contains(spot))
          << "a cell that should not be there: R" << spot.Row() << "C" << spot.Col();
    }
  }
}

void ExpectComments(const TModelSheet& sheet, const TExcelFile& book) {
  for (const auto& [spot, text] : sheet.comments)
    EXPECT_EQ(ToUtf8(book.GetCellComment(spot.Row(), spot.Col())), ToUtf8(text))
        << "comment of R" << spot.Row() << "C" << spot.Col();
  std::map<int, int> perRow;
  for (const auto& [spot, text] : sheet.comments) ++perRow[spot.Row()];
  // The search covers the sheet's full height, not just the rows with cells, as a comment may sit
  // on a row without any. Looking up a row without comments in perRow yields 0, the count expected
  // there.
  for (const int row : SearchedRows(kSheetRows))
    EXPECT_EQ(book.GetCommentsCount(row), perRow[row]) << "comments in row " << row;
}

void ExpectMerges(const TModelSheet& sheet, const TExcelFile& book) {
  std::vector<std::tuple<int, int, int, int>> expected, found;
  for (const TXlsCellRange& merge : sheet.merges)
    expected.emplace_back(merge.Top, merge.Left, merge.Bottom, merge.Right);
  for (int index = 0; index < book.GetCellMergedListCount(); ++index) {
    const TXlsCellRange merge = book.GetCellMergedList(index);
    found.emplace_back(merge.Top, merge.Left, merge.Bottom, merge.Right);
  }
  // The order of merges is not part of the comparison, so both lists are sorted before they are
  // compared.
  std::ranges::sort(expected);
  std::ranges::sort(found);
  EXPECT_EQ(found, expected) << "merged ranges as (top, left, bottom, right)";
}

void ExpectLinksAndPictures(const TModelSheet& sheet, TExcelFile& book) {
  // A multiset ignores the workbook's numbering yet still notices when the same link is present
  // twice.
  std::multiset<std::pair<TSpot, std::u16string>> links;
  for (int index = 1; index <= book.GetHyperLinkCount(); ++index) {
    const TXlsCellRange range = book.GetHyperLinkCellRange(index);
    EXPECT_EQ(range.Top, range.Bottom);
    EXPECT_EQ(range.Left, range.Right);
    links.emplace(TSpot{range.Top, range.Left}, book.GetHyperLink(index).Text);
  }
  // The comparison below is a plain truth test that shows no contents, so the cells are collected
  // for its message.
  std::multiset<TSpot> linked, expected;
  for (const auto& link : links) linked.insert(link.first);
  for (const auto& link : sheet.links) expected.insert(link.first);
  EXPECT_TRUE(links == sheet.links) << "hyperlinks found at" << Spots(linked) << ", expected at"
                                    << Spots(expected);
  std::multiset<TSpot> pictures;
  for (int index = 0; index < book.GetPicturesCount(0); ++index) {
    const TPictureAnchor anchor = book.GetPicture(0, index).Anchor;
    // While that fault is open, the last row reads back as 0.
    const bool lastRow = anchor.Row1 == 0 && !TKnownOpen::kPictureInTheLastRow;
    pictures.insert(TSpot{lastRow ? kSheetRows : anchor.Row1, anchor.Col1});
  }
  EXPECT_TRUE(pictures == sheet.pictures)
      << "pictures found at" << Spots(pictures) << ", expected at" << Spots(sheet.pictures);
}

void ExpectLines(const TModelSheet& sheet, const TExcelFile& book) {
  // Index 0 is the axis of rows and 1 that of columns, as in the model's breaks and sizes.
  bool (TExcelFile::*has[2])(int) const = {&TExcelFile::HasHPageBreak, &TExcelFile::HasVPageBreak};
  int (TExcelFile::*size[2])(int) const = {&TExcelFile::GetRowHeight, &TExcelFile::GetColumnWidth};
  for (const int axis : {0, 1}) {
    for (int at = 1; at <= kSearched; ++at)
      EXPECT_EQ((book.*has[axis])(at), sheet.breaks[axis].contains(at))
          << "break after line " << at << " of axis " << axis;
    // The loop above tests presence and absence on the first lines; this one reaches the model's
    // breaks that lie further down.
    for (const int at : sheet.breaks[axis]) EXPECT_TRUE((book.*has[axis])(at)) << "break after line " << at;
    for (const auto& [line, value] : sheet.sizes[axis])
      EXPECT_EQ((book.*size[axis])(line), value) << "size of line " << line << " of axis " << axis;
  }
}

void ExpectSettings(const TModelSheet& sheet, const TExcelFile& book, const std::map<int, int>& defaults) {
  EXPECT_EQ(book.GetSheetZoom(), sheet.zoom);
  EXPECT_EQ(ToUtf8(book.GetPageHeader()), ToUtf8(sheet.header));
  for (const auto& [setter, value] : defaults) {
    const auto set = sheet.printer.find(setter);
    if (set != sheet.printer.end()) {
      EXPECT_EQ(ReadPrinterValue(book, setter), set->second) << "printer value " << setter;
    } else if (TKnownOpen::kPrinterValuesKept || sheet.printer.empty()) {
      EXPECT_EQ(ReadPrinterValue(book, setter), value) << "printer value " << setter << ", never set";
    }
  }
}

// Lists both sets of names side by side; ExpectNames attaches the text to its failures, where a
// shift in numbering is easier to see than from one mismatch.
std::string NamesOf(const TModelBook& model, const TExcelFile& book) {
  std::string text = "\nthe workbook's names:";
  for (int index = 1; index <= book.GetRangeCount(); ++index)
    text += fmt::format(" {} {};", ToUtf8(book.GetRangeFullName(index)), ToUtf8(book.GetRangeFormula(index)));
  text += "\nthe model's names:";
  for (const TModelName& name : model.names)
    text += fmt::format(" {} of sheet {}{}{};", ToUtf8(name.name), name.sheet, name.local ? " (its own)" : "",
                        name.known ? "" : " (not known)");
  return text;
}

void ExpectNames(const TModelBook& model, const TExcelFile& book) {
  SCOPED_TRACE(NamesOf(model, book));
  // The loop reads the workbook by the model's positions, so unequal counts end this check. The
  // return leaves ExpectNames alone; ExpectLike carries on with the sheets.
  ASSERT_EQ(book.GetRangeCount(), std::ssize(model.names));
  for (int index = 1; index <= std::ssize(model.names); ++index) {
    const TModelName& name = model.names[index - 1];
    EXPECT_EQ(ToUtf8(book.GetRangeName(index)), ToUtf8(name.name));
    // A name whose cells are gone is compared by its text alone, because its sheet and bounds no
    // longer mean anything in the model.
    if (!name.known) continue;
    EXPECT_EQ(book.GetRangeSheet(index), name.sheet) << ToUtf8(name.name);
    const TXlsCellRange found{book.GetRangeC1(index), book.GetRangeR1(index), book.GetRangeC2(index),
                              book.GetRangeR2(index)};
    EXPECT_EQ(found, name.cells) << ToUtf8(name.name) << " reads " << ToUtf8(book.GetRangeFormula(index));
  }
}

}  // namespace

int ReadPrinterValue(const TExcelFile& book, int setter) {
  switch (setter) {
    case 0:
      return book.GetPrintScale();
    case 1:
      return book.GetPrintCopies();
    // Any setter other than 0 and 1 is read as the paper size.
    default:
      return book.GetPrintPaperSize();
  }
}

// Call this while the active sheet's printer values are still untouched, or the changed values
// would pass for defaults.
std::map<int, int> ReadPrinterDefaults(const TExcelFile& book) {
  return {{0, ReadPrinterValue(book, 0)}, {1, ReadPrinterValue(book, 1)}, {2, ReadPrinterValue(book, 2)}};
}

void ExpectLike(const TModelBook& model, TExcelFile& book, const std::map<int, int>& printerDefaults,
                std::string_view when) {
  SCOPED_TRACE(when);
  ASSERT_EQ(book.GetSheetCount(), std::ssize(model.sheets));
  ASSERT_EQ(book.GetActiveSheet(), model.active);
  ExpectNames(model, book);
  std::vector<std::string> names;
  // Sheet names are gathered in a pass of their own because a formula on sheet 1 may refer to
  // sheet 3, whose name must be known by then.
  for (int index = 1; index <= std::ssize(model.sheets); ++index) {
    book.SetActiveSheet(index);
    names.push_back(ToUtf8(book.GetActiveSheetName()));
  }
  std::set<std::u16string> sheetNames;
  for (int index = 1; index <= std::ssize(model.sheets); ++index) {
    SCOPED_TRACE(fmt::format("sheet {}", index));
    book.SetActiveSheet(index);
    // Names are put in upper case first, so Data and DATA count as duplicates; insert reports
    // false for the second.
    EXPECT_TRUE(sheetNames.insert(UpperCase(book.GetActiveSheetName())).second)
        << "a second sheet named " << ToUtf8(book.GetActiveSheetName());
    const TModelSheet& sheet = model.sheets[index - 1];
    ExpectCells(sheet, book, names);
    ExpectComments(sheet, book);
    ExpectMerges(sheet, book);
    ExpectLinksAndPictures(sheet, book);
    ExpectLines(sheet, book);
    ExpectSettings(sheet, book, printerDefaults);
  }
  // The checks have moved the active sheet, so it is put back for the step that follows.
  book.SetActiveSheet(model.active);
}

}  // namespace vantrel::test
