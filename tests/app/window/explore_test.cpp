// Long random walks through the report window, as a user clicks it, with the window's invariants checked
// after every step. A failure prints the seed and the steps; VANTREL_EXPLORE_SEED replays one seed, and
// VANTREL_EXPLORE_STEPS and VANTREL_EXPLORE_SEEDS make the walk longer.

#include <random>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/report_window_driver.h"
#include "tests/support/test_workbook.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Every shape of report: three levels, two levels, a detail linked for the export, one level, a broken one.
constexpr std::string_view kSample = R"(
  insert into fm_user values ('admin', null);
  insert into tsysparameter values ('TELMORA', 'QUERNSIDE', 'OrvLogEvent', '2', null);
  insert into tdictionary values ('TELMORA', 1300, '01', '反洗钱', null);
  insert into tqueryfieldvalue values ('C_RISK', '3', 'H:高;L:低');

  create table subjects (c_subjectlogid varchar2(9), c_risk varchar2(1), f_sum number(16,2), l_serialno number(9));
  insert into subjects values ('s1', 'L', 10.5, 1);
  insert into subjects values ('s2', 'H', 200, 2);
  insert into subjects values ('s3', 'L', 9, 2);
  create table trades (c_translogid varchar2(9), c_subjectlogid varchar2(9), l_serialno number(9));
  insert into trades values ('t1', 's1', 1);
  insert into trades values ('t2', 's2', 2);
  insert into trades values ('t3', 's2', 2);
  create table days (d_date date);
  insert into days values (to_date('2024-02-28', 'yyyy-mm-dd'));
  insert into days values (to_date('2024-02-29', 'yyyy-mm-dd'));

  insert into treportmenu values ('01', '1007', '主体', null, 1, 'subjects', 'select * from subjects where :ONLY');
  insert into treportmenu values ('01', '1008', '交易', '1007', 2, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '1009', '流水', '1008', 3, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '1001', '每日', '0', 4, 'days', 'select * from days');
  insert into treportmenu values ('01', '1002', '当日', '1001', 5, 'days', 'select * from days');
  insert into treportmenu values ('01', '1103', '序号', '0', 6, 'subjects', 'select * from subjects');
  insert into treportmenu values ('01', '1104', '序号明细', '1103', 7, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '5', '单表', '0', 8, 'subjects', 'select * from subjects');
  insert into treportmenu values ('01', '6', '损坏', '0', 9, 'none', 'select * from nowhere');
  insert into treportsearchmacro values ('1007', ':ONLY', '3', 'C_RISK', '风险', '1', '1=1');
  insert into treportcondition values ('1007', '[Main]
Advanced=1
[SQL]
SQL0=f_sum > 10');
  insert into treportsearchfield values ('1007', 'C_SUBJECTLOGID', '编号', 100, 1, 1, null);
  insert into treportsearchfield values ('1007', 'C_RISK', '风险', 100, 1, 2, null);
  insert into treportsearchfield values ('1007', 'F_SUM', '金额', 100, 1, 3, '2');
  insert into treportsearchfield values ('1008', 'C_TRANSLOGID', '交易', 100, 1, 1, null);
  insert into treportsearchfield values ('1009', 'C_TRANSLOGID', '交易', 100, 1, 1, null);
  insert into treportsearchfield values ('1009', 'C_SUBJECTLOGID', '主体', 100, 2, 2, null);
  insert into treportsearchfield values ('1001', 'D_DATE', '日期', 100, 1, 1, null);
  insert into treportsearchfield values ('1002', 'D_DATE', '日期', 100, 1, 1, null);
  insert into treportsearchfield values ('1103', 'L_SERIALNO', '序号', 80, 1, 1, null);
  insert into treportsearchfield values ('1103', 'F_SUM', '金额', 80, 3, 2, '3');
  insert into treportsearchfield values ('1104', 'C_TRANSLOGID', '交易', 100, 1, 1, null);
  insert into treportsearchfield values ('1104', 'L_SERIALNO', '序号', 100, 1, 2, null);
  insert into treportsearchfield values ('5', 'C_SUBJECTLOGID', '编号', 100, 1, 1, '1');
  insert into treportsearchfield values ('6', 'X', '无', 100, 1, 1, null);
)";

