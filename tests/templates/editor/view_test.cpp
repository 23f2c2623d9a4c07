/*
 * Shows a template in a TSheetView and checks what the user sees and does there: formats, sizes,
 * merged cells, sheet tabs, typing and deleting. Each test first shapes design, then calls Open(),
 * which saves it and builds the document and the view from the file. After that the checks ask the
 * view's model by role, the grid for its geometry or its pixels, or the document for what an edit
 * left behind.
 */
#include <QTabBar>

#include "tests/templates/editor/editor_test.h"
#include "tests/templates/editor/editor_window.h"

namespace vantrel::test {
namespace {

// Changes to design have to come before Open(); later ones do not reach the file that the view was
// built from.
class SheetView : public TEditorTest {
 protected:
  // Starts from a copy of format 0, so the cell differs from it just in what the change sets.
  // Returns the index to give to SetCellFormat() or SetColumnFormat().
  int AddFormat(const std::function<void(TCellFormat&)>& change) {
    TCellFormat format = design->GetFormat(0);
    change(format);
    return design->AddFormat(format);
  }

  // Takes rows and columns from 1, as the workbook does, and turns them into the model's indexes
  // from 0.
  QVariant Data(int row, int col, int role) const {
    return view->Model().data(view->Model().index(row - 1, col - 1), role);
  }

  // The document is made before the view, which is built on it. Clicks and grabbed images need a
  // window on the screen, hence the wait; its ASSERT leaves only this method, not the test that
  // called it.
  void Open() {
    SaveTemplate();
    document.emplace(report.Template);
    view.emplace(*document);
    view->resize(900, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view));
  }

