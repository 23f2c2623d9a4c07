// LibreOffice writes the template, template_probe fills it, and LibreOffice reads and recalculates the
// result.

#include "tests/support/libre_office.h"
#include "tests/support/template_probe.h"
#include "tests/templates/report_test.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;

class LibreOffice : public TReportTest {
 protected:
  bool Convert(const std::string& file, std::string_view filter) {
    const bool succeeded = ConvertWithLibreOffice(directory.Path(), {file}, filter);
    output = ReadTextFile(directory / "output");
    return succeeded;
  }

  /// Fills trades.xls into out.xls, with the clients and the trades that `detailSql` gives each of them.
  bool Probe(std::string_view detailSql) {
    const bool succeeded = RunTemplateProbe(directory.Path(), "trades.xls", database.File(), "out.xls",
                                            {"C=select * from clients", fmt::format("T:C={}", detailSql)});
    output = ReadTextFile(directory / "output");
    return succeeded;
  }

  /// What LibreOffice or the probe printed last.
  std::string output;
};

TEST_F(LibreOffice, WritesATemplateAndRecalculatesTheReport) {
  database.Run("update clients set photo = null");
  ASSERT_TRUE(Convert(VANTREL_SOURCE_DIR "/tests/templates/data/trades.fods", "xls")) << output;
  ASSERT_TRUE(Probe("select * from trades where client = :id")) << output;
  EXPECT_FALSE(Probe("select 1 id from dual"));  // and leaves the file as it is
  EXPECT_EQ(output, "Field not found: \"amount\"\n");

  ASSERT_TRUE(
      Convert("out.xls", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"));
  EXPECT_EQ(ReadTextFile(directory / "out-Trades.csv"),
            "2024-01-01,,\n"
            "Client 张三,,\n11,100.1,200.2\n12,20,40\nSubtotal,120.1,\n"
            "Client Li,,\nSubtotal,0,\n"
            "Client Wang,,\n31,3,6\n32,4,8\n33,,0\nSubtotal,7,\n"
            "Total,127.1,\n");
  EXPECT_EQ(ReadTextFile(directory / "out-Summary.csv"), "127.1,254.2\n");

  ASSERT_TRUE(Convert("out.xls", "fods"));
  const std::string document = ReadTextFile(directory / "out.fods");
  EXPECT_EQ(Split(document, "table:number-columns-spanned=\"2\"").size() - 1, 3U);
  EXPECT_EQ(Split(document, "draw:name=\"##C##photo##PNG\"").size() - 1, 3U);
  EXPECT_THAT(document, HasSubstr(R"(target-range-address="Trades.B3:Trades.B4 Trades.B9:Trades.B11")"));

  ASSERT_TRUE(Convert("out.xls", "html")) << output;  // its flat document leaves comments out
  const std::string page = ReadTextFile(directory / "out.html");
  for (const char* client : {"1", "2", "3"})
    EXPECT_THAT(page, HasSubstr(fmt::format("<comment>No. {}</comment>", client)));
}

// Each client gets a sheet of its trades by region, and the cover follows the first of them.
TEST_F(LibreOffice, RecalculatesGroupsOnPageSheets) {
  design->NewFile(2);
  design->SetActiveSheet(2);
  design->SetActiveSheetName(u"Page");
  Draw({"Client <##C##name>", "[<##Tregiongroup##region>]", "#$T$$region##id|#$T$$region##amount",
        "...delete row...", "Subtotal|=SUBTOTAL(9,B2:B4)", "...delete row...", "Total|=SUBTOTAL(9,B1:B6)"},
       {{"__MAIN__", 1, 7}, {"__Tregiongroup__", 2, 5}, {"__Tregiondetail__", 3, 3}});
  design->SelectSheet(2);
  design->SetActiveSheet(1);
  Draw({"=Page!B7", "=Page!A1"});
  report.SetPagesDataSet(&clients);
  report.PagesDataField = "name";
  Run();

  ASSERT_TRUE(
      Convert("report.xls", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"));
  EXPECT_EQ(ReadTextFile(directory / "report-Sheet1.csv"), "120.1\nClient 张三\n");
  EXPECT_EQ(ReadTextFile(directory / "report-张三.csv"),
            "Client 张三,\n[south],\n11,100.1\nSubtotal,100.1\n[north],\n12,20\nSubtotal,20\nTotal,120.1\n");
  EXPECT_EQ(ReadTextFile(directory / "report-Li.csv"), "Client Li,\nTotal,0\n");
  EXPECT_EQ(ReadTextFile(directory / "report-Wang.csv"),
            "Client Wang,\n[],\n31,3\nSubtotal,3\n[south],\n32,4\n33,\nSubtotal,4\nTotal,7\n");
}

}  // namespace
}  // namespace vantrel::test
