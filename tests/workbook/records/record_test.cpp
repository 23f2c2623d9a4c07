/*
 * Checks how records are put together from their CONTINUE records and how strings are read across
 * the joints. The streams are written by a TRecordWriter or given as bytes, loaded by a
 * TRecordReader and read through a TRecordCursor. Damaged input has to end in a message.
 */
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"
#include "workbook/strings/excel_string.h"

namespace vantrel::test {
namespace {

TEST(Record, ALongChainOfContinuesIsOneRecordAndIsWrittenBackAsRead) {
  TRecordWriter stream;
  stream.Write(rec::kPls, TBytes{1});
  // Every second CONTINUE is empty, the others hold one byte, so the joined data has 1 + 100,000
  // bytes. The empty ones must survive as well for the bytes to match.
  for (int i = 0; i < 200'000; ++i) stream.Write(rec::kContinue, TBytes(i % 2, 2));

  TRecordReader reader(stream.Bytes());
  const TBaseRecord record(reader.LoadRecord());
  EXPECT_FALSE(reader.PeekId());
  EXPECT_EQ(record.View().Joined().size(), 100'001u);
  TRecordWriter saved;
  saved.Write(record);
  EXPECT_TRUE(saved.Release() == stream.Release());
}

TEST(Record, AStringChangesItsWidthInAContinue) {
  // The CONTINUE starts with a width byte of its own: 1 makes the third character two bytes wide.
  const TBytes stream{0x07, 0x02, 5, 0, 3, 0, 0, 'a', 'b', 0x3C, 0, 3, 0, 1, 0xD1, 0x91};
  TRecordCursor cursor(TRecordReader(stream).LoadRecord());
  EXPECT_EQ(TExcelString::CreateFromData(TStrLenLength::Word, cursor).Value, u"ab金");
}

TEST(Record, BadInputGetsAMessage) {
  // The last two announce more than there is: 65535 characters, then 0xFFFFFFFF bytes of phonetic
  // data.
  const std::pair<TBytes, std::string> cases[] = {
      {{0x07, 0x02, 9, 0, 1}, "Error reading Excel records. File invalid"},
      {{0x2F, 0, 0, 0}, "File is password protected"},
      {{0x07, 0x02, 4, 0, 0xFF, 0xFF, 0, 'a'}, "Error reading record"},
      {{0x07, 0x02, 7, 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF}, "Error reading record"},
  };
  for (const auto& row : cases) {
    const auto read = [&] {
      TRecordCursor cursor(TRecordReader(row.first).LoadRecord());
      // The form of the shared strings, which may announce phonetic data too.
      TExcelString::CreateFromData(TStrLenLength::Word, cursor, TStringForm::Rich);
    };
    EXPECT_EQ(FailureOf(read), row.second);
  }
}

}  // namespace
}  // namespace vantrel::test
