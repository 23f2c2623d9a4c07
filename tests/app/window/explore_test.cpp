// Long random walks through the report window, as a user clicks it and types into it, with the window
// checked after every step: its tabs and columns, each grid's rows and footers against what SQLite itself
// gives for the grid's SQL, the operation log, and every message box. A failure, or a crash, prints the seed
// and the steps; VANTREL_EXPLORE_SEED replays one seed, VANTREL_EXPLORE_STEPS and VANTREL_EXPLORE_SEEDS make
// the walk longer, VANTREL_EXPLORE_SECONDS ends it clean after that time, and VANTREL_EXPLORE_TRACE prints
// each step as it is taken.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <limits>
#include <random>
#include <regex>
#include <set>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "app/session/column_tags.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/support/report_window_driver.h"
#include "tests/support/sqlite_oracle.h"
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

  insert into treportmenu values ('01', '1007', '主体', null, 1, 'subjects', 'select * from subjects where :ONLY and :LEAST');
  insert into treportmenu values ('01', '1008', '交易', '1007', 2, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '1009', '流水', '1008', 3, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '1001', '每日', '0', 4, 'days', 'select * from days');
  insert into treportmenu values ('01', '1002', '当日', '1001', 5, 'days', 'select * from days');
  insert into treportmenu values ('01', '1103', '序号', '0', 6, 'subjects', 'select * from subjects');
  insert into treportmenu values ('01', '1104', '序号明细', '1103', 7, 'trades', 'select * from trades');
  insert into treportmenu values ('01', '5', '单表', '0', 8, 'single', 'select * from subjects');
  insert into treportmenu values ('01', '6', '损坏', '0', 9, 'none', 'select * from nowhere');
  insert into treportsearchmacro values ('1007', ':ONLY', '3', 'C_RISK', '风险', '1', '1=1');
  insert into treportsearchmacro values ('1007', ':LEAST', '1', 'F_SUM', '起点', '2', '1=1');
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
constexpr const char* kBroken = "损坏";
constexpr const char* kGridNames[] = {"dbgrdhReport", "dbgrdhDetail", "dbgrdhDetailDet"};

/// The columns that each menu's rows have, so that the walk knows which free SQL a level can run.
const std::map<std::string, std::set<std::string>> kColumnsOf = {
    {"1007", {"C_SUBJECTLOGID", "C_RISK", "F_SUM", "L_SERIALNO"}},
    {"1103", {"C_SUBJECTLOGID", "C_RISK", "F_SUM", "L_SERIALNO"}},
    {"5", {"C_SUBJECTLOGID", "C_RISK", "F_SUM", "L_SERIALNO"}},
    {"1008", {"C_TRANSLOGID", "C_SUBJECTLOGID", "L_SERIALNO"}},
    {"1009", {"C_TRANSLOGID", "C_SUBJECTLOGID", "L_SERIALNO"}},
    {"1104", {"C_TRANSLOGID", "C_SUBJECTLOGID", "L_SERIALNO"}},
    {"1001", {"D_DATE"}},
    {"1002", {"D_DATE"}},
};

/// Free SQL, with the column that it needs; none for one that no level can run.
const std::pair<const char*, const char*> kFreeSql[] = {
    {"1=1", ""}, {"f_sum > 10", "F_SUM"}, {"no such thing", nullptr}, {"l_serialno = 2", "L_SERIALNO"}};

enum class TKind { Text, Number, Date };
const std::map<std::string, TKind> kKindOf = {
    {"F_SUM", TKind::Number}, {"L_SERIALNO", TKind::Number}, {"D_DATE", TKind::Date}};

/// What a user may type for each kind, right or wrong; a numeric editor drops the letters.
const std::map<TKind, std::vector<const char*>> kTyped = {
    {TKind::Text, {"s2", "t", "t'3", "s"}},
    {TKind::Number, {"10.5", "-5", "9", "100,250.5", "2,9", "1-2", "2x00", "0.5.1"}},
    {TKind::Date, {"2024-02-28", "20240229", "2024-2-9", "2024-13-01", "2024-02-30"}},
};

