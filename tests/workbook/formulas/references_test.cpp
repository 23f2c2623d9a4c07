/*
 * Tests the table through which formulas reach sheets: a token holds the number of an entry, and
 * the entry holds the first and last sheet. Entries are reused and keep their numbers when sheets
 * go, so the tokens stay valid.
 */
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/workbook/formulas/test_context.h"

namespace vantrel::test {
namespace {

TBytes Saved(const TReferences& references) {
  TRecordWriter out;
  references.SaveReferences(out);
  return out.Release();
}

TEST(References, MapEntriesToSheetsAndFollowThem) {
  TReferences references;
  EXPECT_TRUE(Saved(references).empty());
  EXPECT_EQ(references.GetRefOfSheets(3, 2, 2), 0);
  EXPECT_EQ(references.GetRefOfSheets(3, 0, 2), 1);
  EXPECT_EQ(references.GetRefOfSheet(1), 2);
  EXPECT_EQ(references.GetRefOfSheet(2), 0);
  // Entry 1 is the run of sheets 0 to 2, which has no single sheet to give.
  EXPECT_EQ(references.GetSheetOfRef(0), 2);
  EXPECT_EQ(references.GetSheetOfRef(1), -1);

  // Without sheet 1, entry 0 moves from 2 to 1, the run shrinks to 0 to 1, and entry 2 becomes
  // ffff in its old place.
  references.InsertRefSheets(1, -1);
  EXPECT_EQ(
      HexOf(Saved(references)),
      "ae 01 04 00 02 00 01 04 17 00 14 00 03 00 00 00 01 00 01 00 00 00 00 00 01 00 00 00 ff ff ff ff");
  EXPECT_EQ(FailureOf([&] { references.GetSheetOfRef(3); }),
            R"(The index "3" of the property "Sheet Reference" is not in the range 0-2)");
  EXPECT_EQ(FailureOf([] { TReferences().AddExternName({}); }), "Error reading Excel records. File invalid");
}

TEST(References, ALongTableIsCutBetweenEntries) {
  TReferences references;
  for (int sheet = 0; sheet < 1371; ++sheet) references.GetRefOfSheets(1371, sheet, sheet);
  const TBytes stream = Saved(references);

  TRecordReader reader(stream);
  TReferences loaded;
  loaded.AddSupBook(reader.LoadRecord());
  const TRecordView table = reader.LoadRecord();
  loaded.AddExternSheet(table);
  // 1370 entries of six bytes and the count of two make 8222; one more would pass 8224, so the
  // last entry goes into a continuation.
  EXPECT_EQ(table.data.size(), 8222);
  EXPECT_EQ(loaded.GetSheetOfRef(1370), 1370);
}

TEST(References, DecodeThePathsOfOtherWorkbooks) {
  // The escape \16 is octal for 14, the length of the address behind it.
  const std::pair<std::u16string_view, std::string_view> cases[] = {
      {u"\1\1@host\3share\3B.xls", R"('\\host\share\[B.xls]Data'!)"},
      {u"\1\4it's\3B.xls", R"('..\it''s\[B.xls]Data'!)"},
      {u"\1\5\16http://a/B.xls", "'http://a/[B.xls]Data'!"},
      {u"B.xls", "'[B.xls]Data'!"},
  };
  for (const auto& [path, prefix] : cases) {
    TTestContext book;
    book.AddOtherBook(path);
    EXPECT_EQ(ToUtf8(book.ExternalRefs.GetRefSheetPrefix(0, book)), prefix);
  }
}

}  // namespace
}  // namespace vantrel::test