/// Each report of the tree with the menus of its levels: the tabs' captions and the codes of the columns.
struct TSampleReport {
  const char* caption;
  std::vector<std::pair<const char*, const char*>> levels;  // caption, menu code
};

const std::vector<TSampleReport> kTree = {
    {"主体", {{"主体", "1007"}, {"交易", "1008"}, {"流水", "1009"}}},
    {"每日", {{"每日", "1001"}, {"当日", "1002"}}},
    {"序号", {{"序号", "1103"}, {"序号明细", "1104"}}},
    {"单表", {{"单表", "5"}}},
    {"损坏", {{"损坏", "6"}}},
};
constexpr const char* kRoot = "反洗钱";
constexpr const char* kGridNames[] = {"dbgrdhReport", "dbgrdhDetail", "dbgrdhDetailDet"};

// The sanitizers' build walks longer by itself, so that the suite there is also the long run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 500;
constexpr int kDefaultSeeds = 10;
#else
constexpr int kDefaultSteps = 100;
constexpr int kDefaultSeeds = 3;
#endif

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::stoi(text) : fallback;
}

class Explorer : public TReportWindowDriver, public QObject {
 public:
  explicit Explorer(uint64_t seed) : TReportWindowDriver(kSample), FRandom(seed) {
    fs::create_directory(host.Folder / "forms");
    host.SetParameter("Report", "ReportTemplateDir", (host.Folder / "forms").string());
    DrawTemplate("subjects", "C_SUBJECTLOGID", "C_TRANSLOGID");
    DrawTemplate("trades", "C_TRANSLOGID", "C_TRANSLOGID");
    DrawTemplate("days", "D_DATE", "D_DATE");
    for (const TSampleReport& report : kTree)
      for (const auto& [caption, code] : report.levels)
        FFields[code] = host.Rows(fmt::format(
            "select upper(c_fieldname) from treportsearchfield where c_menucode = '{}' order by 1", code));
    // Before the answers of the driver, which then find the action for a dialog that is not a message box.
    qApp->installEventFilter(this);
    Open();
    FShown = &kTree.front();
    FLogRows = LogRows();
  }

  /// Runs one random step and checks the invariants. False once a check has failed.
  bool Step() {
    FQueries = 0;
    FConfirmed = FRefreshed = false;
    try {
      FSteps.push_back(RandomStep());
    } catch (const std::exception& error) {
      FSteps.push_back("(failed)");
      ADD_FAILURE() << error.what();
      return false;
    }
    const std::vector<std::string> messages = user.TakeMessages();
    if (std::getenv("VANTREL_EXPLORE_TRACE"))
      fmt::print(stderr, "{}: {}\n", FSteps.back(), fmt::join(messages, " | "));
    const bool failed =
        std::ranges::any_of(messages, [](const std::string& m) { return m.starts_with("错误"); });
    if (FConfirmed && !failed) ++FQueries;  // the condition dialog logs a condition that ran
    // A refresh of the report level logs once it has run, and so does the one after a condition.
    if ((FRefreshed || (FConfirmed && FActiveBefore == 0)) && !failed) ++FQueries;
    return CheckInvariants();
  }

  std::string Steps() const { return fmt::format("{}", fmt::join(FSteps, "\n  ")); }

 private:
  template <class T>
  T Pick(T below) {
    return std::uniform_int_distribution<T>(0, below - 1)(FRandom);
  }
  bool Chance(int percent) { return Pick(100) < percent; }

  void DrawTemplate(const std::string& name, const char* reportField, const char* detailField) const {
    TTestWorkbook design;
    design->SetCellValue(1, 1, "##vantrel##" + std::string(reportField));
    design->SetCellValue(2, 1, "##qryDetail##" + std::string(detailField));
    design->AddRange({u"__vantrel__", u"=Sheet1!$A$1:$A$2"});
    design->AddRange({u"__qryDetail__", u"=Sheet1!$A$2:$A$2"});
    design->Save(true, host.Folder / "forms" / (name + ".xls"));
  }

  int LogRows() { return std::stoi(host.Rows("select count(*) from torvoplog")); }
  bool ReportSelected() const { return Button("BtnReflash").isEnabled(); }

