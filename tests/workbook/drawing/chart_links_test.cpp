/*
 * Checks that a workbook whose chart link record is shorter than it claims is refused on opening,
 * both directly in a chart and in a chart nested within it. The sound links go through the same
 * steps, which shows that a refusal comes from the link and not from the records built around it.
 */
#include <gmock/gmock.h>

#include "tests/support/failure.h"
#include "tests/support/test_workbook.h"
#include "workbook/records/record_id.h"

namespace vantrel::test {
namespace {

TEST(ChartLinks, ThatAreCutShortAreRefusedOnOpening) {
  constexpr uint16_t kChart = 0x20;
  const TBaseRecord chartBof(rec::kBof, ByteWriter().U16(0x0600).U16(kChart).Append(TBytes(12)).Release());
  const TBaseRecord eof(rec::kEof, {});
  const TBytes noTokens = {1, 2, 0, 0, 0, 0, 0, 0};
  // The last two bytes of the fixed part give the size of the tokens: 5 are promised here, but
  // only one follows.
  const TBytes fewerTokensThanSaid = {1, 2, 0, 0, 0, 0, 5, 0, 0x3B};
  const struct {
    const char* name;
    TBytes link;
    bool nested;
    const char* failure;
  } cases[] = {
      {"sound", noTokens, false, "(no failure)"},
      {"sound, in a chart within the chart", noTokens, true, "(no failure)"},
      {"no token size", TBytes(7), false, "Record with ID 0x1051 is invalid"},
      {"fewer tokens than said", fewerTokensThanSaid, false, "Record with ID 0x1051 is invalid"},
      {"the same, within", fewerTokensThanSaid, true, "Record with ID 0x1051 is invalid"},
  };
  for (const auto& [name, link, nested, failure] : cases) {
    TTestWorkbook book(2);
    // Exchanging the last BOF turns the last substream into a chart; the link then goes in just
    // before its closing record.
    TBaseRecordList records = book.Records();
    *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = chartBof;
    const TBaseRecord ai(rec::kChartAI, link);
    if (nested) {
      records.insert(records.end() - 1, {chartBof, ai, eof});
    } else {
      records.insert(records.end() - 1, ai);
    }
    EXPECT_EQ(FailureOf([&] { book.OpenRecords(records); }), failure) << name;
  }
}

}  // namespace
}  // namespace vantrel::test
