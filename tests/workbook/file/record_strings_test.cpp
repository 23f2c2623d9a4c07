#include <gmock/gmock.h>

#include "tests/support/test_workbook.h"
#include "workbook/records/record_id.h"

namespace vantrel::test {
namespace {

// The byte after a string's count says whether its characters are 16-bit; [MS-XLS] reserves its other bits,
// and a writer that sets them must not make the text unreadable. Only the shared strings carry runs and
// phonetic data behind that byte.
TEST(RecordStrings, ReadOnlyTheWidthFromTheByteAfterTheCount) {
  constexpr uint8_t kReservedBits = 0xFC;
  const struct {
    const char* name;
    uint16_t id;
    size_t flagsAt;  // in the first record that has the id
    std::u16string (*read)(const TTestWorkbook&);
    std::u16string expected;
  } cases[] = {
      {"number format", rec::kFormat, 4,
       [](const TTestWorkbook& book) { return book->GetFormat(book->GetCellFormat(1, 1)).Format; }, u"0.000"},
      {"sheet name", rec::kBoundSheet, 7,
       [](const TTestWorkbook& book) { return book->GetActiveSheetName(); }, u"Sheet1"},
      {"font name", rec::kFont, 15, [](const TTestWorkbook& book) { return book->GetFont(0).Name; },
       u"Arial"},
      {"page header", rec::kHeader, 2, [](const TTestWorkbook& book) { return book->GetPageHeader(); },
       u"&CTop"},
      {"defined name", rec::kName, 14, [](const TTestWorkbook& book) { return book->GetRangeName(1); },
       u"Totals"},
      {"text of a formula", rec::kString, 2,
       [](const TTestWorkbook& book) { return book->GetCellValue(2, 1).AsWideText(); }, u"cached"},
      {"text cell", rec::kLabel, 8,
       [](const TTestWorkbook& book) { return book->GetCellValue(3, 1).AsWideText(); }, u"label"},
  };
  TTestWorkbook book;
  TCellFormat format = book->GetFormat(15);
  format.Format = u"0.000";
  book->SetCellFormat(1, 1, book->AddFormat(format));
  book->SetPageHeader(u"&CTop");
  book->AddRange({.Name = u"Totals", .RangeFormula = u"=Sheet1!$A$1:$B$2"});
  book->SetCellFormula(2, 1, u"=\"cached\"");
  TBaseRecordList records = book.Records();
  // A saved workbook keeps no results of formulas: give this one its text, and add a text cell.
  const auto formula = std::ranges::find(records, rec::kFormula, &TBaseRecord::Id);
  TBytes result = formula->Bytes().Copy();
  MutableByteView(result).SetU64(6, 0xFFFF'0000'0000'0000);
  formula->SetData(std::move(result));
  const TBytes chars = AsBytes(std::string_view("cached")).Copy();
  records.insert(formula + 1, {{rec::kString, ByteWriter().U16(6).U8(0).Append(chars).Release()},
                               {rec::kLabel, ByteWriter()
                                                 .U16(2)
                                                 .U16(0)
                                                 .U16(15)
                                                 .U16(5)
                                                 .U8(0)
                                                 .Append(AsBytes(std::string_view("label")))
                                                 .Release()}});
  for (const auto& test : cases) {
    book.OpenRecords(records);
    ASSERT_EQ(test.read(book), test.expected) << test.name;

    TBaseRecordList damaged = records;
    TBaseRecord& record = *std::ranges::find(damaged, test.id, &TBaseRecord::Id);
    TBytes data = record.Bytes().Copy();
    ASSERT_EQ(data.at(test.flagsAt) & ~1, 0) << test.name;
    data[test.flagsAt] |= kReservedBits;
    record.SetData(std::move(data));
    book.OpenRecords(damaged);
    EXPECT_EQ(test.read(book), test.expected) << test.name;
  }
}

// A string that ends its record is read as far as the record goes, when its count claims more: other
// readers open such files. A number format is saved with the count of what it holds.
TEST(RecordStrings, ReadWhatAStringAtTheEndOfItsRecordHolds) {
  const struct {
    const char* name;
    uint16_t id;
    size_t countAt;  // in the first record that has the id
    bool wordCount;
    std::u16string (*read)(const TTestWorkbook&);
    std::u16string expected;
  } cases[] = {
      {"number format", rec::kFormat, 2, true,
       [](const TTestWorkbook& book) { return book->GetFormat(book->GetCellFormat(1, 1)).Format; }, u"0.000"},
      {"sheet name", rec::kBoundSheet, 6, false,
       [](const TTestWorkbook& book) { return book->GetActiveSheetName(); }, u"Sheet1"},
      {"font name", rec::kFont, 14, false, [](const TTestWorkbook& book) { return book->GetFont(0).Name; },
       u"Arial"},
      {"text of a formula", rec::kString, 0, true,
       [](const TTestWorkbook& book) { return book->GetCellValue(2, 1).AsWideText(); }, u"cached"},
  };
  TTestWorkbook book;
  TCellFormat format = book->GetFormat(15);
  format.Format = u"0.000";
  book->SetCellFormat(1, 1, book->AddFormat(format));
  book->SetCellFormula(2, 1, u"=\"cached\"");
  TBaseRecordList records = book.Records();
  const auto formula = std::ranges::find(records, rec::kFormula, &TBaseRecord::Id);
  TBytes result = formula->Bytes().Copy();
  MutableByteView(result).SetU64(6, 0xFFFF'0000'0000'0000);
  formula->SetData(std::move(result));
  const TBytes chars = AsBytes(std::string_view("cached")).Copy();
  records.insert(formula + 1, {rec::kString, ByteWriter().U16(6).U8(0).Append(chars).Release()});
  for (const auto& test : cases) {
    TBaseRecordList damaged = records;
    TBaseRecord& record = *std::ranges::find_if(damaged, [&](const TBaseRecord& r) {
      return r.Id() == test.id && (test.id != rec::kFormat || r.Bytes().U16(0) >= 164);
    });
    const MutableByteView data = record.Bytes();
    test.wordCount ? data.SetU16(test.countAt, data.U16(test.countAt) + 1)
                   : data.SetU8(test.countAt, data.U8(test.countAt) + 1);
    book.OpenRecords(damaged);
    EXPECT_EQ(test.read(book), test.expected) << test.name;
    if (test.id != rec::kFormat) continue;
    const TBaseRecordList saved = book.Records();
    const auto written = std::ranges::find_if(
        saved, [](const TBaseRecord& r) { return r.Id() == rec::kFormat && r.Bytes().U16(0) >= 164; });
    ASSERT_NE(written, saved.end());
    EXPECT_EQ(written->Bytes().U16(2), 5) << test.name;
  }
}

}  // namespace
}  // namespace vantrel::test
