/*
 * Saves a small drawing, changes its bytes or its trees, loads the result into a TTestSheet and
 * compares either what is saved again or the failure message. Sample supplies the bytes for most
 * tests, while TTrees opens them as two record trees that can be damaged and written back. The
 * shape id tests build sheets on one shared drawing group instead, because ids are given out
 * across all drawings of a group. Where a call is refused, the sheet is saved again to prove that
 * nothing changed.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/workbook/drawing/test_sheet.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

/// A picture, a chart, a comment, an empty comment and a last picture, too large for one record.
TBytes Sample() {
  // Shape 0 is the patriarch's, 1 and 2 show the picture "a", 3 and 4 are the comment boxes and 5
  // shows the large picture. The tests address shapes by these numbers, so adding or reordering
  // anything here changes what they damage.
  TTestSheet sheet;
  sheet.AddPicture("a");
  sheet.AddPicture("a");
  sheet.notes.AddNote(1, 1, InRows(1, 3), u"text");
  sheet.notes.AddNote(2, 1, InRows(1, 3), u"");
  TImageProperties place = InRows(1, 1);
  // 5000 UTF-16 units take 10000 bytes, more than the 8224 that one record holds, so a shape's
  // properties are cut as well as the picture data.
  place.FileName = std::u16string(5000, u'n');
  sheet.AddPicture(std::string(20000, 'b'), place);
  TTrees trees(sheet.Saved());
  trees.MakeChart(2, 7);
  return trees.Saved();
}

bool IsDrawingData(const TBaseRecord& piece) {
  return piece.Id() == rec::kMsoDrawing || piece.Id() == rec::kMsoDrawingGroup;
}

TEST(DrawingStream, IsReadHoweverItIsCutIntoRecords) {
  const TBytes sample = Sample();
  for (const bool continues : {false, true}) {
    // Pieces of 3 bytes cut through the 8-byte record headers too, so a header may have to be put
    // together from three pieces.
    for (const size_t size : {size_t{3}, kMaxRecordDataSize}) {
      TBaseRecordList pieces;
      uint16_t lastId = 0;
      for (TRecordReader stream(sample); stream.PeekId();) {
        const TBaseRecord record(stream.LoadRecord());
        if (!IsDrawingData(record)) {
          pieces.push_back(record);
          continue;
        }
        const TBytes data = record.View().Joined();
        for (size_t at = 0; at < data.size(); at += size) {
          // Records that are not drawing data leave lastId alone, so with `continues` the drawing
          // data after an OBJ also starts as a CONTINUE. The first piece of each kind keeps its
          // own id, because lastId still holds the other kind or 0.
          const bool goesOn = std::exchange(lastId, record.Id()) == record.Id();
          pieces.emplace_back(continues && goesOn ? rec::kContinue : record.Id(),
                              ByteView(data).Sub(at, std::min(size, data.size() - at)).Copy());
        }
      }
      EXPECT_EQ(TTestSheet(Stream(pieces)).Saved(), sample) << continues << ", " << size;
    }
  }
}

TEST(DrawingStream, KeepsAPicturesImageDataApartFromTheDrawingDataAfterIt) {
  TBaseRecordList pieces = Pieces(Sample());
  const auto obj = std::ranges::find(pieces, rec::kObj, &TBaseRecord::Id);
  // The length 3 in the image data covers 'a' and, from the CONTINUE, 'b' and 'c'. The insertion
  // invalidates `obj`, so the code goes on from the iterator that insert returns.
  const auto image = pieces.insert(obj + 1, {TBaseRecord(rec::kImData, {9, 0, 1, 0, 3, 0, 0, 0, 'a'}),
                                             TBaseRecord(rec::kContinue, {'b', 'c'})});
  const TBytes expected = Stream(pieces);
  // The drawing data after the image becomes a CONTINUE as well, so its id no longer tells it
  // apart. The loader has to stop the image after its 3 bytes and give this piece to the drawing.
  image[2] = TBaseRecord(rec::kContinue, image[2].Bytes().Copy());
  EXPECT_EQ(TTestSheet(Stream(pieces)).Saved(), expected);
}

TEST(DrawingStream, KeepsWhatItDoesNotKnowAsItWas) {
  TTrees trees(Sample());
  // Whether a record is a container is told by its version alone, whatever its type says.
  trees.group.children.push_back({{escher::kBStoreContainer, 0, 1}, {1, 2, 3}});
  trees.drawing.children.push_back(TEscherRecord::Container(0xF00E, 2));
  trees.drawing.children.push_back({{0xF122, 3, 1}, {4, 5, 6, 7, 8, 9}});
  const TBytes saved = trees.Saved();
  TTestSheet sheet(saved);
  EXPECT_EQ(sheet.Saved(), saved);

  sheet.AddPicture("new");
  TTrees after(sheet.Saved());
  // Store finds the first child of the store's type, which is the real container, and the new
  // picture must land there and not in the atom of the same type.
  EXPECT_EQ(after.Store().size(), trees.Store().size() + 1);
  EXPECT_EQ(after.group.children.back().data, (TBytes{1, 2, 3}));
  EXPECT_EQ(after.drawing.children.back().data, (TBytes{4, 5, 6, 7, 8, 9}));
}

TEST(DrawingStream, BadTreesAreRefused) {
  // The argument refers into the vector that grows. std::vector allows this for push_back, even
  // when it reallocates.
  const auto twice = [](TEscherRecord& top, uint16_t type) { top.children.push_back(*FindChild(top, type)); };
  // Each case breaks one rule of an otherwise good sample. The resized atoms end up shorter than
  // their fixed part: the DGG needs 16 bytes, the DG and the SP 8 each, and the anchor 18 for its
  // nine 16-bit fields. Taking away the last store entry leaves a picture number with no entry
  // behind it.
  const struct {
    std::function<void(TTrees&)> damage;
    std::string_view message;
  } cases[] = {
      {[&](TTrees& t) { twice(t.group, escher::kDgg); }, msg::kDuplicatedDgg},
      {[&](TTrees& t) { twice(t.group, escher::kBStoreContainer); }, msg::kDuplicatedBStore},
      {[&](TTrees& t) { twice(t.drawing, escher::kDg); }, msg::kDuplicatedDg},
      {[](TTrees& t) { t.Connect(1, 2, 5), t.Connect(1, 2, 5); }, msg::kDuplicatedSolver},
      {[](TTrees& t) { t.drawing.children.push_back({{escher::kAlignRule}}); },
       "This file has a not implemented kind of record: Align Rule"},
      {[](TTrees& t) { t.Store().pop_back(); }, msg::kEscherLoad},
      {[](TTrees& t) { t.Store()[0].data.resize(20); }, msg::kReadingRecord},
      {[](TTrees& t) { FindChild(t.group, escher::kDgg)->data.resize(15); }, msg::kEscherLoad},
      {[](TTrees& t) { FindChild(t.drawing, escher::kDg)->data.resize(7); }, msg::kEscherLoad},
      {[](TTrees& t) { t.Part(1, escher::kSp).data.resize(7); }, msg::kEscherLoad},
      {[](TTrees& t) { t.Part(1, escher::kOPT).header.instance = 9; }, msg::kEscherLoad},
      {[](TTrees& t) { t.Part(1, escher::kClientAnchor).data.resize(17); }, msg::kReadingRecord},
      {[](TTrees& t) { t.Part(1, escher::kClientData).clientData = TTXO::CreateNew(u"a"); },
       msg::kUnsupportedDrawing},
      {[](TTrees& t) { t.Part(1, escher::kClientData).clientData = {}; }, msg::kRecordsInvalid},
  };
  for (const auto& [damage, message] : cases) {
    TTrees trees(Sample());
    damage(trees);
    EXPECT_EQ(FailureOf([&] { TTestSheet{trees.Saved()}; }), message);
  }
}

TEST(DrawingStream, LengthsThatLieAndEndlessNestingAreRefused) {
  // Writes headers with lengths of the caller's choice and no bodies, so the lengths can promise
  // more than the data holds.
  const auto load = [](const std::vector<std::pair<TEscherHeader, size_t>>& headers) {
    ByteWriter data;
    for (const auto& [header, length] : headers) header.Write(data, length);
    return FailureOf([&] { TTestSheet{Stream({TBaseRecord(rec::kMsoDrawing, data.Release())})}; });
  };
  const TEscherHeader container = TEscherRecord::Container(escher::kSpgrContainer).header;
  // The container claims 4 bytes, but its child's header alone takes 8.
  EXPECT_EQ(load({{container, 4}, {{escher::kSpgr}, 0}}), msg::kLogicalError);
  // The child fits its parent, since 0xFFFFFFF0 plus the header's 8 stays below 0xFFFFFFFF, so it
  // is the end of the data that must stop the load.
  EXPECT_EQ(load({{container, 0xFFFFFFFF}, {{escher::kSpgr}, 0xFFFFFFF0}}), msg::kRecordsInvalid);
  // These headers make 800000 bytes of containers that open and never close. The load has to give
  // up with a message however deep they go.
  EXPECT_EQ(load(std::vector(100000, std::pair(container, size_t{0xFFFFFFF0}))), msg::kEscherLoad);
}

std::vector<uint32_t> DggOf(const TTestSheet& sheet) {
  TTrees trees(sheet.Saved());
  return Words(*FindChild(trees.group, escher::kDgg));
}

TEST(ShapeIds, ComeFromClustersThatADeletedDrawingFrees) {
  TTestSheet first;
  first.AddPicture("a");
  auto second = std::make_unique<TTestSheet>(first.group);
  second->AddPicture("a");
  // The next id, the clusters and one, shapes, drawings; then each cluster's owner and used ids.
  EXPECT_THAT(DggOf(first), ElementsAre(2050, 3, 4, 2, 1, 2, 2, 2));

  for (int i = 0; i < 1023; ++i) first.AddPicture("a");
  TTrees trees(first.Saved());
  // The patriarch takes 1024, so picture 1023 gets 2047, the last id of the first cluster. The
  // second drawing owns 2048 to 3071, and the next shape therefore starts a new cluster at 3072.
  EXPECT_EQ(trees.ShapeId(1023), 2047u);
  EXPECT_EQ(trees.ShapeId(1024), 3072u);

  second.reset();
  EXPECT_THAT(DggOf(first), ElementsAre(3073, 4, 1027, 1, 1, 1024, 0, 2, 1, 1));
  TTestSheet third(first.group);
  third.AddPicture("a");
  // The freed cluster has owner 0 and is handed to the new drawing, whose patriarch starts it
  // again at 2048.
  EXPECT_EQ(TTrees(third.Saved()).ShapeId(0), 2048u);
}

TEST(ShapeIds, RunningOutOfObjectIdsIsAnError) {
  TTrees trees(Sample());
  // "last" then takes 65535, the highest object id, and whatever needs one more must fail.
  trees.Object(1).SetObjectId(65534);
  TTestSheet sheet(trees.Saved());
  sheet.AddPicture("last");
  const TBytes before = sheet.Saved();
  const std::string message = "Too many entries for this kind of record (65536 out of a maximum of 65535)";
  EXPECT_EQ(FailureOf([&] { sheet.AddPicture("one too many"); }), message);
  // Copying row 1 copies the pictures on it, which need object ids of their own.
  EXPECT_EQ(FailureOf([&] { sheet.Apply(TAxis::Rows, {TEdit::Insert({1, 1}, 2, 1)}); }), message);
  EXPECT_EQ(sheet.Saved(), before);
}

TEST(DrawingCopy, HasNewShapeIdsAndSharesOnlyThePictures) {
  TTrees sample(Sample());
  sample.Connect(1, 2, 5);
  TTestSheet source(sample.Saved());
  TTestSheet copy(source.group);
  copy.drawing.CopyFrom(source.drawing);
  copy.notes.SetNoteText(1, 0, u"changed");
  EXPECT_EQ(ToUtf8(source.notes.GetNoteText(1, 0)), "text");

  TTrees trees(copy.Saved());
  EXPECT_EQ(FindChild(trees.drawing, escher::kDg)->header.instance, 2);
  EXPECT_THAT(Words(*FindChild(trees.drawing, escher::kDg)), ElementsAre(6, 2053));
  // The source ids 1025, 1026 and 1029 become 2049, 2050 and 2053, so the rule joins the copied
  // shapes. The rule's own number goes from 2 to 4.
  EXPECT_THAT(Words(trees.drawing.children.back().children.at(0)), ElementsAre(4, 2049, 2050, 2053, 0, 0));
  EXPECT_EQ(trees.Object(5).ObjectId(), 5);
  // Two shapes in each drawing show "a", so its single entry counts four uses, and two again once
  // the copy is cleared.
  EXPECT_EQ(ReferenceCount(trees.Store()[0]), 4u);

  copy.drawing.Clear();
  EXPECT_EQ(ReferenceCount(TTrees(source.Saved()).Store()[0]), 2u);
  EXPECT_THAT(DggOf(source), ElementsAre(2054, 3, 6, 1, 1, 6, 0, 6));
}

TEST(DrawingCopy, RefusesOleObjectsBeforeChangingAnything) {
  TTrees trees(Sample());
  // Sub-record 0x09 makes the last picture count as an OLE object. It stands on row 1, so copying
  // that row is refused like copying the whole drawing.
  trees.SetObject(5, 8, 0x09);
  TTestSheet sheet(trees.Saved());
  TTestSheet copy(sheet.group);
  EXPECT_EQ(FailureOf([&] { copy.drawing.CopyFrom(sheet.drawing); }), msg::kCantCopyOleObjects);
  EXPECT_EQ(FailureOf([&] {
              sheet.Apply(TAxis::Rows, {TEdit::Insert({1, 1}, 2, 1)});
            }),
            msg::kCantCopyOleObjects);
  EXPECT_EQ(sheet.Saved(), trees.Saved());
}

}  // namespace
}  // namespace vantrel::test