// The default walk weighs its steps toward what went wrong before, such as drilling and then picking
// another report; the sanitizers' build walks longer by itself, so that the suite there is also the long run.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 500;
constexpr int kDefaultSeeds = 5;
#else
constexpr int kDefaultSteps = 400;
constexpr int kDefaultSeeds = 4;
#endif

/// A date as the condition editor takes it, typed whole; none for one that the calendar does not have.
std::optional<std::string> TypedDate(const std::string& typed) {
  static const std::regex separated(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
  static const std::regex compact(R"(\s*(\d{4})(\d{2})(\d{2})\s*)");
  std::smatch parts;
  if (!std::regex_match(typed, parts, separated) && !std::regex_match(typed, parts, compact)) return {};
  const QDate date(std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]));
  if (!date.isValid()) return {};
  return date.toString("yyyy-MM-dd").toStdString();
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::stoi(text) : fallback;
}

/// The steps of the walk under way, and the kind of the one being taken, for a crash to print.
std::vector<std::string>* gSteps = nullptr;
std::string_view gTaking;

constexpr std::string_view kStepKinds[] = {"a key in the tree",  "a pick in the tree",
                                           "a click on a tab",   "the wheel over the tabs",
                                           "a key on the tabs",  "a double-click on a row",
                                           "a click on a title", "刷新",
                                           "查询条件",           "a layout item",
                                           "导出报表",           "导出数据",
                                           "编辑报表",           "a second click before the first answer"};

