// The grid export under its progress window.

#include "app/export/excel_export.h"

#include <QProgressBar>
#include <QTimer>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::IsEmpty;

class ExcelExport : public testing::Test {
 protected:
  ExcelExport() {
    query.Open();
    grid.SetDataSet(&query);
    grid.SetSetup({.columns = {{.fieldName = "I", .caption = "i"}}});
    ReplaceFile(folder / "out.xls", AsBytes("the auditors' copy"));
  }

  /// Presses the progress window's cancel button, once, as soon as `when` holds for its bar.
  bool ExportCancelledWhen(std::function<bool(const QProgressBar&)> when) {
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "frmProgress" && window->isVisible() && cancelled == 0 &&
            when(*window->findChild<QProgressBar*>()) && ++cancelled)
          Click(*window, "取消");
      }
    });
    cancel.start(0);
    return ExportGridToExcel(folder / "out.xls", query, grid).written;
  }

  ~ExcelExport() override {
    EXPECT_EQ(cancelled, 1);
    EXPECT_THAT(user.TakeMessages(), IsEmpty());
    EXPECT_TRUE(ReadTextFile(folder / "out.xls") == "the auditors' copy");
  }

  TTestDatabase database{
      "create table n (i number(6)); insert into n with recursive r(i) as (select 1 union all select i + 1 "
      "from r where i < 100000) select i from r;"};
  TQuery query{&database.Connection(), "select i from n"};
  TDataGrid grid;
  const TTempDirectory folder;
  TDialogAnswers user;
  int cancelled = 0;
};

TEST_F(ExcelExport, StopsAtOnceWhenCancelledAndLeavesTheFormerFile) {
  EXPECT_FALSE(ExportCancelledWhen([](const QProgressBar&) { return true; }));
}

// The bar only shows that work goes on while the file is saved, and the window still answers.
TEST_F(ExcelExport, HeedsACancelWhileTheFileIsSaved) {
  EXPECT_FALSE(ExportCancelledWhen([](const QProgressBar& bar) { return bar.maximum() == 0; }));
}

}  // namespace
}  // namespace vantrel::test
