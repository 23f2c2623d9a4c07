// The grid export under its progress window.

#include "app/export/excel_export.h"

#include <QTimer>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/test_database.h"

namespace vantrel::test {
namespace {

using testing::IsEmpty;

TEST(ExcelExport, StopsAtOnceWhenCancelledAndLeavesTheFormerFile) {
  TTestDatabase database(
      "create table n (i number(6)); insert into n with recursive r(i) as (select 1 union all select i + 1 "
      "from r where i < 100000) select i from r;");
  TQuery query(&database.Connection(), "select i from n");
  query.Open();
  TDataGrid grid;
  grid.SetDataSet(&query);
  grid.SetSetup({.columns = {{.fieldName = "I", .caption = "i"}}});
  const TTempDirectory folder;
  ReplaceFile(folder / "out.xls", AsBytes("the auditors' copy"));

  TDialogAnswers user;
  int cancelled = 0;
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "frmProgress" && window->isVisible() && cancelled++ == 0)
        Click(*window, "取消");
    }
  });
  cancel.start(0);
  EXPECT_FALSE(ExportGridToExcel(folder / "out.xls", query, grid).written);
  EXPECT_EQ(cancelled, 1) << "The window went at once";
  EXPECT_THAT(user.TakeMessages(), IsEmpty());
  EXPECT_TRUE(ReadTextFile(folder / "out.xls") == "the auditors' copy");
}

}  // namespace
}  // namespace vantrel::test
