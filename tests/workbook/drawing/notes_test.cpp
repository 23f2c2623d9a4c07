/*
 * Checks comments through what a saved sheet holds: the exact records of a new one, the texts read
 * back, and the cells and boxes after edits. A comment is a NOTE record for the cell and a shape
 * for the box, joined by an object id, and the tests watch that both move, copy and vanish
 * together. CommentsOf reloads the saved bytes, so a list it returns has passed through writing
 * and reading.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/workbook/drawing/test_sheet.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

/// The cell and text of each comment, as a reader of the saved sheet finds them.
std::vector<std::string> CommentsOf(const TTestSheet& sheet) {
  const TTestSheet reopened(sheet.Saved());
  const TNoteList& notes = reopened.notes;
  std::vector<std::string> comments;
  for (int row = 0; row < notes.RowCount(); ++row) {
    for (int i = 0; i < notes.Count(row); ++i) {
      comments.push_back(Format("%d,%d %s", row, notes.Column(row, i), notes.GetNoteText(row, i)));
    }
  }
  return comments;
}

TEST(Notes, ANewOneIsWrittenAsExcelWritesIt) {
  TTestSheet sheet;
  sheet.notes.AddNote(2, 3, InRows(1, 4), u"ABé");
  const TBaseRecordList pieces = Pieces(sheet.Saved());
  std::vector<uint16_t> ids;
  for (const TBaseRecord& piece : pieces) ids.push_back(piece.Id());
  ASSERT_THAT(ids, ElementsAre(rec::kMsoDrawingGroup, rec::kMsoDrawing, rec::kObj, rec::kMsoDrawing,
                               rec::kTxo, rec::kContinue, rec::kContinue, rec::kNote));
  // The 52 bytes are three sub-records with 4-byte heads: 18 bytes of common data, 22 for a note
  // and an empty end, or 22 + 26 + 4.
  EXPECT_EQ(pieces[2].Bytes().size(), 52u);
  // The 3 is the length of the text in characters and the 16 is the size in bytes of the
  // formatting runs, which follow in the second CONTINUE.
  EXPECT_THAT(pieces[4].Bytes().Copy(),
              ElementsAre(0x12, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 16, 0, 0, 0, 0, 0));
  // The leading 0 says one byte per character, which is enough because é is 0xE9.
  EXPECT_THAT(pieces[5].Bytes().Copy(), ElementsAre(0, 'A', 'B', 0xE9));
  EXPECT_THAT(pieces[6].Bytes().Copy(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0));
  // Row 2 and column 3 count from zero, and the 1 is the object id that leads to the box.
  EXPECT_THAT(pieces[7].Bytes().Copy(), ElementsAre(2, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0));
}

TEST(Notes, TextsOfAnyLengthAndWidthComeBack) {
  // After the flag byte, 4110 characters fill 8221 of 8224 bytes. Half of the surrogate pair would
  // still fit, so a cut made by size alone would split it.
  const std::u16string pairAtTheCut = std::u16string(4110, u'基') + u"😀 and on";
  // 8223 one-byte characters and the flag byte fill a record exactly, and 32767 characters is the
  // longest text accepted.
  for (const std::u16string& text : {std::u16string(), std::u16string(u"基金"), std::u16string(8223, u'a'),
                                     std::u16string(32767, u'é'), pairAtTheCut}) {
    TTestSheet sheet;
    sheet.notes.AddNote(0, 0, InRows(0, 3), u"old");
    sheet.notes.AddNote(1, 0, InRows(0, 3), u"next");
    sheet.notes.SetNoteText(0, 0, text);
    EXPECT_THAT(CommentsOf(sheet), ElementsAre("0,0 " + ToUtf8(text), "1,0 next"));
    for (const TBaseRecord& piece : Pieces(sheet.Saved())) {
      EXPECT_TRUE(piece.View().continues.empty());
      // The last two bytes are tested as a UTF-16 unit for the one text with a pair, since other
      // data could look like half a pair by chance.
      EXPECT_FALSE(IsHighSurrogate(piece.Bytes().U16(piece.Bytes().size() - 2)) && text == pairAtTheCut);
    }
  }
}

TEST(Notes, AreFoundByCellAndDeletedWithTheirBoxes) {
  TTestSheet sheet;
  sheet.notes.AddNote(4, 7, InRows(3, 6), u"right");
  sheet.notes.AddNote(4, 2, InRows(3, 6), u"left");
  // The comment added first has index 1, because a row keeps its comments in column order.
  EXPECT_EQ(sheet.notes.Find(4, 7), 1);
  EXPECT_EQ(sheet.notes.Find(4, 3), std::nullopt);

  sheet.notes.Delete(4, 0);
  EXPECT_THAT(CommentsOf(sheet), ElementsAre("4,7 right"));
  // What remains is the patriarch and one box.
  EXPECT_EQ(TTrees(sheet.Saved()).Shapes().size(), 2u);
}

TEST(Notes, BadArgumentsAreRefused) {
  TTestSheet sheet;
  EXPECT_EQ(FailureOf([&] { sheet.notes.AddNote(65536, 0, {}, u"a"); }),
            R"(The index "65536" of the property "Row" is not in the range 0-65535)");
  EXPECT_EQ(FailureOf([&] { sheet.notes.AddNote(0, 256, {}, u"a"); }),
            R"(The index "256" of the property "Column" is not in the range 0-255)");
  EXPECT_EQ(FailureOf([&] { sheet.notes.AddNote(0, 0, {}, std::u16string(32768, u'a')); }),
            "Invalid String record");
  EXPECT_THAT(FailureOf([&] { sheet.notes.GetNoteText(0, 0); }), testing::HasSubstr("CommentIndex"));
  // Refused calls must not even start a drawing, so nothing at all is saved.
  EXPECT_TRUE(sheet.Saved().empty());

  sheet.notes.AddNote(65535, 0, {}, u"last");
  EXPECT_EQ(FailureOf([&] {
              sheet.Apply(TAxis::Rows, {TEdit::Insert({0, 0}, 1, 1)});
            }),
            "Can't insert the rows: a comment would be pushed past row 65536");
}

TEST(Notes, FollowTheirCellsWithOneBoxEachWhateverItsAnchor) {
  for (const uint16_t flag : {0, 2, 3}) {
    TTestSheet source;
    source.notes.AddNote(2, 0, InRows(1, 3), u"band");
    source.notes.AddNote(5, 0, InRows(4, 6), u"below");
    TTrees trees(source.Saved());
    // The flag is the first field of the anchor. Boxes have to follow their cells with each of
    // these values, although for pictures it decides whether they move.
    for (const size_t box : {1, 2}) trees.Part(box, escher::kClientAnchor).Bytes().SetU16(0, flag);

    TTestSheet sheet(trees.Saved());
    // Copying rows 0 to 4 to row 5 puts a second "band" at 2 + 5 = 7 and pushes "below" from 5 to
    // 10. The three new columns then take column 0 to 3.
    sheet.Apply(TAxis::Rows, {TEdit::Insert({0, 4}, 5, 1)});
    sheet.notes.SetNoteText(7, 0, u"copy");
    sheet.Apply(TAxis::Cols, {TEdit::Insert({9, 9}, 0, 3)});
    EXPECT_THAT(CommentsOf(sheet), ElementsAre("2,3 band", "7,3 copy", "10,3 below"));

    sheet.Apply(TAxis::Rows, {TEdit::Delete(2, 1)});
    EXPECT_THAT(CommentsOf(sheet), ElementsAre("6,3 copy", "9,3 below"));
    TTrees after(sheet.Saved());
    ASSERT_EQ(after.Shapes().size(), 3u);
    // "below" began in row 4, went to 9 with the insertion and to 8 with the deletion. The copy
    // comes second because its box was added later.
    EXPECT_EQ(after.Anchor(1), (TPictureAnchor{flag, 4, 0, 8, 100, 5, 512, 10, 200}));
    EXPECT_EQ(after.Anchor(2), (TPictureAnchor{flag, 4, 0, 5, 100, 5, 512, 7, 200}));
  }
}

TEST(Notes, OneWithoutABoxIsKept) {
  // A comment in row 3, column 1 that names object 9, for which there is no shape. Its text has
  // nowhere to be kept, so setting it changes nothing, yet the cell is still copied with its row.
  const TBytes note = {3, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0};
  TTestSheet sheet(Stream({TBaseRecord(rec::kNote, note)}));
  sheet.notes.SetNoteText(3, 0, u"nowhere to go");
  sheet.Apply(TAxis::Rows, {TEdit::Insert({3, 3}, 4, 1)});
  EXPECT_THAT(CommentsOf(sheet), ElementsAre("3,1 ", "4,1 "));
}

}  // namespace
}  // namespace vantrel::test
