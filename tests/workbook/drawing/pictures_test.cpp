/*
 * Follows pictures from the call that adds them to the store they share and back. Equal bytes
 * become one store entry with a count of uses, and shapes refer to entries by number, so the tests
 * check the entries and the pictures shown separately. Some sources are changed through TTrees to
 * give shapes that the public calls do not make, such as a picture in a group.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/workbook/drawing/test_sheet.h"
#include "workbook/drawing/shape_properties.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

std::string Text(const TBytes& bytes) { return std::string(ByteView(bytes).Chars()); }

/// Each saved picture with its reference count.
std::vector<std::string> StoreOf(const TTestSheet& sheet) {
  TTrees trees(sheet.Saved());
  std::vector<std::string> entries;
  for (const TEscherRecord& entry : trees.Store()) {
    entries.push_back(Format("%s x%d", Text(PictureFile(entry)), ReferenceCount(entry)));
  }
  return entries;
}

// Goes through the shapes rather than the store, so it shows whether each shape still finds its
// picture after entries were renumbered.
std::vector<std::string> ShownAfterSaving(const TTestSheet& sheet) {
  const TTestSheet reopened(sheet.Saved());
  std::vector<std::string> pictures;
  pictures.reserve(reopened.drawing.PictureCount());
  for (int i = 0; i < reopened.drawing.PictureCount(); ++i) {
    pictures.push_back(Text(reopened.drawing.GetPictureData(i)));
  }
  return pictures;
}

TEST(Md5, GivesTheKnownDigestsWhereverTheInputIsCut) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  // One stream serves all the cases, so Finish must also leave it ready for a new message.
  TMd5Stream stream;
  for (const auto& [text, digest] : cases) {
    // A text of 55 bytes is the longest that fits one 64-byte block with the padding byte and the
    // 8-byte length, and 56 needs a second block. Cutting at a third makes the buffer carry over
    // between writes.
    const size_t cut = text.size() / 3;
    stream.Write(AsBytes(text).Sub(0, cut)).Write(AsBytes(text).From(cut));
    EXPECT_EQ(fmt::format("{:02x}", fmt::join(stream.Finish(), "")), digest);
  }
}

TEST(Pictures, AnEntryHasTheLayoutThatExcelReads) {
  const TEscherRecord entry = PictureToBSE(AsBytes("abc"), imgJpeg);
  const std::string digest = "900150983cd24fb0d6963f7d28e17f72";
  // The size 0x1c is 28: a header of 8, a digest of 16, one tag byte and the 3 bytes of the
  // picture. The inner length 0x14 is the same without the header.
  EXPECT_EQ(fmt::format("{:02x}", fmt::join(entry.data, "")),
            "0504" + digest + "ff001c000000000000000000000000000000a0461df014000000" + digest + "ff616263");
  EXPECT_EQ(entry.header.instance, 5);
}

TEST(Pictures, EqualOnesAreStoredOnceAndGoWithTheirLastUse) {
  TTestSheet sheet;
  for (const char* bytes : {"large", "mid", "large", "s"}) sheet.AddPicture(bytes);
  // The entries come out shortest first, not in the order they were added.
  EXPECT_THAT(StoreOf(sheet), ElementsAre("s x1", "mid x1", "large x2"));

  sheet.drawing.AssignPicture(1, AsBytes("mid"), imgPng);
  // This was the last use of "s", so its entry goes. "large" rises to three uses and falls back to
  // two with the deletion below.
  sheet.drawing.AssignPicture(3, AsBytes("large"), imgPng);
  sheet.drawing.DeletePicture(0);
  EXPECT_THAT(StoreOf(sheet), ElementsAre("mid x1", "large x2"));
  sheet.AddPicture("s");
  EXPECT_THAT(ShownAfterSaving(sheet), ElementsAre("mid", "large", "large", "s"));
}

TEST(Pictures, OneThatAChartMayUseKeepsItsNumber) {
  TTestSheet source;
  for (const char* bytes : {"a", "bb", "chart's", "the last"}) source.AddPicture(bytes);
  TTrees trees(source.Saved());
  // The shape of "chart's" goes but its entry stays with a count of 1, as if something other than
  // a shape used it.
  trees.Shapes().erase(trees.Shapes().begin() + 3);

  TTestSheet sheet(trees.Saved());
  sheet.drawing.AssignPicture(0, AsBytes("new"), imgPng);
  // Entries up to the unexplained one keep their numbers, so the replaced "a" leaves an empty
  // entry with no uses in place 1. Those after it may be renumbered: "new" takes place 4 and "the
  // last" moves to 5.
  EXPECT_THAT(StoreOf(sheet), ElementsAre(" x0", "bb x1", "chart's x1", "new x1", "the last x1"));
  EXPECT_THAT(ShownAfterSaving(sheet), ElementsAre("new", "bb", "the last"));
}

TEST(Pictures, ABitmapIsReadBackAsAFileAndCanBeAssignedAgain) {
  TTestSheet sheet;
  // With no data a small bitmap is stored, whatever type is passed.
  sheet.drawing.AddPicture({}, imgPng, InRows(1, 1), kMoves);
  const TBytes file = sheet.drawing.GetPictureData(0);
  EXPECT_EQ(sheet.drawing.GetPictureType(0), imgBmp);
  ASSERT_EQ(file.size(), 14u + 54);
  // The file header is not stored but made on reading: 68 is the whole size, 14 + 54, and 62 is
  // where the pixels begin.
  EXPECT_EQ(ByteView(file).Sub(0, 14).Copy(), (TBytes{'B', 'M', 68, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0}));

  const TBytes before = sheet.Saved();
  // Assigning the file must drop that header again, or the stored bytes would grow by 14.
  sheet.drawing.AssignPicture(0, file, imgBmp);
  EXPECT_EQ(sheet.Saved(), before);
}

TEST(Pictures, ARefusalChangesNothing) {
  TTestSheet sheet;
  sheet.AddPicture("png");
  const TBytes before = sheet.Saved();
  for (const TXlsImgTypes type : {imgEmf, imgWmf, imgUnknown}) {
    EXPECT_EQ(FailureOf([&] { sheet.drawing.AssignPicture(0, AsBytes("x"), type); }),
              "Pictures of this type can't be inserted");
  }
  // The sheet has one picture, so these are the nearest indexes on either side of it.
  for (const int index : {-1, 1}) {
    EXPECT_EQ(FailureOf([&] { sheet.drawing.DeletePicture(index); }), "Index out of range");
  }
  EXPECT_EQ(sheet.Saved(), before);
}

TEST(Pictures, TheirPropertiesGiveTheNameAndZeroIsNoPicture) {
  TTestSheet source;
  source.AddPicture("a");
  source.AddPicture("a");
  TTrees trees(source.Saved());
  // A property is a 2-byte id and a 4-byte value, so offset 2 is the first one's value, here the
  // picture number. With 0 the shape no longer counts as a picture.
  trees.Part(1, escher::kOPT).Bytes().SetU32(2, 0);
  ByteWriter table;
  // For the two properties with the top bit set, the value is the size of their text, which
  // follows the table in the same order: "f" and its zero take 4 bytes, the name and its zero 6.
  // The reader has to skip the first text to find the second.
  table.U16(0x4104).U32(1).U16(0xC105).U32(4).U16(0x8380).U32(6);
  table.Append(AsBytes(u"f")).U16(0).Append(AsBytes(u"标志")).U16(0);
  trees.Part(2, escher::kOPT) = {{escher::kOPT, 3, 3}, table.Release()};

  const TTestSheet sheet(trees.Saved());
  ASSERT_EQ(sheet.drawing.PictureCount(), 1);
  EXPECT_EQ(ToUtf8(sheet.drawing.PictureName(0)), "标志");
  EXPECT_TRUE(source.drawing.PictureName(0).empty());
}

TEST(Pictures, OneInsideAGroupHasNoAnchorButMovesWithTheGroup) {
  TTestSheet source;
  source.AddPicture("a", InRows(3, 4));
  TTrees trees(source.Saved());
  TEscherRecord group = TEscherRecord::Container(escher::kSpgrContainer);
  // Moving the shape out leaves an empty record in its place, which the next line overwrites with
  // the group.
  group.children.push_back(std::move(trees.Shapes()[1]));
  trees.Shapes()[1] = std::move(group);

  TTestSheet sheet(trees.Saved());
  sheet.Apply(TAxis::Rows, {TEdit::Insert({0, 0}, 1, 2)});
  EXPECT_EQ(sheet.drawing.GetPictureAnchor(0), TPictureAnchor());
  TTrees moved(sheet.Saved());
  // Offset 6 is the first row, after the flag, the column and its offset. The two rows inserted at
  // 1 take it from 3 to 5.
  EXPECT_EQ(AnchorRecord(moved.Shapes()[1])->Bytes().U16(6), 5);
}

}  // namespace
}  // namespace vantrel::test