  // Declared before the view so that it is destroyed after it.
  std::optional<TTemplateDocument> document;
  std::optional<TSheetView> view;
};

TEST_F(SheetView, ShowsCellsAsTheirFormatsSay) {
  design->SetCellFormat(1, 1, AddFormat([](TCellFormat& format) {
                          format.Font.Style = kFontBold;
                          // In twentieths of a point: 280 / 20 = 14 points, as checked below.
                          format.Font.Size20 = 280;
                          format.Font.ColorIndex = 3;  // red
                        }));
  design->SetCellFormat(3, 2, AddFormat([](TCellFormat& format) { format.Format = u"0.00"; }));
  // Day 45293 of Excel's calendar is 2024-01-02.
  design->SetCellValue(1, 3, TDateTime{45293});
  design->SetCellFormat(1, 3, AddFormat([](TCellFormat& format) { format.Format = u"yyyy-mm-dd"; }));
  design->SetCellFormula(5, 3, u"=SUM(B3:B4)");
  design->SetCellValue(1, 4, u"filled");
  design->SetCellFormat(1, 4, AddFormat([](TCellFormat& format) {
                          format.FillPattern = kSolidFill;
                          format.FillFgColor = 6;  // yellow
                          format.HAlignment = THAlignment::Center;
                          format.Borders.Bottom = {TBorderStyle::Medium, 1};
                        }));
  // A format on the whole column, checked in row 30, where this test writes no cell: the view must
  // fall back to the column's format.
  design->SetColumnFormat(7, AddFormat([](TCellFormat& format) {
                            format.FillPattern = kSolidFill;
                            format.FillFgColor = 4;  // green
                          }));
  Open();

  EXPECT_TRUE(Data(1, 1, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(Data(30, 7, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::green));
  EXPECT_EQ(Data(1, 1, Qt::FontRole).value<QFont>().pointSizeF(), 14);
  EXPECT_EQ(Data(1, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // The display follows the number format, the editor gets the plain value: 12.50 against 12.5.
  EXPECT_EQ(Data(3, 2, Qt::DisplayRole), "12.50");
  EXPECT_EQ(Data(3, 2, Qt::EditRole), "12.5");
  EXPECT_EQ(Data(3, 2, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignBottom);
  EXPECT_EQ(Data(1, 3, Qt::DisplayRole), "2024-01-02");
  // A template shows the formula itself and not its result.
  EXPECT_EQ(Data(5, 3, Qt::DisplayRole), "=SUM(B3:B4)");
  EXPECT_EQ(Data(1, 4, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
  EXPECT_EQ(Data(1, 4, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignHCenter | Qt::AlignBottom);
  // Index (0, 3) is cell D1. Its medium bottom border is drawn 2 wide.
  EXPECT_EQ(view->Model().Look(view->Model().index(0, 3)).lines[3].width, 2);
  // A cell without a fill gives no brush at all, rather than a white one.
  EXPECT_FALSE(Data(2, 1, Qt::BackgroundRole).isValid());
}

// A formula in a number-formatted cell kept the number's right alignment, and its text, wider than the
// column, lost its beginning: "BTOTAL(9,E2:E4)".
TEST_F(SheetView, ShowsAFormulaFromItsStartWhateverItsCellsAlignment) {
  const int amount = AddFormat([](TCellFormat& format) { format.Format = u"#,##0.00"; });
  const int right = AddFormat([](TCellFormat& format) { format.HAlignment = THAlignment::Right; });
  // The formula carries a numeric result, 1234.5, which must not bring the number's right
  // alignment with it.
  design->SetCellFormulaValue(5, 5, u"=SUBTOTAL(9,E2:E4)", 1234.5);
  design->SetCellFormat(5, 5, amount);
  design->SetCellFormula(6, 5, u"=E5*2");
  design->SetCellFormat(6, 5, right);
  // The counterpart: a plain number in the same format still stands on the right.
  design->SetCellValue(7, 5, 12.5);
  design->SetCellFormat(7, 5, amount);
  Open();

  EXPECT_EQ(Data(5, 5, Qt::DisplayRole), "=SUBTOTAL(9,E2:E4)");
  EXPECT_EQ(Data(5, 5, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignBottom);
  EXPECT_EQ(Data(6, 5, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignBottom);
  EXPECT_EQ(Data(7, 5, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignBottom);
}

TEST_F(SheetView, ShowsAColourThatAShortPaletteLacksAsAutomatic) {
  ByteWriter palette;
  // A palette of three colours: the count, then each colour with red in the lowest byte, so
  // 0x0000FF is red. Index 3 is the third entry; index 10 lies past the end, and the fill then
  // shows white.
  palette.U16(3).U32(0x000000).U32(0xFFFFFF).U32(0x0000FF);
  design.InsertRecords(rec::kStyle, {{rec::kPalette, palette.Release()}});
  design->SetCellFormat(1, 1, AddFormat([](TCellFormat& format) {
                          format.Font.ColorIndex = 3;
                          format.FillPattern = kSolidFill;
                          format.FillFgColor = 10;
                        }));
  Open();

  EXPECT_EQ(Data(1, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(Data(1, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
}

// The row is 240 / 20 = 12 points high and the font 14, so the text cannot fit, and the
// underscores, at the bottom of the glyphs, are the first to be lost.
TEST_F(SheetView, KeepsTheUnderscoresOfATagInARowLowerThanItsFontAndOnItsBorder) {
  design->SetCellValue(2, 2, u"______");
  design->SetCellFormat(2, 2, AddFormat([](TCellFormat& format) {
                          format.Font.Size20 = 280;
                          format.VAlignment = TVAlignment::Center;
                          format.Borders.Bottom = {TBorderStyle::Medium, 6};  // yellow, lighter than the text
                        }));
  design->SetRowHeight(2, 240);
  Open();

  const QTableView& grid = view->Grid();
  const QRect cell = grid.visualRect(view->Model().index(1, 1));
  // Makes sure the cell really is lower than its font; otherwise the test would prove nothing.
  ASSERT_LT(cell.height(), QFontMetrics(Data(2, 2, Qt::FontRole).value<QFont>()).height());
  const QImage image = grid.viewport()->grab(cell).toImage();
  // Dark pixels can come from the text alone: the yellow of the border has a grey value of about
  // 215, well above 128.
  bool inked = false;
  for (int y = 0; y < image.height() - 1; ++y)  // the last line is the grid's
    for (int x = 0; x < image.width() - 1; ++x) inked = inked || qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(inked) << "The underscores show, neither cut off below the cell nor under its border";
}

TEST_F(SheetView, HasTheSheetsWidthsHeightsAndMergedCells) {
  // Widths count in 1/256 of a character: 20 characters become 140 pixels, 7 each. Heights count
  // in twentieths of a point: 600 is 30 points, or 40 pixels at 96 dpi.
  design->SetColumnWidth(2, 256 * 20);
  design->SetColumnHidden(6, true);
  design->SetRowHeight(2, 600);
  design->SetRowHidden(4, true);
  design->MergeCells(5, 1, 6, 3);
  design->InsertSheets(0, 3, 1);
  // Visibility is set on the active sheet, so the third sheet is made active to be hidden, and the
  // first again afterwards for the view to open on.
  design->SetActiveSheet(3);
  design->SetActiveSheetVisible(TXlsSheetVisible::Hidden);
  design->SetActiveSheet(1);
  Open();

  const QTableView& grid = view->Grid();
  EXPECT_EQ(grid.columnWidth(1), 140);
  EXPECT_TRUE(grid.isColumnHidden(5));
  EXPECT_EQ(grid.rowHeight(1), 40);
  EXPECT_TRUE(grid.isRowHidden(3));
  EXPECT_EQ(grid.rowSpan(4, 0), 2);
  EXPECT_EQ(grid.columnSpan(4, 0), 3);
  // Section 27 counts from 0, so it is the 28th column: Z is the 26th, AA the 27th, AB the 28th.
  EXPECT_EQ(grid.model()->headerData(27, Qt::Horizontal, Qt::DisplayRole), "AB");
  ClickCell(*view, 5, 1);
  EXPECT_EQ(view->Selection(), (TXlsCellRange{1, 5, 3, 6}));  // the merged range whole

  auto& tabs = Child<QTabBar>(*view, "SheetTabs");
  // The hidden third sheet gets no tab.
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(1), "Sheet2");
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
  EXPECT_EQ(view->Sheet(), 2);
  EXPECT_EQ(Data(1, 1, Qt::DisplayRole), "second");
  // Widths, hidden rows and spans of the first sheet must be undone when the grid shows the
  // second, which has none of them.
  EXPECT_EQ(grid.columnWidth(1), grid.columnWidth(0));
  EXPECT_FALSE(grid.isRowHidden(3));
  EXPECT_EQ(grid.rowSpan(4, 0), 1);
}

// The cell editor is still open when the tab is clicked. Its text has to be entered before the
// sheet changes, or it would land on the second sheet or be lost.
TEST_F(SheetView, AnotherSheetTakesWhatIsBeingTypedFirst) {
  Open();
  ClickCell(*view, 4, 1);
  Type("typed");
  auto& tabs = Child<QTabBar>(*view, "SheetTabs");
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
  EXPECT_EQ(view->Sheet(), 2);
  // The file reads from its active sheet, now the second; the first is made active again to find
  // the text there.
  EXPECT_TRUE(document->File().GetCellValue(4, 1).IsEmpty());
  document->File().SetActiveSheet(1);
  EXPECT_EQ(document->File().GetCellValue(4, 1), TVariant(u"typed"));
}

TEST_F(SheetView, DeleteEmptiesTheSelectedCellsAndKeepsTheirFormat) {
  const int xf = AddFormat([](TCellFormat& format) { format.Format = u"0.00"; });
  design->SetCellFormat(3, 2, xf);
  Open();
  ClickCell(*view, 2, 1);
  // Shift extends the selection from A2 to B3, so A1 lies outside it and keeps its text.
  ClickCell(*view, 3, 2, Qt::ShiftModifier);
  QTest::keyClick(&view->Grid(), Qt::Key_Delete);
  EXPECT_TRUE(document->File().GetCellValue(2, 1).IsEmpty());
  EXPECT_TRUE(document->File().GetCellValue(3, 2).IsEmpty());
  EXPECT_EQ(document->File().GetCellFormat(3, 2), xf);
  EXPECT_EQ(document->File().GetCellValue(1, 1), TVariant(u"Report"));
  EXPECT_FALSE(document->Saved());
}

TEST_F(SheetView, AnEditLeftAsItWasChangesNothing) {
  // This is a text. Entered anew it would be read as the number 1, as typed digits are, so an
  // untouched edit must not be written back.
  design->SetCellValue(1, 2, u"001");
  Open();
  ClickCell(*view, 1, 2);
  QTest::keyClick(&view->Grid(), Qt::Key_F2);
  // F2 has opened the cell editor, which now has the focus and takes the key in place of the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(document->File().GetCellValue(1, 2), TVariant(u"001"));
  EXPECT_TRUE(document->Saved());
}

}  // namespace
}  // namespace vantrel::test
