// The report window's exports by real clicks: the report through its template with each way of tying the
// detail to it, and the grid. xlrd reads the files.

#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/report_window_driver.h"
#include "tests/support/test_workbook.h"
#include "tests/support/xls_reader.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace fs = std::filesystem;

// Account 007 is not account 7, and A'1 has a quote. Each report ties the same detail by another key.
constexpr std::string_view kAccounts = R"(
  insert into fm_user values ('admin', null);
  insert into tdictionary values ('TELMORA', 1300, '01', '报表', null);
  create table accts (c_fundacco varchar2(12), l_serialno number(10), d_date date);
  insert into accts values ('007', 1, date '2024-02-27');
  insert into accts values ('A''1', 2, date '2024-02-28');
  insert into accts values ('7', 3, date '2024-02-29');
  create table trades (c_fundacco varchar2(12), l_serialno number(10), d_date date, f_amount number(16,2));
  insert into trades values ('007', 1, date '2024-02-27', 10);
  insert into trades values ('A''1', 2, date '2024-02-28', 20.5);
  insert into trades values ('007', 1, date '2024-02-27', 30);
  insert into trades values ('7', 3, date '2024-02-29', 40);
  insert into treportsearchfield values ('report', 'C_FUNDACCO', '账号', 100, 1, 1, null);
  insert into treportsearchfield values ('report', 'L_SERIALNO', '序号', 100, 1, 2, '2');
  insert into treportsearchfield values ('report', 'D_DATE', '日期', 100, 1, 3, null);
  insert into treportsearchfield values ('detail', 'F_AMOUNT', '金额', 100, 1, 1, null);
)";

// Each pair is a menu code and its caption. The detail's code gets a 'd' in front, so 1004 has the
// child d1004. SQL and template are the same for all five; code, caption and order are what
// differ.
constexpr const char* kReports[][2] = {
    {"1004", "按账号"}, {"1102", "按账号二"}, {"1103", "按序号"}, {"1001", "按日期"}, {"2000", "不关联"}};

class ReportExport : public testing::Test, public TReportWindowDriver {
 protected:
  // The base loads kAccounts first, because the loop below copies its search fields. Open comes
  // last so that the window finds the menu rows; a test that adds or changes a report later has to
  // call Open again.
  ReportExport() : TReportWindowDriver(kAccounts) {
    // The search fields of the placeholder codes are copied under the real ones: for 1004 the
    // three 'report' rows become 1004 and the 'detail' row becomes d1004. The copies carry other
    // codes, so the next round does not copy them again.
    for (int order = 1; const auto& [code, name] : kReports) {
      host.Run(
          fmt::format("insert into treportmenu values ('01', '{0}', '{1}', '0', {2}, 'accounts', "
                      "'select * from accts'); insert into treportmenu values ('01', 'd{0}', '明细', '{0}', "
                      "{3}, 'trades', 'select * from trades'); insert into treportsearchfield select "
                      "case c_menucode when 'report' then '{0}' else 'd{0}' end, c_fieldname, c_fielddesc, "
                      "l_fieldlength, l_type, l_orderid, c_sumlist from treportsearchfield where c_menucode "
                      "in ('report', 'detail')",
                      code, name, order, order + 1));
      order += 2;
    }
    fs::create_directory(host.Folder / "forms");
    host.SetParameter("Report", "ReportTemplateDir", (host.Folder / "forms").string());
    DrawTemplate();
    Open();
  }
  // A message that a test did not take fails it here, so a test has to take every message it
  // causes.
  ~ReportExport() override { EXPECT_THAT(user.TakeMessages(), IsEmpty()); }

  /// Each account, and under it the amounts of the detail rows that the template sees.
  void DrawTemplate() const {
    // Cells are given as row, column, so these are A1 and A2. The detail's range A2:A2 lies inside
    // the report's A1:A2, which makes the amounts repeat under each account: 007, 10, 30, then the
    // next account.
    TTestWorkbook design;
    design->SetCellValue(1, 1, "##vantrel##C_FUNDACCO");
    design->SetCellValue(2, 1, "##qryDetail##F_AMOUNT");
    design->AddRange({u"__vantrel__", u"=Sheet1!$A$1:$A$2"});
    design->AddRange({u"__qryDetail__", u"=Sheet1!$A$2:$A$2"});
    design->Save(true, Template());
  }

  fs::path Template() const { return host.Folder / "forms/accounts.xls"; }
  fs::path Output() const { return host.Folder / "out.xls"; }