void PrintStepsAndDie(int signal) {
  if (gSteps) {
    constexpr std::string_view kHeading = "\nThe window walk crashed after these steps:\n";
    (void)!write(STDERR_FILENO, kHeading.data(), kHeading.size());
    for (const std::string& step : *gSteps) {
      (void)!write(STDERR_FILENO, "  ", 2);
      (void)!write(STDERR_FILENO, step.data(), step.size());
      (void)!write(STDERR_FILENO, "\n", 1);
    }
    constexpr std::string_view kTaking = "  and then, crashing, ";
    (void)!write(STDERR_FILENO, kTaking.data(), kTaking.size());
    (void)!write(STDERR_FILENO, gTaking.data(), gTaking.size());
    (void)!write(STDERR_FILENO, "\n", 1);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class Explorer : public TReportWindowDriver, public QObject {
 public:
  explicit Explorer(uint64_t seed) : TReportWindowDriver(kSample), FRandom(seed), FOracle(host.File()) {
    fs::create_directory(host.Folder / "forms");
    host.SetParameter("Report", "ReportTemplateDir", (host.Folder / "forms").string());
    DrawTemplate("subjects", "C_SUBJECTLOGID", "C_TRANSLOGID");
    DrawTemplate("trades", "C_TRANSLOGID", "C_TRANSLOGID");
    DrawTemplate("days", "D_DATE", "D_DATE");
    DrawTemplate("single", "C_SUBJECTLOGID", nullptr);
    for (const TSampleReport& report : kTree)
      for (const auto& [caption, code] : report.levels)
        FFields[code] = host.Rows(fmt::format(
            "select upper(c_fieldname) from treportsearchfield where c_menucode = '{}' order by 1", code));
    // Before the answers of the driver, which then find the action for a dialog that is not a message box.
    qApp->installEventFilter(this);
    Open();
    FShown = &kTree.front();
    FLogRows = LogRows();
    gSteps = &FSteps;
  }
  ~Explorer() override { gSteps = nullptr; }

  /// Runs one random step and checks the window. False once a check has failed.
  bool Step() {
    FQueries = 0;
    FConfirmed = FMayFail = false;
    FRefreshed = 0;
    FRan.clear();
    FAnswer.clear();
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
    if (!messages.empty()) FSteps.back() += fmt::format(" → {}", fmt::join(messages, " | "));
    const bool failed =
        std::ranges::any_of(messages, [](const std::string& m) { return m.starts_with("错误"); });
    if (FConfirmed && !failed) ++FQueries;  // the condition dialog logs a condition that ran
    if (failed) FRan.clear();               // and nothing of one that did not
    // A refresh of the report level logs once it has run, and so does the one after a condition.
    if (!failed) FQueries += FRefreshed + (FConfirmed && FActiveBefore == 0 ? 1 : 0);
    return CheckMessages(messages) && CheckInvariants() && CheckGrids();
  }

  std::string Steps() const { return fmt::format("{}", fmt::join(FSteps, "\n  ")); }

 private:
  template <class T>
  T Pick(T below) {
    return std::uniform_int_distribution<T>(0, below - 1)(FRandom);
  }
  template <class Range>
  const auto& PickOf(const Range& range) {
    return range[Pick(std::size(range))];
  }
  bool Chance(int percent) { return Pick(100) < percent; }

  /// Without a detail field for a report that has no detail.
  void DrawTemplate(const std::string& name, const char* reportField, const char* detailField) const {
    TTestWorkbook design;
    design->SetCellValue(1, 1, "##vantrel##" + std::string(reportField));
    design->AddRange({u"__vantrel__", u"=Sheet1!$A$1:$A$2"});
    if (detailField) {
      design->SetCellValue(2, 1, "##qryDetail##" + std::string(detailField));
      design->AddRange({u"__qryDetail__", u"=Sheet1!$A$2:$A$2"});
    }
    design->Save(true, host.Folder / "forms" / (name + ".xls"));
  }

  int LogRows() { return std::stoi(host.Rows("select count(*) from torvoplog")); }
  bool ReportSelected() const { return Button("BtnReflash").isEnabled(); }
  const char* MenuInFront() const {
    const size_t level = Tabs().currentIndex();
    return level < FShown->levels.size() ? FShown->levels[level].second : "";
  }

  /// Steps by weight, heavier for those that change what the pages hold.
  std::string RandomStep() {
    FActiveBefore = Tabs().currentIndex();
    static constexpr int kWeights[] = {6, 16, 6, 4, 4, 16, 4, 8, 12, 3, 2, 2, 2, 3};
    int draw = Pick(static_cast<int>(std::reduce(std::begin(kWeights), std::end(kWeights))));
    int step = 0;
    while (draw >= kWeights[step]) draw -= kWeights[step++];
    gTaking = kStepKinds[step];
    switch (step) {
      case 0: {
        const Qt::Key key = Chance(50) ? Qt::Key_Up : Qt::Key_Down;
        QTest::keyClick(&Tree(), key);
        const QTreeWidgetItem* node = Tree().currentItem();
        Shown(node->text(0).toStdString());
        return fmt::format("key {} to {}", key == Qt::Key_Up ? "up" : "down", node->text(0).toStdString());
      }
      case 1: {
        const size_t choice = Pick(kTree.size() + 1);
        const char* caption = choice == kTree.size() ? kRoot : kTree[choice].caption;
        TReportWindowDriver::Pick(caption);
        Shown(caption);
        return fmt::format("pick {}", caption);
      }
      case 2: {
        std::vector<int> visible;
        for (int page = 0; page < Tabs().count(); ++page)
          if (Tabs().isTabVisible(page)) visible.push_back(page);
        const int page = PickOf(visible);
        TurnTo(page);
        return fmt::format("tab {}", page);
      }
      case 3: {
        QTabBar& bar = *Tabs().tabBar();
        const int notches = Chance(50) ? 1 : -1;
        const QPointF over = bar.tabRect(std::max(Tabs().currentIndex(), 0)).center();
        QWheelEvent wheel(over, bar.mapToGlobal(over), {}, {0, -120 * notches}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
        return fmt::format("wheel {} over the tabs on tab {}", notches > 0 ? "down" : "up", FActiveBefore);
      }
      case 4: {
        static constexpr std::pair<Qt::Key, const char*> kKeys[] = {
            {Qt::Key_Left, "left"}, {Qt::Key_Right, "right"}, {Qt::Key_Home, "home"}, {Qt::Key_End, "end"}};
        const auto& [key, name] = PickOf(kKeys);
        Tabs().tabBar()->setFocus();
        QTest::keyClick(Tabs().tabBar(), key);
        return fmt::format("key {} on the tabs from tab {}", name, FActiveBefore);
      }
      case 5: {
        const int rows = std::min(Grid().DataSet()->RecordCount(), 4);
        if (rows == 0) return "double-click an empty grid (skipped)";
        const int row = Pick(rows);
        DoubleClickRow(row);
        return fmt::format("double-click row {} on tab {}", row, FActiveBefore);
      }
      case 6: {
        const std::vector<size_t> columns = Grid().Setup().VisibleColumns();
        if (columns.empty()) return "title of a grid without columns (skipped)";
        const size_t column = PickOf(columns);
        ClickTitle(column);
        return fmt::format("title {} on tab {}", column, FActiveBefore);
      }
      case 7:
        FRefreshed = ReportSelected() && FActiveBefore == 0 ? 1 : 0;
        FMayFail = FShown->caption == std::string_view(kBroken);
        Press("刷新");
        return fmt::format("刷新 on tab {}", FActiveBefore);
      case 8:
        FMayFail = FShown->caption == std::string_view(kBroken);
        Press("查询条件");
        return fmt::format("查询条件 on tab {}{}", FActiveBefore, FAnswer);
      case 9: {
        const char* items[] = {"nSave", "nRecover", "nConfigStye", "nField"};
        const char* item = PickOf(items);
        Child<QAction>(*window, item).trigger();
        return fmt::format("{} on tab {}", item, FActiveBefore);
      }
      case 10:
        Press("导出报表");
        return fmt::format("导出报表 on tab {}", FActiveBefore);
      case 11:
        Press("导出数据");
        return fmt::format("导出数据 on tab {}", FActiveBefore);
      case 12:
        if (!Button("rztbtnEditReport").isVisible()) {
          EXPECT_TRUE(RevealEditReport());
        }
        Press("编辑报表");
        return fmt::format("编辑报表 on tab {}", FActiveBefore);
      default: {
        // A second click before the first one's answer: queued, it lands once the first one's work is done,
        // or on the window behind its dialog or box, which takes no click.
        const char* caption = Chance(50) ? "刷新" : "查询条件";
        const bool refresh = caption == std::string_view("刷新");
        FRefreshed = ReportSelected() && FActiveBefore == 0 && refresh ? 2 : 0;
        FMayFail = FShown->caption == std::string_view(kBroken);
        const QPoint at =
            ButtonLabelled(caption).mapTo(window.get(), ButtonLabelled(caption).rect().center());
        QTimer::singleShot(0, window.get(),
                           [this, at] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at); });
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::qWait(0);
        return fmt::format("{} twice on tab {}{}", caption, FActiveBefore, FAnswer);
      }
    }
  }

  void Shown(const std::string& caption) {
    const auto shown = std::ranges::find(kTree, caption, &TSampleReport::caption);
    if (shown != kTree.end()) FShown = &*shown;
  }

  QAbstractButton& ButtonLabelled(const QString& caption) const {
    for (auto* button : window->findChildren<QAbstractButton*>())
      if (button->isVisible() && button->text().startsWith(caption)) return *button;
    throw std::runtime_error("No button labelled " + caption.toStdString());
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

  /// Types as a user does, and gives what the log is then to show for it: a date typed compactly is shown
  /// with its dashes, and a numeric editor drops letters.
  std::string TypeInto(QLineEdit& editor, TKind kind) {
    const std::string typed = PickOf(kTyped.at(kind));
    QTest::mouseClick(&editor, Qt::LeftButton);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&editor, QString::fromStdString(typed));
    FAnswer += fmt::format(" {}", typed);
    if (kind == TKind::Number) return QString::fromStdString(typed).remove('x').toStdString();
    return TypedDate(typed).value_or(typed);
  }

  void FillRow(QWidget& row, bool isMacro) {
    auto& fields = Child<QComboBox>(row, "cbbFields");
    if (!isMacro && fields.count() > 0) fields.setCurrentIndex(Pick(fields.count()));
    auto& operators = Child<QComboBox>(row, "cbbOperator");
    const auto chooseOperator = [&] {
      if (operators.count() == 0) return;
      operators.setCurrentIndex(Pick(operators.count()));
      FAnswer += fmt::format(" {}", operators.currentText().toStdString());
    };
    if (Chance(60)) chooseOperator();
    const std::string field = fields.currentData().toString().toUpper().toStdString();
    const TKind kind = kKindOf.contains(field) ? kKindOf.at(field) : TKind::Text;
    for (const char* name : {"edt1", "edt2", "dtp1", "dtp2"})
      if (auto* editor = row.findChild<QLineEdit*>(name); editor && editor->isVisible())
        FTyped[editor] = TypeInto(*editor, kind);
    if (auto* select = row.findChild<QComboBox*>("cbbSelect1");
        select && select->isVisible() && select->count())
      select->setCurrentIndex(Pick(select->count()));
    if (Chance(15)) chooseOperator();  // after the values, which the editors keep
  }

  /// What the shown editors of a row hold, as the log is to name them.
  void NoteValues(const QWidget& row) {
    const std::string field =
        Child<QComboBox>(row, "cbbFields").currentData().toString().toUpper().toStdString();
    const TKind kind = kKindOf.contains(field) ? kKindOf.at(field) : TKind::Text;
    for (const char* name : {"edt1", "edt2", "dtp1", "dtp2"}) {
      const auto* editor = row.findChild<QLineEdit*>(name);
      if (!editor || !editor->isVisible() || editor->text().isEmpty()) continue;
      // What was typed this time, else what the row was restored with.
      std::string shown = editor->text().toStdString();
      if (kind == TKind::Date) shown = TypedDate(shown).value_or(shown);
      FRan.push_back(FTyped.contains(editor) ? FTyped.at(editor) : shown);
    }
  }

  void AnswerConditions(QDialog& dialog) {
    FAnswer.clear();
    FTyped.clear();
    const QList<QWidget*> rows = dialog.findChildren<QWidget*>("gfc");
    const size_t macros = std::ranges::count_if(rows, [](const QWidget* row) {
      return !row->findChild<QWidget*>("cbbConnMethod")->isVisibleTo(row);
    });
    for (size_t macro = 0; macro < macros; ++macro)
      if (Chance(80)) FillRow(*rows[macro], true);
    const std::string code = MenuInFront();
    if (Chance(20)) {
      auto& memo = Child<QPlainTextEdit>(dialog, "mmoSQL");
      if (memo.isReadOnly()) Click(dialog, "高级");
      memo.selectAll();
      const auto& [sql, needs] = PickOf(kFreeSql);
      QTest::keyClicks(&memo, sql);
      FAnswer += fmt::format(" free SQL {}", sql);
    } else {
      for (int added = Pick(3); added > 0; --added) {
        const qsizetype before = dialog.findChildren<QWidget*>("gfc").size();
        Click(dialog, "增加条件");
        const QList<QWidget*> now = dialog.findChildren<QWidget*>("gfc");
        if (now.size() == before) break;
        FillRow(*now.back(), false);
      }
    }
    if (Chance(15)) {
      // To the other mode and back, perhaps once more: the mode at OK decides.
      const bool advanced = !Child<QPlainTextEdit>(dialog, "mmoSQL").isReadOnly();
      Click(dialog, advanced ? "基本" : "高级");
      const bool back = Chance(50);
      if (back) Click(dialog, advanced ? "高级" : "基本");
      FAnswer += back ? " (mode and back)" : advanced ? " (to 基本)" : " (to 高级)";
    }
    if (Chance(15)) {
      // A click on the window behind a modal dialog does nothing.
      QAbstractButton& behind = ButtonLabelled(Chance(50) ? "刷新" : "查询条件");
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                        behind.mapTo(window.get(), behind.rect().center()));
      FAnswer += " (a click behind)";
    }
    // Free SQL, typed now or kept from the last visit, runs only where the level has its columns.
    const auto& memo = Child<QPlainTextEdit>(dialog, "mmoSQL");
    if (!memo.isReadOnly()) {
      const std::string sql = memo.toPlainText().trimmed().toStdString();
      const auto known =
          std::ranges::find(kFreeSql, sql, [](const auto& free) { return std::string(free.first); });
      const char* needs = known == std::end(kFreeSql) ? nullptr : known->second;
      FMayFail = FMayFail || !needs ||
                 (*needs && (!kColumnsOf.contains(code) || !kColumnsOf.at(code).contains(needs)));
      // Logged without a last connector.
      static const std::regex lastConnector(R"(\s+(and|or)$)", std::regex::icase);
      FRan = {"[自定义SQL条件]" + std::regex_replace(sql, lastConnector, "")};
    } else {
      for (QWidget* row : dialog.findChildren<QWidget*>("gfc")) NoteValues(*row);
      if (!FRan.empty()) FRan.push_back("查询条件: [");  // the rows' own description, not free SQL
    }
    FConfirmed = Chance(70);
    if (FConfirmed)
      Click(dialog, "确定");
    else if (Chance(50))
      Click(dialog, "取消");
    else
      QTest::keyClick(&dialog, Qt::Key_Escape);
    FAnswer += FConfirmed ? " 确定" : " 取消";
    // A condition that the dialog refused leaves it open; it is then cancelled.
    FConfirmed = FConfirmed && !dialog.isVisible();
  }

  /// Every box begins with the window's own words, and only a step that can fail shows an error.
  bool CheckMessages(const std::vector<std::string>& messages) const {
    for (const std::string& message : messages) {
      const std::string_view text = std::string_view(message).substr(message.find(": ") + 2);
      // Such as "SQL语法错误", but never the database's own English first.
      constexpr size_t kMostLeadingAscii = 8;
      const auto chinese =
          std::ranges::find_if(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      if (chinese - text.begin() > static_cast<std::ptrdiff_t>(kMostLeadingAscii) || chinese == text.end()) {
        ADD_FAILURE() << "a box that does not begin in Chinese: " << message;
        return false;
      }
      if (message.starts_with("错误") && !FMayFail) {
        ADD_FAILURE() << "an error box on a step that cannot fail: " << message;
        return false;
      }
    }
    return true;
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
    if (FConfirmed) {
      const std::string logged = ReplaceAll(
          host.Rows("select c_opcontent from torvoplog order by l_opid desc limit 1"), "\r\n", "\n");
      for (const std::string& value : FRan)
        if (logged.find(value) == logged.npos)
          return failure(fmt::format("the log says “{}”, without the value {} that ran", logged, value));
    }
    return true;
  }

  /// Each open grid has the rows of its SQL, and footers that add them up, as SQLite itself gives them.
  bool CheckGrids() {
    for (size_t level = 0; level < FShown->levels.size(); ++level) {
      const auto& grid = Child<TDataGrid>(*window, kGridNames[level]);
      const auto* query = dynamic_cast<const TQuery*>(grid.DataSet());
      if (!query || !query->Active()) continue;
      std::string columns = "count(*)";
      for (const TGridColumn& column : grid.Setup().columns)
        columns += fmt::format(", total({0}), avg({0})", column.fieldName);
      std::string error;
      const auto expected = FOracle.FirstRow(fmt::format("select {} from ({})", columns, query->SQL()),
                                             query->Parameters(), &error);
      if (!expected) {
        ADD_FAILURE() << fmt::format("grid {} shows rows of SQL that SQLite refuses ({}): {}", level, error,
                                     query->SQL());
        return false;
      }
      const int count = std::stoi(expected->front());
      if (query->RecordCount() != count) {
        ADD_FAILURE() << fmt::format("grid {} shows {} rows where its SQL gives {}: {}", level,
                                     query->RecordCount(), count, query->SQL());
        return false;
      }
      if (grid.Setup().footerRowCount == 0) continue;
      for (size_t position = 0; position < grid.Setup().columns.size(); ++position) {
        const TGridColumn& column = grid.Setup().columns[position];
        const std::string shown = ReplaceAll(grid.FooterText(position), ",", "");
        std::string wanted;
        if (column.tag == ColumnTagCounter)
          wanted = fmt::format("记录数：{}", count);
        else if (column.footer == TFooterKind::Count)
          wanted = std::to_string(count);
        else if (column.footer != TFooterKind::None) {
          const std::string& figure = (*expected)[1 + 2 * position + (column.footer == TFooterKind::Average)];
          const double value = figure.empty() ? 0 : std::stod(figure);
          if (shown.empty() || std::abs(std::stod(shown) - value) > 0.0051)
            wanted = fmt::format("{:.2f}", value);
          else
            continue;
        } else
          continue;
        if (shown != wanted) {
          ADD_FAILURE() << fmt::format("grid {} shows “{}” under {} where its SQL gives “{}”: {}", level,
                                       shown, column.fieldName, wanted, query->SQL());
          return false;
        }
      }
    }
    return true;
  }

  std::mt19937_64 FRandom;
  TSqliteOracle FOracle;
  std::map<std::string, std::string> FFields;
  const TSampleReport* FShown = nullptr;
  std::vector<std::string> FSteps;
  std::string FAnswer;            // what the condition dialog was given, for the steps
  std::vector<std::string> FRan;  // the values that a confirmed condition runs, for the log to name
  std::map<const QLineEdit*, std::string> FTyped;  // what each editor was given, as the log is to name it
  int FLogRows = 0;
  int FQueries = 0;
  int FActiveBefore = 0;
  bool FConfirmed = false;
  int FRefreshed = 0;  // refreshes of the report level
  bool FMayFail = false;
};

TEST(ExploreWindow, KeepsItsInvariantsOnLongRandomWalks) {
  // VANTREL_EXPLORE_SECONDS ends the walk clean once that time has passed, however many steps it had left.
  const int seconds = EnvironmentNumber("VANTREL_EXPLORE_SECONDS", 0);
  const int steps = EnvironmentNumber("VANTREL_EXPLORE_STEPS",
                                      seconds > 0 ? std::numeric_limits<int>::max() : kDefaultSteps);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // A seed given alone is replayed alone; VANTREL_EXPLORE_SEEDS walks that many from the first.
  const int count =
      EnvironmentNumber("VANTREL_EXPLORE_SEEDS", std::getenv("VANTREL_EXPLORE_SEED") ? 1 : kDefaultSeeds);
  const int first = EnvironmentNumber("VANTREL_EXPLORE_SEED", 1);
  static const bool handlersSet = [] {
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, PrintStepsAndDie);
    return true;
  }();
  (void)handlersSet;
  for (int seed = first; seed < first + count; ++seed) {
    // Printed first, so that a crash still names what to replay.
    fmt::print(stderr, "Exploring: VANTREL_EXPLORE_SEED={}\n", seed);
    Explorer explorer(seed);
    int step = 0;
    for (; step < steps && (seconds == 0 || std::chrono::steady_clock::now() < deadline); ++step) {
      if (!explorer.Step()) {
        ADD_FAILURE() << fmt::format(
            "Replay with VANTREL_EXPLORE_SEED={} VANTREL_EXPLORE_STEPS={}; steps:\n  {}", seed, step + 1,
            explorer.Steps());
        return;
      }
    }
    fmt::print(stderr, "VANTREL_EXPLORE_SEED={}: {} steps clean\n", seed, step);
  }
}

}  // namespace
}  // namespace vantrel::test