  std::string RandomStep() {
    FActiveBefore = Tabs().currentIndex();
    switch (Pick(11)) {
      case 0: {
        const Qt::Key key = Chance(50) ? Qt::Key_Up : Qt::Key_Down;
        QTest::keyClick(&Tree(), key);
        const QTreeWidgetItem* node = Tree().currentItem();
        const auto shown = std::ranges::find(kTree, node->text(0).toStdString(), &TSampleReport::caption);
        if (shown != kTree.end()) FShown = &*shown;
        return fmt::format("key {} to {}", key == Qt::Key_Up ? "up" : "down", node->text(0).toStdString());
      }
      case 1: {
        const size_t choice = Pick(kTree.size() + 1);
        const char* caption = choice == kTree.size() ? kRoot : kTree[choice].caption;
        TReportWindowDriver::Pick(caption);
        if (choice < kTree.size()) FShown = &kTree[choice];
        return fmt::format("pick {}", caption);
      }
      case 2: {
        std::vector<int> visible;
        for (int page = 0; page < Tabs().count(); ++page)
          if (Tabs().isTabVisible(page)) visible.push_back(page);
        const int page = visible[Pick(visible.size())];
        TurnTo(page);
        return fmt::format("tab {}", page);
      }
      case 3: {
        const int rows = std::min(Grid().DataSet()->RecordCount(), 4);
        if (rows == 0) return "double-click an empty grid (skipped)";
        const int row = Pick(rows);
        DoubleClickRow(row);
        return fmt::format("double-click row {} on tab {}", row, FActiveBefore);
      }
      case 4: {
        const std::vector<size_t> columns = Grid().Setup().VisibleColumns();
        if (columns.empty()) return "title of a grid without columns (skipped)";
        const size_t column = columns[Pick(columns.size())];
        ClickTitle(column);
        return fmt::format("title {} on tab {}", column, FActiveBefore);
      }
      case 5:
        FRefreshed = ReportSelected() && FActiveBefore == 0;
        Press("刷新");
        return fmt::format("刷新 on tab {}", FActiveBefore);
      case 6:
        Press("查询条件");
        return fmt::format("查询条件 on tab {}", FActiveBefore);
      case 7: {
        const char* items[] = {"nSave", "nRecover", "nConfigStye", "nField"};
        const char* item = items[Pick(4)];
        Child<QAction>(*window, item).trigger();
        return fmt::format("{} on tab {}", item, FActiveBefore);
      }
      case 8:
        Press("导出报表");
        return fmt::format("导出报表 on tab {}", FActiveBefore);
      case 9:
        Press("导出数据");
        return fmt::format("导出数据 on tab {}", FActiveBefore);
      default:
        if (!Button("rztbtnEditReport").isVisible()) {
          EXPECT_TRUE(RevealEditReport());
        }
        Press("编辑报表");
        return fmt::format("编辑报表 on tab {}", FActiveBefore);
    }
  }