  /// Answers the save dialog with a file name.
  /// What the save-as dialog proposed.
  struct TProposal {
    std::string name;
    std::string filter;
    std::string folder;
  };

  void SaveAs(const fs::path& file, TProposal* proposed = nullptr) {
    // The handler runs when a later Press opens the dialog. SaveAs therefore comes before that
    // Press, the file is copied into the handler, and the struct behind proposed has to live until
    // the Press is over.
    user.OnNextDialog([file, proposed](QDialog& dialog) {
      auto& name = Child<QLineEdit>(dialog, "fileNameEdit");
      if (proposed)
        *proposed = {name.text().toStdString(),
                     dynamic_cast<QFileDialog&>(dialog).selectedNameFilter().toStdString(),
                     dynamic_cast<QFileDialog&>(dialog).directory().absolutePath().toStdString()};
      name.setText(QString::fromStdString(file.string()));
      QTest::keyClick(&name, Qt::Key_Return);
    });
  }

  /// The first column of the written sheet, one cell a line.
  std::string Written() const {
    // Lines that start with '[' are sheet headings such as [1] 4 x 1. Of the others the text
    // before the first '|' is kept, or the whole line if there is none. A blank follows each cell,
    // hence the blank at the end of the expected strings.
    const std::string dump = ReadWithXlrd(Output());
    std::string cells;
    for (const std::string_view line : Split(dump, "\n")) {
      if (!line.empty() && !line.starts_with('[')) cells += std::string(line.substr(0, line.find('|'))) + ' ';
    }
    return cells;
  }

  std::string Success() const { return "提示: 导出报表[" + Output().string() + "]成功！"; }

  TDataSet& Detail() const { return *Child<TDataGrid>(*window, "dbgrdhDetail").DataSet(); }
};

TEST_F(ReportExport, TiesTheDetailToEachReportRowAsTheReportAsks) {
  // 007 has the trades of 10 and 30, A'1 that of 20.5 and 7 that of 40. Serial number and date run
  // parallel to the account, so every key finds the same trades. Comparing accounts as numbers
  // would put 40 under 007 too.
  constexpr const char* kFiltered = "t:007 n:10 n:30 t:A'1 n:20.5 t:7 n:40 ";
  const std::pair<const char*, const char*> cases[] = {
      {"按账号", kFiltered},
      {"按账号二", kFiltered},
      {"按序号", kFiltered},
      {"按日期", kFiltered},
      {"不关联", "t:007 n:10 n:20.5 n:30 n:40 t:A'1 n:10 n:20.5 n:30 n:40 t:7 n:10 n:20.5 n:30 n:40 "},
  };
  for (const auto& [report, cells] : cases) {
    SCOPED_TRACE(report);
    Pick(report);
    Press("刷新");
    TProposal proposed;
    SaveAs(Output(), &proposed);
    // The first round finds no file and gets no question. The later rounds overwrite the file of
    // the round before, so their first message is the warning.
    if (fs::exists(Output())) user.AnswerNextBox("是");
    Press("导出报表");
    EXPECT_EQ(proposed.name, std::string(report) + "_报表");
    EXPECT_EQ(proposed.filter, "Excel 97-2003 工作簿 (*.xls)") << "in the window's language";
    EXPECT_EQ(Written(), cells);
    const std::vector<std::string> messages = user.TakeMessages();
    EXPECT_EQ(messages.back(), Success());
    // A filter left on after the export would hide trades from the user on the detail page.
    EXPECT_FALSE(Detail().Active() && Detail().Filtered()) << "The detail shows all its rows again";
    EXPECT_EQ(Grid().DataSet()->Row(), 0) << "The report stays on its row";
  }
}

