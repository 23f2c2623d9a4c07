/*
 * Checks how merged cells, conditional formats, page breaks and hyperlinks follow inserted and
 * deleted lines, and how they are stored in records. The edits reach each kind of list as a
 * TEditPlan for one axis, through ApplyEdits, and take effect in the order given. The record tests
 * write to a TRecordWriter, then compare the bytes or load them again with a TRecordReader.
 * Expected failures are compared by their message.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "workbook/formulas/token_walk.h"
#include "workbook/ranges/area_list.h"
#include "workbook/ranges/hyperlinks.h"
#include "workbook/ranges/page_breaks.h"
#include "workbook/ranges/range_list.h"
#include "workbook/strings/excel_string.h"

namespace vantrel::test {
namespace {

// The areas are one column wide, so a span of one row is a single cell, which cannot be a merge.
TRangeValuesList InColumnA(const std::vector<TSpan>& rows) {
  TRangeValuesList areas;
  for (const TSpan span : rows) areas.push_back({span, {0, 0}});
  return areas;
}

TEST(Ranges, MergedCellsAndConditionalFormatsFollowRows) {
  struct TCase {
    const char* name;
    TSpan before;
    TEdit edit;
    std::vector<TSpan> merged;
    std::vector<TSpan> formatted;
  };
  // Two copies of three rows go in before row 13: they fill 13 to 15 and 16 to 18, and the old row
  // 13 becomes 19.
  const TEdit copyBelow = TEdit::Insert({10, 12}, 13, 2);
  // A merged range is copied if it lies wholly in the copied rows, a format also in part: of {5,
  // 10} row 10 is copied, to 13 and 16. Adjoining areas of a format become one, {10, 18}, while
  // merged ranges stay apart. When a deletion leaves one cell, the merge goes but the format
  // stays.
  const TCase cases[] = {
      {"the whole block", {10, 12}, copyBelow, {{10, 12}, {13, 15}, {16, 18}}, {{10, 18}}},
      {"part of the block",
       {10, 11},
       copyBelow,
       {{10, 11}, {13, 14}, {16, 17}},
       {{10, 11}, {13, 14}, {16, 17}}},
      {"into the block", {5, 10}, copyBelow, {{5, 10}}, {{5, 10}, {13, 13}, {16, 16}}},
      {"past the block", {5, 20}, copyBelow, {{5, 26}}, {{5, 26}}},
      {"copied upwards", {10, 11}, TEdit::Insert({10, 11}, 2, 1), {{12, 13}, {2, 3}}, {{12, 13}, {2, 3}}},
      {"end deleted", {2, 6}, TEdit::Delete(5, 6), {{2, 4}}, {{2, 4}}},
      {"one cell left", {5, 7}, TEdit::Delete(5, 2), {}, {{5, 5}}},
      {"all deleted", {5, 6}, TEdit::Delete(5, 2), {}, {}},
  };
  for (const TCase& row : cases) {
    const TEditPlan plan(TAxis::Rows, {row.edit});
    TMergedCells merged{InColumnA({row.before})};
    merged.ApplyEdits(plan);
    EXPECT_EQ(merged.RangeValues, InColumnA(row.merged)) << row.name;
    TCondFmt format{.RangeValues = InColumnA({row.before})};
    format.ApplyEdits(plan, {0, 0});
    EXPECT_EQ(format.RangeValues, InColumnA(row.formatted)) << row.name;
  }
}

// An inverted area is copied by no edit: were it, each edit of a band would copy it and every copy of it
// that an edit before had made, so that their number multiplied.
TEST(Ranges, AnInvertedAreaIsNotCopiedWithTheLinesThatHoldItsEnds) {
  const TEditPlan plan(TAxis::Rows, {TEdit::Insert({4, 4}, 5, 100), TEdit::Insert({104, 104}, 105, 100)});
  TMergedCells merged{InColumnA({{65284, 4}})};
  merged.ApplyEdits(plan);
  EXPECT_EQ(merged.RangeValues.size(), 1u);
  THLinkList links;
  links.Links.emplace_back(TArea{{65284, 4}, {0, 0}}, THyperLink{});
  links.ApplyEdits(plan);
  EXPECT_EQ(links.Links.size(), 1u);
}

TEST(Ranges, MergingAbsorbsWhatItComesToOverlap) {
  TRangeList list;
  list.MergeCells({{0, 1}, {3, 4}});
  list.MergeCells({{2, 2}, {1, 3}});
  // Given from its lower right corner, this is rows 1 to 2 of columns 0 to 1. It overlaps the
  // second range at (2, 1), and their union, rows 1 to 2 of columns 0 to 3, now overlaps the first
  // at (1, 3). One pass over the list in order could miss that, so absorbing has to go on until
  // nothing overlaps.
  list.MergeCells({{2, 1}, {1, 0}});
  EXPECT_EQ(list.MergedRangeCount(), 1);
  EXPECT_EQ(list.CellMergedBounds(0, 0), (TArea{{0, 2}, {0, 4}}));
  list.UnMergeCells({{0, 2}, {0, 3}});  // not the merged range itself
  EXPECT_EQ(list.MergedRangeCount(), 1);
  list.UnMergeCells({{2, 0}, {4, 0}});  // the merged range, from its other corner
  EXPECT_EQ(list.MergedRangeCount(), 0);
}

TEST(Ranges, ManyAreasTakeSeveralRecords) {
  TRecordWriter out;
  // A record holds a count of two bytes and eight bytes per area: 2 + 8 * 1027 = 8218, and one
  // area more would exceed the 8224 bytes of a record. The 1028th goes into a second one, of 2 + 8
  // bytes.
  TMergedCells{TRangeValuesList(1028)}.SaveRangeToStream(out, kWholeSheet);
  TRecordReader reader(out.Bytes());
  EXPECT_EQ(reader.LoadRecord().data.size(), 8218u);
  EXPECT_EQ(reader.LoadRecord().data.size(), 10u);
}

TEST(Ranges, ABadConditionalFormatGetsItsMessage) {
  // A rule of one token, after four bytes of format.
  const auto rule = [](uint16_t size1, uint8_t token) {
    // The formula is one byte long whatever size1 says, so a size1 of 30 claims more than the
    // record holds.
    return ByteWriter().U8(1).U8(1).U16(size1).U16(0).U32(0).U8(token).Release();
  };
  const auto loaded = [](uint16_t id, const TBytes& cf) {
    TRecordWriter out;
    ByteWriter head;
    SaveArea(head.U16(1).U16(0), {{1, 1}, {0, 0}});
    SaveArea(head.U16(1), {{1, 1}, {0, 0}});
    out.Write(rec::kCondFmt, head.Bytes());
    out.Write(id, cf);
    TRecordReader reader(out.Bytes());
    TCondFmt format = TCondFmt::LoadFromStream(reader.LoadRecord(), reader);
    format.ApplyEdits(TEditPlan(TAxis::Rows, {TEdit::Delete(0, 1)}), {0, 0});
  };
  const std::pair<std::function<void()>, std::string_view> cases[] = {
      {[&] { loaded(rec::kFont, rule(1, 0x1E)); }, "Invalid conditional format record"},
      {[&] { loaded(rec::kCF, rule(30, 0x1E)); }, "Invalid conditional format record"},
      {[&] { loaded(rec::kCF, rule(1, 0x18)); }, "Bad Conditional format. Token Id: 0x18"},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(FailureOf(action), message);
  EXPECT_EQ(FailureOf([&] { loaded(rec::kCF, rule(1, 0x10)); }), "(no failure)");
}

TEST(PageBreaks, FollowRowsAndAreLimited) {
  TPageBreakList breaks(TAxis::Rows);
  for (const int row : {12, 9, 10}) breaks.AddBreak(row);
  // Rows 10 and 11 go, and the break at 10 with them; the one at 12 moves to 10. The breaks are
  // written in ascending order although they were added in another.
  breaks.ApplyEdits(TEditPlan(TAxis::Rows, {TEdit::Delete(10, 2)}));
  TRecordWriter out;
  breaks.SaveBreaks(out);
  EXPECT_EQ(out.Release(), (TBytes{0x1B, 0, 14, 0, 2, 0, 9, 0, 0, 0, 255, 0, 10, 0, 0, 0, 255, 0}));

  // Rows 9 and 10 have a break already, so the loop ends with 1026 different rows, which are still
  // accepted; the next one is refused.
  for (int row = 0; row < 1026; ++row) breaks.AddBreak(row);
  EXPECT_EQ(FailureOf([&] { breaks.AddBreak(5000); }), "Too many manual Page breaks for this sheet");
}

TEST(PageBreaks, OneBeyondTheLastColumnIsDroppedAndLetsColumnsBeEdited) {
  const TBytes record{2, 0, 3, 0, 0, 0, 255, 255, 255, 255, 0, 0, 72, 0};
  TPageBreakList breaks(TAxis::Cols);
  breaks.LoadBreaks({rec::kVPageBreaks, record});
  // The break at 3 goes to 5 and then to 4. The one at 65535 must not make the insertion fail for
  // want of room.
  breaks.ApplyEdits(TEditPlan(TAxis::Cols, {TEdit::Insert({0, 0}, 0, 2), TEdit::Delete(0, 1)}));
  TRecordWriter out;
  breaks.SaveBreaks(out);
  EXPECT_EQ(out.Release(), (TBytes{0x1A, 0, 8, 0, 1, 0, 4, 0, 0, 0, 255, 255}));
}

TEST(HyperLinks, EachKindComesBackAsItWasSet) {
  const THyperLink links[] = {
      {THyperLinkType::Url, u"说明", u"_blank", u"top", u"https://example.org/", u"提示"},
      {THyperLinkType::LocalFile, u"", u"", u"A1", u"..\\..\\a\\b.xls"},
      {THyperLinkType::LocalFile, u"", u"", u"", u"报表.xls"},
      {THyperLinkType::Unc, u"", u"", u"", u"\\\\server\\share"},
      {THyperLinkType::CurrentWorkbook, u"", u"", u"Sheet2!A1"},
  };
  for (const THyperLink& link : links) {
    TRecordWriter out;
    THLinkRecord({{1, 2}, {3, 4}}, link).SaveToStream(out);
    TRecordReader reader(out.Bytes());
    const THLinkRecord loaded(reader.LoadRecord(), reader);
    EXPECT_TRUE(loaded.GetHyperLinkValue() == link) << ToUtf8(link.Text);
    EXPECT_EQ(loaded.Cells, (TArea{{1, 2}, {3, 4}}));
  }
}

TEST(HyperLinks, AnnounceTheirPartsInTheirFlags) {
  const auto written = [](const THyperLink& link) {
    TRecordWriter out;
    THLinkRecord({{0, 0}, {0, 0}}, link).SaveToStream(out);
    return out.Release();
  };
  constexpr size_t kFlags = 4 + 28;
  TBytes url = written({THyperLinkType::Url, u"d", u"", u"", u"123456789"});
  // After the record header come 32 bytes up to the end of the flags, 4 + 2 * 2 for the text, 16
  // for the GUID of the moniker and 4 + 2 * 10 for the address, both strings with their closing
  // zero: 80.
  EXPECT_EQ(url.size(), 4 + 80u);
  EXPECT_EQ(ByteView(url).U32(kFlags), 0x17u);

  // The new flags no longer announce the text, so it comes back empty although its bytes are still
  // there.
  MutableByteView(url).SetU32(kFlags, 0x21);  // a moniker with a GUID
  TRecordReader reader(url);
  const THyperLink other = THLinkRecord(reader.LoadRecord(), reader).GetHyperLinkValue();
  EXPECT_EQ(other.LinkType, THyperLinkType::CurrentWorkbook);
  EXPECT_EQ(other.Text, u"");

  const TBytes file = written({THyperLinkType::LocalFile, u"", u"", u"", u"..\\..\\报表.xls"});
  // The moniker's data follows the header, the 32 bytes through the flags and its GUID. This link
  // has no text, which would otherwise stand between.
  constexpr size_t kMoniker = 4 + 32 + 16;
  // The two leading "..\\" are taken off the path and stored as a count. The narrow path has a
  // question mark for each Chinese character, and its length of 7 includes the closing zero.
  EXPECT_EQ(ByteView(file).U16(kMoniker), 2);
  EXPECT_EQ(ByteView(file).U32(kMoniker + 2), 7u);
  EXPECT_EQ(CompressedToWide(ByteView(file).Sub(kMoniker + 6, 7)), std::u16string(u"??.xls\0", 7));
  EXPECT_EQ(ByteView(file).U32(kMoniker + 6 + 7 + 24), 6 + 2 * 6u);  // the path in UTF-16 follows
}

TEST(HyperLinks, AreCopiedAndCutWithTheirRows) {
  THLinkList list{{{{{1, 1}, {0, 0}}, {}}, {{{5, 8}, {0, 0}}, {}}}};
  // Deleting rows 4 to 6 leaves two of the rows 5 to 8, now 4 and 5, and the row inserted at 2
  // pushes them to 5 and 6. The copy of the first link is added at the end of the list, not beside
  // its source.
  list.ApplyEdits(TEditPlan(TAxis::Rows, {TEdit::Delete(4, 3), TEdit::Insert({1, 1}, 2, 1)}));
  TRangeValuesList areas;
  for (const THLinkRecord& link : list.Links) areas.push_back(link.Cells);
  EXPECT_EQ(areas, InColumnA({{1, 1}, {5, 6}, {2, 2}}));
}

}  // namespace
}  // namespace vantrel::test
