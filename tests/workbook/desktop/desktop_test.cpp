// The engine with the desktop's own clipboard and fonts.
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/support/printers.h"
#include "tests/workbook/desktop/desktop_workbook.h"

namespace vantrel::test {
namespace {

/// Pastes into the workbook in another program, which reaches what this one copied through the desktop alone.
void PasteInAnotherProgram(TTestWorkbook& book, int row, int col) {
  // A failed ASSERT leaves only this function, so the caller then goes on with its workbook as it
  // was before the paste.
  const TTempDirectory directory;
  book->Save(false, directory / "in.xls");
  QProcess paster;
  paster.setProcessChannelMode(QProcess::ForwardedChannels);
  paster.start(QString::fromStdString(ExecutablePath().string()),
               {"--paste", QString::fromStdString((directory / "in.xls").string()), QString::number(row),
                QString::number(col), QString::fromStdString((directory / "out.xls").string())});
  ASSERT_TRUE(paster.waitForStarted());
  QEventLoop loop;  // this program answers the other's requests for the clipboard's data meanwhile
  QObject::connect(&paster, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
  // If the other program has already ended, no finished signal is left to end the loop, which
  // would then wait out the 30 seconds. When the timer ends it instead, the state checked next is
  // still running and the test fails.
  if (paster.state() != QProcess::NotRunning) loop.exec();
  ASSERT_EQ(paster.state(), QProcess::NotRunning);
  ASSERT_EQ(paster.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(paster.exitCode(), 0);
  book.Open(ReadTextFile(directory / "out.xls"));
}

TEST(Clipboard, CarriesValuesAndFormatsToAnotherWorkbook) {
  TDesktopWorkbook source;
  source->SetCellValue(1, 1, "outside");
  source->SetCellValueX(2, 2, {1234.5, source.AddFormat(u"宋体", u"#,##0.000")});
  source->SetCellValue(2, 3, "基金");
  source->SetCellValue(3, 3, true);
  source->CopyRangeToClipboard({2, 2, 3, 3});
  // The text is what the cells show, not their raw values: 1234.5 appears in its number format.
  // The second line starts with a tab because cell (3, 2) is empty.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1,234.500\t基金\r\n\tTRUE\r\n");

  TDesktopWorkbook target;
  target.AddFormat(u"Courier", u"0.0");  // the same XF bytes, with another meaning
  // This cell receives the empty source cell (3, 2), so the paste has to clear it.
  target->SetCellValue(6, 1, "overwritten");
  PasteInAnotherProgram(target, 5, 1);

  for (const int row : {0, 1}) {
    for (const int col : {0, 1})
      EXPECT_EQ(target->GetCellValue(5 + row, 1 + col), source->GetCellValue(2 + row, 2 + col));
  }
  // The formats are compared by content, since an index means something only within its own
  // workbook.
  EXPECT_EQ(target->GetFormat(target->GetCellFormat(5, 1)), source->GetFormat(source->GetCellFormat(2, 2)));
  EXPECT_EQ(target->GetMaxRow(), 6);
}

TEST(Clipboard, PastesPlainTextAsIfTypedAndIgnoresABadRange) {
  QGuiApplication::clipboard()->setText("1,234\t客户\n2024-05-01");
  TDesktopWorkbook book;
  // Row 0 does not exist, as rows count from 1 here. The copy must leave the clipboard alone, or
  // the paste below would not find the text.
  book->CopyRangeToClipboard({0, 1, 1, 1});
  book->PasteFromClipboard(2, 2);
  EXPECT_EQ(book->GetCellValue(2, 2), TVariant(1234));
  EXPECT_EQ(book->GetCellValue(2, 3), TVariant("客户"));
  // The serial number of 2024-05-01, counted in days.
  EXPECT_EQ(book->GetCellValue(3, 2), TVariant(45413));
}

TEST(FontMeasurer, GivesSizesNearThoseOfASpreadsheet) {
  TDesktopWorkbook book;
  book->SetCellValue(1, 1, 1234567890);
  book->AutofitCols(1, 1, false, 1);
  book->AutofitRows(1, 1, false, true, 1);
  // Widths are in 1/256 of a character and heights in 1/20 of a point: ten digits should need
  // about 11 characters, and a row about 12.75 points. The margins allow for different fonts.
  EXPECT_NEAR(book->GetColumnWidth(1), 11 * 256, 2 * 256);
  EXPECT_NEAR(book->GetRowHeight(1), 255, 45);
}

}  // namespace
}  // namespace vantrel::test