TEST_F(ReportExport, LeavesTheFormerFileWholeWhenTheTemplateIsMissingOrDamagedOrTheUserSaysNo) {
  ReplaceFile(Output(), AsBytes("the auditors' copy"));
  // Nothing has been queried yet, so both exports stop before the save dialog and no SaveAs is
  // queued for them.
  Press("导出报表");
  Press("导出数据");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("提示: 对不起，没有数据可以导出！", "提示: 对不起，没有数据可以导出！"))
      << "both exports say it in the same words";
  Press("刷新");

  SaveAs(Output());
  user.AnswerNextBox("否");
  Press("导出报表");
  EXPECT_THAT(user.TakeMessages(), ElementsAre("警告: 文件已存在，是否覆盖！"));

  // The user agrees to overwrite this time, yet the old file must stay, so the bad template has to
  // be noticed before that file is touched.
  ReplaceFile(Template(), AsBytes("not a workbook"));
  SaveAs(Output());
  user.AnswerNextBox("是");
  Press("导出报表");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("警告: 文件已存在，是否覆盖！", StartsWith("错误: 导出报表出错！详细信息：")));

  // A missing template is reported before a file name is asked for, so this Press needs no SaveAs.
  fs::remove(Template());
  Press("导出报表");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("提示: 模板（" + Template().string() + "）不存在，请联系供应商，是否已提供模板！"));
  ASSERT_TRUE(RevealEditReport());
  Press("编辑报表");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("提示: 模板（" + Template().string() + "）不存在，请联系供应商，是否已提供模板"));
  EXPECT_TRUE(ReadTextFile(Output()) == "the auditors' copy");
}

// By its name, or by a link in the folder: at the template, above it, or above a template that is not there.
TEST_F(ReportExport, ATemplateOutsideTheTemplateFolderIsMissing) {
  // A real workbook lies just outside the folder, so three of the four names lead to a file that
  // exists and must still be reported as missing. Only up/none leads to nothing.
  fs::copy_file(Template(), host.Folder / "accounts.xls");
  fs::create_symlink("../accounts.xls", host.Folder / "forms/link.xls");
  fs::create_symlink("..", host.Folder / "forms/up");
  const char* names[] = {"../accounts", "link", "up/accounts", "up/none"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    host.Run(fmt::format("update treportmenu set c_template = '{}' where c_menucode = '1004'", name));
    Open();
    Pick("按账号");
    Press("刷新");
    // The message shows the path tidied as text: forms/../accounts becomes accounts, while
    // forms/up/accounts keeps its link. The extension is added after that.
    const fs::path file = (host.Folder / "forms" / name).lexically_normal().string() + ".xls";
    const std::string missing = "提示: 模板（" + file.string() + "）不存在，请联系供应商，是否已提供模板";
    Press("导出报表");
    EXPECT_THAT(user.TakeMessages(), ElementsAre(missing + "！"));
    ASSERT_TRUE(RevealEditReport());
    Press("编辑报表");
    EXPECT_THAT(user.TakeMessages(), ElementsAre(missing));
    EXPECT_FALSE(fs::exists(Output()));
  }
}