  /// Gives the driver's answers the action for each dialog that is not a message box, as it opens.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(object);
    if (event->type() != QEvent::Show || event->spontaneous() || !dialog || !dialog->isModal() ||
        qobject_cast<QMessageBox*>(dialog) || dialog->objectName() == "frmProgress")
      return false;
    if (qobject_cast<QFileDialog*>(dialog)) {
      const fs::path file = host.Folder / (Chance(50) ? "a" : "b");
      user.OnNextDialog([file](QDialog& shown) {
        auto& name = Child<QLineEdit>(shown, "fileNameEdit");
        name.setText(QString::fromStdString(file.string()));
        QTest::keyClick(&name, Qt::Key_Return);
      });
    } else if (dialog->findChild<QPlainTextEdit*>("mmoSQL")) {
      user.OnNextDialog([this](QDialog& shown) { AnswerConditions(shown); });
    } else if (dialog->findChild<QWidget*>("lstField") || dialog->findChild<QWidget*>("edtNum")) {
      user.OnNextDialog([this](QDialog& shown) { Click(shown, Chance(50) ? "确定" : "取消"); });
    } else {
      user.OnNextDialog([](QDialog&) {});  // the template editor, closed as it opened
    }
    return false;
  }

  void AnswerConditions(QDialog& dialog) {
    if (Chance(20)) {
      auto& memo = Child<QPlainTextEdit>(dialog, "mmoSQL");
      if (memo.isReadOnly()) Click(dialog, "高级");
      memo.selectAll();
      const char* texts[] = {"1=1", "f_sum > 10", "no such thing", "l_serialno = 2"};
      QTest::keyClicks(&memo, texts[Pick(4)]);
    } else {
      for (int rows = Pick(3); rows > 0; --rows) {
        Click(dialog, "增加条件");
        const QList<QWidget*> added = dialog.findChildren<QWidget*>("gfc");
        if (added.isEmpty()) break;  // a level without fields to offer
        const QWidget& row = *added.back();
        if (auto* fields = row.findChild<QComboBox*>("cbbFields"); fields && fields->count() > 0)
          fields->setCurrentIndex(Pick(fields->count()));
        const char* values[] = {"s2", "1", "10.5", "", "t'3"};
        if (auto* value = row.findChild<QLineEdit*>("edt1"); value && value->isEnabled())
          QTest::keyClicks(value, values[Pick(5)]);
      }
    }
    FConfirmed = Chance(70);
    Click(dialog, FConfirmed ? "确定" : "取消");
    // A condition that the dialog refused leaves it open; it is then cancelled.
    FConfirmed = FConfirmed && !dialog.isVisible();
  }

  bool CheckInvariants() {
    const auto failure = [](const std::string& what) {
      ADD_FAILURE() << what;
      return false;
    };
    if (!window || !window->isVisible()) return failure("the window is gone");
    std::vector<std::string> tabs;
    for (int page = 0; page < Tabs().count(); ++page)
      if (Tabs().isTabVisible(page)) tabs.push_back(Tabs().tabText(page).toStdString());
    std::vector<std::string> chain;
    chain.reserve(FShown->levels.size());
    for (const auto& level : FShown->levels) chain.emplace_back(level.first);
    if (tabs != chain) return failure(fmt::format("tabs {} for the menus {}", tabs, chain));
    if (!Tabs().isTabVisible(Tabs().currentIndex())) return failure("a hidden tab is in front");
    for (size_t level = 0; level < FShown->levels.size(); ++level) {
      std::vector<std::string> columns;
      for (const TGridColumn& column : Child<TDataGrid>(*window, kGridNames[level]).Setup().columns)
        columns.push_back(UpperCase(column.fieldName));
      std::ranges::sort(columns);
      const std::string shown = fmt::format("{}", fmt::join(columns, ";"));
      // A report whose columns could not be read shows none.
      if (!columns.empty() && shown != FFields[FShown->levels[level].second])
        return failure(fmt::format("grid {} shows the columns {}", level, shown));
    }
    const int rows = LogRows();
    if (rows - FLogRows != FQueries)
      return failure(fmt::format("the log grew by {} rows for {} queries", rows - FLogRows, FQueries));
    FLogRows = rows;
    return true;
  }

  std::mt19937_64 FRandom;
  std::map<std::string, std::string> FFields;
  const TSampleReport* FShown = nullptr;
  std::vector<std::string> FSteps;
  int FLogRows = 0;
  int FQueries = 0;
  int FActiveBefore = 0;
  bool FConfirmed = false;
  bool FRefreshed = false;
};

TEST(ExploreWindow, KeepsItsInvariantsOnLongRandomWalks) {
  const int steps = EnvironmentNumber("VANTREL_EXPLORE_STEPS", kDefaultSteps);
  // A seed given alone is replayed alone; VANTREL_EXPLORE_SEEDS walks that many from the first.
  const int count =
      EnvironmentNumber("VANTREL_EXPLORE_SEEDS", std::getenv("VANTREL_EXPLORE_SEED") ? 1 : kDefaultSeeds);
  const int first = EnvironmentNumber("VANTREL_EXPLORE_SEED", 1);
  for (int seed = first; seed < first + count; ++seed) {
    // Printed first, so that a crash still names what to replay.
    fmt::print(stderr, "Exploring: VANTREL_EXPLORE_SEED={} VANTREL_EXPLORE_STEPS={}\n", seed, steps);
    Explorer explorer(seed);
    for (int step = 0; step < steps; ++step) {
      if (!explorer.Step()) {
        ADD_FAILURE() << fmt::format(
            "Replay with VANTREL_EXPLORE_SEED={} VANTREL_EXPLORE_STEPS={}; steps:\n  {}", seed, step + 1,
            explorer.Steps());
        return;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::test
