/*
 * Checks the table of shared strings: adding a text gives an id, equal texts share one, and saving
 * writes the referenced strings in a fixed order. The place of a string in the saved table is thus
 * not its id; SavedIndex leads from the id to that place, and AttachToSST from the place to an id
 * of the table that loaded it. Other tests cover the splitting into CONTINUE records, the EXTSST
 * index and the limits.
 */
#include "workbook/strings/shared_strings.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "tests/support/failure.h"
#include "workbook/records/record_reader.h"

namespace vantrel::test {
namespace {

// References are counted afresh before saving, because a string that has none is left out.
// SavedIndex is asked after this, when the order is settled.
TBytes Saved(TSST& table, const std::vector<TStringId>& references) {
  table.ResetReferences();
  for (const TStringId id : references) table.AddReference(id);
  TRecordWriter out;
  table.SaveToStream(out);
  return out.Release();
}

TEST(SharedStrings, AreSavedOnceEachBySizeThenBytesWithoutTheUnused) {
  TSST table;
  table.AddString(u"unused");
  const std::vector ids{table.AddString(u"ab"), table.AddString(u"z"), table.AddString(u"ab"),
                        table.AddString(u"b")};
  // The SST data has 8 bytes of counts, then a length, a flag byte and the characters of each
  // string: 8 + 4 + 4 + 5 = 21. In EXTSST one bucket of 8 points to the first string, at byte 12
  // of the stream and of its record.
  const TBytes expected{0xFC, 0, 21, 0,   4, 0, 0,  0,   3, 0, 0,  0,  // SST: 4 references to 3 strings
                        1,    0, 0,  'b', 1, 0, 0,  'z', 2, 0, 0,  'a', 'b',      //
                        0xFF, 0, 10, 0,   8, 0, 12, 0,   0, 0, 12, 0,   0,   0};  // EXTSST
  EXPECT_EQ(Saved(table, ids), expected);
  EXPECT_EQ(table.SavedIndex(ids[0]), 2u);
}

TEST(SharedStrings, LongAndRichTextsSurviveTheirContinues) {
  std::u16string pairs;
  for (int i = 0; i < 9000; ++i) pairs += u"𠮷";
  // Each text is longer than a record. The "x" shifts the surrogate pairs by one unit, so that
  // with either alignment a record's end would at some point fall inside a pair. The 3000 runs do
  // not fit into one record either.
  const TRichString texts[] = {{std::u16string(9000, u'a'), {}},
                               {std::u16string(9000, u'é') + u"基金", {{1, 5}, {9000, 6}}},
                               {pairs, {}},
                               {u"x" + pairs, TRTFRunList(3000, {7, 8})}};
  TSST table;
  std::vector<TStringId> ids;
  for (const TRichString& text : texts) ids.push_back(table.AddString(text.Value, text.Runs));
  const TBytes stream = Saved(table, ids);

  TSST loaded;
  loaded.LoadSSTRecord(TRecordReader(stream).LoadRecord());
  for (size_t i = 0; i < ids.size(); ++i) {
    const TStringId id = loaded.AttachToSST(table.SavedIndex(ids[i]));
    EXPECT_TRUE(loaded.EntryRichText(id) == texts[i]) << i;
    // Adding the same text with the same runs must find the loaded entry, not make a second one.
    EXPECT_EQ(loaded.AddString(texts[i].Value, texts[i].Runs), id) << i;
  }
  for (ByteReader records(stream); !records.AtEnd();) {
    const ByteView data = records.Take(records.Take(kRecordHeaderSize).U16(2));
    EXPECT_LE(data.size(), kMaxRecordDataSize);
    // A record's last two bytes may not be the first half of a pair, as the pair would be torn
    // apart.
    EXPECT_FALSE(IsHighSurrogate(data.U16(data.size() - 2)));
  }
}

TEST(SharedStrings, StartAStringInAContinueWhenItsHeaderWouldNotFit) {
  // 8182 characters leave 31 bytes in the SST record: the next string starts a CONTINUE, with no width
  // byte before it. A longer one goes on in a CONTINUE that starts with the width of what follows.
  struct TCase {
    size_t first, second;
    std::vector<uint16_t> dataSizes;
    TBytes continueStart;
  };
  // First case: 8 + 3 + 8182 = 8193 bytes, then 3 + 8183 = 8186. Second: the SST record takes 8213
  // of the 9000 characters; the first CONTINUE has a width byte, the other 787, a header of 3 and
  // 7433 characters of the next string; the last has a width byte and 1568.
  const TCase cases[] = {{8182, 8183, {8193, 8186}, {0xF7, 0x1F, 0}}, {9000, 9001, {8224, 8224, 1569}, {0}}};
  for (const TCase& test : cases) {
    TSST table;
    const TBytes stream = Saved(table, {table.AddString(std::u16string(test.first, u'a')),
                                        table.AddString(std::u16string(test.second, u'b'))});
    std::vector<uint16_t> dataSizes;
    ByteReader records(stream);
    for (ByteView header = records.Take(kRecordHeaderSize); header.U16(0) != rec::kExtSst;
         header = records.Take(kRecordHeaderSize)) {
      const ByteView data = records.Take(header.U16(2));
      dataSizes.push_back(data.size());
      if (dataSizes.size() == 2) {
        EXPECT_EQ(data.Sub(0, test.continueStart.size()).Copy(), test.continueStart);
      }
    }
    EXPECT_EQ(dataSizes, test.dataSizes) << test.first;
  }
}

TEST(SharedStrings, IndexTheirStartsInBucketsOfAtLeastEight) {
  // The expected sizes fit count / 128 + 1, but at least 8: 1023 gives 8, 1024 gives 9 and 1280
  // gives 11.
  for (const auto& [count, bucketSize] : {std::pair{0, 8}, {1, 8}, {1023, 8}, {1024, 9}, {1280, 11}}) {
    TSST table;
    std::vector<TStringId> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i) ids.push_back(table.AddString(ToUtf16(std::to_string(i))));
    const TBytes stream = Saved(table, ids);
    ByteReader records(stream);
    for (ByteView header = records.Take(kRecordHeaderSize); header.U16(0) != rec::kExtSst;
         header = records.Take(kRecordHeaderSize))
      records.Take(header.U16(2));
    const ByteView extSst = records.Rest();
    EXPECT_EQ(extSst.U16(0), bucketSize) << count;
    // A bucket takes 8 bytes after the leading size, and a last one that is not full counts too:
    // 1280 strings in elevens make 117 buckets, 938 bytes. An empty table has the size alone.
    EXPECT_EQ(extSst.size(), 2 + 8 * ((count + bucketSize - 1) / bucketSize)) << count;
  }
}

TEST(SharedStrings, WriteAWideEntryNarrowWhenEveryCharacterFits) {
  TRecordWriter record;
  // The data is 8 + 3 + 3 * 2 = 17 bytes; saved narrow it is 8 + 3 + 3 = 14.
  record.Header(rec::kSst, 17).U32(1).U32(1).U16(3).U8(0x01).U16(u'a').U16(u'b').U16(u'c');
  const TBytes stream = record.Release();
  TSST loaded;
  loaded.LoadSSTRecord(TRecordReader(stream).LoadRecord());
  const TBytes saved = Saved(loaded, {loaded.AttachToSST(0)});
  EXPECT_EQ(ByteView(saved).Sub(0, 18).Copy(),
            (TBytes{0xFC, 0, 14, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 'a', 'b', 'c'}));
}

TEST(SharedStrings, LoadedEntriesAreFoundByTheirText) {
  struct TCase {
    const char* name;
    TBytes stored;
    std::u16string text;
    bool plain;  // so that adding its text finds it
  };
  const TCase cases[] = {
      {"narrow", {2, 0, 0x00, 'a', 'b'}, u"ab", true},
      {"wide", {1, 0, 0x01, 0xFA, 0x57}, u"基", true},
      {"an unknown flag", {1, 0, 0x02, 'c'}, u"c", true},
      {"phonetics", {1, 0, 0x04, 4, 0, 0, 0, 'd', 1, 2, 3, 4}, u"d", false},
  };
  TRecordWriter record;
  ByteWriter& data = record.Header(rec::kSst, 0).U32(std::size(cases)).U32(std::size(cases));
  for (const TCase& test : cases) data.Append(test.stored);
  // The header was written with a size of 0, which is replaced now that the strings are in.
  record.Bytes().SetU16(2, record.Size() - kRecordHeaderSize);
  const TBytes stream = record.Release();

  TSST loaded;
  loaded.LoadSSTRecord(TRecordReader(stream).LoadRecord());
  for (uint32_t index = 0; const TCase& test : cases) {
    const TStringId id = loaded.AttachToSST(index++);
    EXPECT_EQ(loaded.EntryText(id), test.text) << test.name;
    EXPECT_EQ(loaded.AddString(test.text) == id, test.plain) << test.name;
  }
}

TEST(SharedStrings, CountMoreReferencesThanAWordHolds) {
  TSST table;
  // The count of references stands right after the record header; cut to 16 bits, 65536 would read
  // as 0.
  EXPECT_EQ(ByteView(Saved(table, std::vector(65536, table.AddString(u"a")))).U32(4), 65536u);
}

TEST(SharedStrings, RefuseWhatACellCannotHold) {
  // One character more than the 32767 that a cell can hold.
  EXPECT_EQ(FailureOf([] { TSST().AddString(std::u16string(32768, u'a')); }), "Invalid String record");
  EXPECT_EQ(FailureOf([] { TSST().AttachToSST(0); }), "Error reading Excel records. File invalid");
}

}  // namespace
}  // namespace vantrel::test