// A template without any band wrote itself unfilled under "成功".
TEST_F(ReportExport, SaysThatATemplateWithoutABandFillsNothing) {
  TTestWorkbook design;
  design->SetCellValue(1, 1, "##vantrel##C_FUNDACCO");
  ReplaceFile(Template(), AsBytes(design.Saved()));
  Pick("按账号");
  Press("刷新");
  SaveAs(Output());
  Press("导出报表");
  EXPECT_THAT(
      user.TakeMessages(),
      ElementsAre(StartsWith("错误: 导出报表出错！详细信息：模板中没有报表区域，没有填入任何数据。")));
  EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(ReportExport, SaysWhyAReportTooLongForASheetCannotBeFilled) {
  host.Run("create table digits (n number(1))");
  // The query joins five copies of the ten digits. With e.n below 7 that makes 7 * 10000 = 70000
  // rows, numbered 0 to 69999, more than the 65536 an .xls sheet holds.
  for (int digit = 0; digit < 10; ++digit) host.Run(fmt::format("insert into digits values ({})", digit));
  host.Run(
      "insert into treportmenu values ('01', '3000', '长报表', '0', 20, 'accounts', 'select a.n + 10 * b.n + "
      "100 * c.n + 1000 * d.n + 10000 * e.n c_fundacco from digits a, digits b, digits c, digits d, digits e "
      "where e.n < 7'); insert into treportmenu values ('01', 'd3000', '明细', '3000', 21, 'trades', 'select "
      "* "
      "from trades')");
  Open();
  Pick("长报表");
  Press("刷新");
  SaveAs(Output());
  Press("导出报表");
  EXPECT_THAT(
      user.TakeMessages(),
      ElementsAre("错误: 导出报表出错！详细信息：报表共 70000 行，填入模板后超出了工作表的 65536 行。"
                  "请缩小查询范围后再导出，或用导出数据导出（Ivalid arguments to call InsertAndCopyRows）"));
  EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(ReportExport, SaysWhyAReportWiderThanASheetCannotBeFilled) {
  std::string columns;
  // Builds "0 c0, 1 c1" and so on up to "299 c299", 300 columns against the 256 of an .xls sheet.
  for (int col = 0; col < 300; ++col) columns += fmt::format("{}{} c{}", col ? ", " : "", col, col);
  host.Run(fmt::format(
      "insert into treportmenu values ('01', '3001', '宽报表', '0', 20, 'wide', 'select {}')", columns));
  TTestWorkbook design;
  // The star puts all fields of a row side by side. Filling starts in column A and fails at column
  // 257, the index that the message names.
  design->SetCellValue(1, 1, "##vantrel##*");
  design->AddRange({u"__MAIN__", u"=Sheet1!$A$1:$A$1"});
  design->Save(true, host.Folder / "forms/wide.xls");
  Open();
  Pick("宽报表");
  Press("刷新");
  SaveAs(Output());
  Press("导出报表");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("错误: 导出报表出错！详细信息：报表填入模板后超出了工作表的 256 列，没有导出。"
                          "请减少报表的字段或模板中的列后再导出（The index \"257\" of the property "
                          "\"Column\" is not in the range 1-256）"));
  EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(ReportExport, WritesTheGridOfTheActivePage) {
  Press("刷新");
  // Row 0 is account 007, so the detail page comes to the front with the trades of 10 and 30.
  DoubleClickRow(0);
  TProposal proposed;
  SaveAs(Output(), &proposed);
  Press("导出数据");
  EXPECT_EQ(proposed.name, "明细");
  EXPECT_EQ(proposed.filter, "Excel (*.xls)文件格式 (*.xls)") << "the format that the engine writes";
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Nothing has been saved yet, so the dialog starts in the documents folder, or in the home
  // folder if there is none.
  EXPECT_EQ(proposed.folder, (QDir(documents).exists() ? documents : QDir::homePath()).toStdString())
      << "not the program's folder";
  EXPECT_THAT(user.TakeMessages(), ElementsAre("提示: 导出数据完成"));
  EXPECT_EQ(ReadWithXlrd(Output()), "[1] 4 x 1\nt:金额\nn:10\nn:30\n\n");

  TurnTo(0);
  SaveAs(Output(), &proposed);
  user.AnswerNextBox("是");
  Press("导出数据");
  EXPECT_THAT(user.TakeMessages(), ElementsAre("警告: 文件已存在，是否覆盖！", "提示: 导出数据完成"));
  EXPECT_EQ(proposed.folder, Output().parent_path().string()) << "the folder last used";
  // The last row holds the totals: 3 for the three accounts, and 1 + 2 + 3 = 6 for L_SERIALNO, the
  // one field with a c_sumlist.
  EXPECT_EQ(
      ReadWithXlrd(Output()),
      "[1] 5 x 3\nt:账号|t:序号|t:日期\nt:007|n:1|d:2024-02-27 00:00:00\nt:A'1|n:2|d:2024-02-28 00:00:00\n"
      "t:7|n:3|d:2024-02-29 00:00:00\nt:3|n:6|\n");
}

// A text longer than a cell holds is cut, and both exports say so in their message of success.
TEST_F(ReportExport, SaysHowManyTextsWereCutToWhatACellHolds) {
  // zeroblob gives 20000 zero bytes and replace turns each into two characters, so the text has
  // 40000, above the limit of 32767.
  host.Run("insert into accts values (replace(zeroblob(20000), x'00', '长文'), 4, null)");
  Pick("不关联");
  Press("刷新");
  // Only the account cell is too long, and the template writes it once per account, so both
  // exports count 1.
  const std::string note = "\n有 1 个单元格的文字超过 32767 个字符，只写入了前 32767 个字符。";
  SaveAs(Output());
  Press("导出数据");
  EXPECT_THAT(user.TakeMessages(), ElementsAre("提示: 导出数据完成" + note));
  SaveAs(Output());
  user.AnswerNextBox("是");
  Press("导出报表");
  EXPECT_THAT(user.TakeMessages(), ElementsAre("警告: 文件已存在，是否覆盖！", Success() + note));
}

TEST_F(ReportExport, ShowsWhyTheGridCouldNotBeWrittenAndClaimsNoSuccess) {
  Press("刷新");
  // This folder does not exist. Expecting exactly one message also rules out a word of success
  // after the error.
  SaveAs(host.Folder / "no/such/folder/out.xls");
  Press("导出数据");
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre(StartsWith("错误: 生成Excel文件【" +
                                     (host.Folder / "no/such/folder/out.xls").string() + "】出错!")));
}

}  // namespace
}  // namespace vantrel::test
