/*
 * Plays whole sessions of the template editor, from EditTemplate() to its result, with the mouse
 * and keyboard helpers. Edit() registers the user's part as the answer to the next dialog and then
 * starts the editor, so the code in each lambda runs while EditTemplate() is still waiting.
 * Answers to message boxes and further dialogs are registered in user before the action that opens
 * them, and the texts of the boxes are collected there for TakeMessages(). What a session wrote is
 * checked afterwards in the reopened template.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "templates/editor/edit_template.h"
#include "templates/editor/tag_tree_view.h"
#include "tests/templates/editor/editor_test.h"
#include "tests/templates/editor/editor_window.h"
#include "workbook/records/record_id.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;

// Design must be changed and saved before Edit(), which opens the template's file.
class Editor : public TEditorTest {
 protected:
  /// EditTemplate, with `play` doing in the editor what a user does.
  bool Edit(std::function<void(TExcelEdit&)> play) {
    // Registered first, because the dialog opens inside EditTemplate() below. The cast to a
    // reference throws if some other dialog comes up.
    user.OnNextDialog([play = std::move(play)](QDialog& dialog) {
      auto& editor = dynamic_cast<TExcelEdit&>(dialog);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
      play(editor);
    });
    // True when the template itself was saved during the session; a copy made with Save As does
    // not count.
    return EditTemplate(report, "proj");
  }

  /// The next file dialog chooses `file`, as the Save button does.
  void AnswerSaveAs(const std::filesystem::path& file) {
    // The path is captured by value, as the lambda runs after this method has returned.
    user.OnNextDialog([file](QDialog& dialog) {
      dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file.string()));
      dialog.accept();
    });
  }

  // Found by its object name, as are the other widgets here, so renaming one in the editor breaks
  // these tests.
  static TSheetView& View(const TExcelEdit& editor) { return Child<TSheetView>(editor, "Document"); }

  // One string for each row, the name and its reference with a space between, in the order the
  // list shows them.
  static QStringList Names(const TExcelEdit& editor) {
    QStringList rows;
    auto& list = Child<QTreeWidget>(editor, "ListRanges");
    for (int row = 0; row < list.topLevelItemCount(); ++row)
      rows << list.topLevelItem(row)->text(0) + " " + list.topLevelItem(row)->text(1);
    return rows;
  }

  // The kind of the box, a colon and its text, the form in which TakeMessages() returns it.
  std::string Question() const { return "警告: 报表模板 " + report.Template.string() + " 已修改,是否保存?"; }

  TDialogAnswers user;
};

// No answer is registered, since the editor never opens: the failure is reported in a box that
// names the project, and the result is false.
TEST_F(Editor, AMissingTemplateIsReportedWithTheProject) {
  report.Template = directory / "nowhere";
  EXPECT_FALSE(EditTemplate(report, "proj"));
  EXPECT_THAT(user.TakeMessages(),
              ElementsAre("错误: 编辑报表出错！详细信息：错误：Can't find the file \"" +
                          report.Template.string() + "\" \r\n请确认当前的项目（\"proj\"）是否正确"));
}

TEST_F(Editor, ATypedTagIsSavedAndTheCallerToldSo) {
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    EXPECT_EQ(editor.windowTitle(), "报表模板编辑");
    EXPECT_TRUE(editor.isMaximized());
    EXPECT_EQ(Child<QLabel>(editor, "PanelCommand").text().toStdString(),
              "模板编辑: " + report.Template.string());
    ClickCell(View(editor), 4, 2);
    Type("##qryDetail##名称");
    Press(Qt::Key_Return);
    // Rows count from 0 here, so 4 is the fifth row, below the cell typed into.
    EXPECT_EQ(View(editor).Grid().currentIndex().row(), 4);  // one down
    Press(Qt::Key_S, Qt::ControlModifier);
    // Everything is saved by now, so closing asks nothing, and the list of messages below stays
    // empty.
    ClickAction(editor, "ActionClose");
    EXPECT_FALSE(editor.isVisible());
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre());
  EXPECT_EQ(Reopened()->GetCellValue(4, 2), TVariant(u"##qryDetail##名称"));
}

TEST_F(Editor, ClosingWithChangesAsksAndCancelStays) {
  const std::string original = ReadTextFile(report.Template);
  EXPECT_FALSE(Edit([&](TExcelEdit& editor) {
    ClickCell(View(editor), 1, 1);
    Type("x");
    Press(Qt::Key_Return);
    // Registered before the click, because the box opens and is answered within ClickAction().
    user.AnswerNextBox("取消");
    ClickAction(editor, "ActionClose");
    EXPECT_TRUE(editor.isVisible());
    user.AnswerNextBox("否");
    // Escape takes the same way out as the button and asks again, which makes the second question
    // below. After the box KeyTarget() activates the editor again, so that the key arrives.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre(Question(), Question()));
  EXPECT_EQ(ReadTextFile(report.Template), original);
}

// The copy holds the 7 at once while the template keeps its old text, and the document still
// counts as changed. Closing therefore asks, and Yes writes the template, which makes the result
// true.
TEST_F(Editor, SaveAsWritesACopyAndYesOnClosingTheTemplate) {
  const std::filesystem::path copy = directory / "copy.xls";
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    ClickCell(View(editor), 1, 1);
    Type("7");
    Press(Qt::Key_Return);
    AnswerSaveAs(copy);
    ClickAction(editor, "ActionSaveAs");
    saved->OpenFile(copy);
    EXPECT_EQ(saved->GetCellValue(1, 1).AsFloat(), 7);
    EXPECT_EQ(Reopened()->GetCellValue(1, 1), TVariant(u"Report"));
    editor.close();  // answered with Enter: Yes
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre(Question()));
  EXPECT_EQ(Reopened()->GetCellValue(1, 1).AsFloat(), 7);
}

TEST_F(Editor, ACopyAloneLeavesTheTemplateUnsaved) {
  const std::filesystem::path copy = directory / "copy.xls";
  EXPECT_FALSE(Edit([&](TExcelEdit& editor) {
    ClickCell(View(editor), 1, 1);
    Type("7");
    Press(Qt::Key_Return);
    // Dismissing the file dialog is reported as an error in a box, and the editor stays open for
    // the second attempt.
    user.OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    ClickAction(editor, "ActionSaveAs");
    AnswerSaveAs(copy);
    ClickAction(editor, "ActionSaveAs");
    user.AnswerNextBox("否");
    editor.close();
  }));
  // The first message comes from the dismissed file dialog, the second from closing: the copy has
  // not settled the question.
  EXPECT_THAT(user.TakeMessages(), ElementsAre("错误: 编辑报表出错！详细信息：模板没有保存", Question()));
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(Reopened()->GetCellValue(1, 1), TVariant(u"Report"));
}

TEST_F(Editor, NamesAreAddedSelectedAndDeleted) {
  design->AddRange({u"__MAIN__", u"='Sheet2'!$A$1:$B$2"});
  SaveTemplate();
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    TSheetView& view = View(editor);
    // The list is sorted by name, unlike the document's Names(): __MAIN__ comes first although it
    // was added to the file last.
    EXPECT_EQ(Names(editor),
              QStringList({"__MAIN__ ='Sheet2'!$A$1:$B$2", "__qryDetail__ ='Sheet1'!$A$2:$C$3"}));
    ClickCell(view, 5, 1);
    ClickCell(view, 6, 3, Qt::ShiftModifier);
    user.OnNextDialog([](QDialog& dialog) {
      // The dialog starts with the selection made by the two clicks, A5 to C6.
      EXPECT_EQ(Child<QLineEdit>(dialog, "edRange").text(), "='Sheet1'!$A$5:$C$6");
      auto& name = Child<QComboBox>(dialog, "cbName");
      auto& ok = Child<QPushButton>(dialog, "BtnOk");
      EXPECT_FALSE(ok.isEnabled());
      // The proposals for this module: __MAIN__, __MAIN1__, __qryDetail__ and __Rates__.
      ASSERT_EQ(name.count(), 4);
      EXPECT_EQ(name.itemText(3), "__Rates__");
      QTest::keyClicks(name.lineEdit(), "__Rates__");
      // OK becomes available once a name is typed.
      EXPECT_TRUE(ok.isEnabled());
      QTest::mouseClick(&ok, Qt::LeftButton);
    });
    ClickAction(editor, "ActionNew");
    EXPECT_EQ(Names(editor).size(), 3);

    auto& list = Child<QTreeWidget>(editor, "ListRanges");
    const auto clickName = [&](int row) {
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualItemRect(list.topLevelItem(row)).center());
    };
    // A click on a name shows its sheet and selects its range: first A1:B2 on sheet 2, then, for
    // the new __Rates__ in the last row, A5:C6 back on sheet 1.
    clickName(0);
    EXPECT_EQ(view.Sheet(), 2);
    EXPECT_EQ(view.Selection(), (TXlsCellRange{1, 1, 2, 2}));
    clickName(2);
    EXPECT_EQ(view.Sheet(), 1);
    EXPECT_EQ(view.Selection(), (TXlsCellRange{1, 5, 3, 6}));

    // The deletion applies to the name clicked last, __Rates__, and happens only after the box is
    // confirmed.
    user.AnswerNextBox("是");
    ClickAction(editor, "ActionDelete");
    EXPECT_EQ(Names(editor),
              QStringList({"__MAIN__ ='Sheet2'!$A$1:$B$2", "__qryDetail__ ='Sheet1'!$A$2:$C$3"}));
    Press(Qt::Key_S, Qt::ControlModifier);
    editor.close();
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre("确认: 是否删除区域“__Rates__”?"));
  // __MAIN__ and __qryDetail__ are left in the file.
  EXPECT_EQ(Reopened()->GetRangeCount(), 2);
}

// The dialog spoke English amid a Chinese window, and a refused reference closed it, losing what was typed.
TEST_F(Editor, TheAddRangeDialogSpeaksChineseAndKeepsARefusedReferenceForCorrecting) {
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    EXPECT_EQ(Child<QAction>(editor, "ActionNew").text(), "新建");
    EXPECT_EQ(Child<QAction>(editor, "ActionDelete").text(), "删除");
    EXPECT_EQ(Child<QAction>(editor, "ActionRefresh").text(), "刷新");
    ClickCell(View(editor), 4, 1);
    user.OnNextDialog([&](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "添加报表区域");
      // Gathers the text of every label and button, so one left in another language fails the
      // comparison. Sorting makes it independent of the order of the widgets.
      QStringList texts;
      for (const auto* label : dialog.findChildren<QLabel*>()) texts << label->text();
      for (const auto* button : dialog.findChildren<QPushButton*>()) texts << button->text();
      texts.sort();
      EXPECT_EQ(texts, QStringList({"取消", "名称：", "引用位置：", "确定"}));

      auto& range = Child<QLineEdit>(dialog, "edRange");
      // The second corner is missing, so the reference is refused when OK is clicked.
      range.setText("='Sheet1'!$A$4:");
      QTest::keyClicks(Child<QComboBox>(dialog, "cbName").lineEdit(), "__Rates__");
      QTest::mouseClick(&Child<QPushButton>(dialog, "BtnOk"), Qt::LeftButton);
      // Takes the error out of the record here, so that the check after the session can expect no
      // messages at all.
      EXPECT_THAT(user.TakeMessages(), ElementsAre(testing::StartsWith("错误: 编辑报表出错！详细信息：")));
      // The dialog must still be open with both texts as typed. Correcting the reference alone is
      // then enough for the second OK.
      ASSERT_TRUE(dialog.isVisible());
      EXPECT_EQ(Child<QComboBox>(dialog, "cbName").currentText(), "__Rates__");
      EXPECT_EQ(range.text(), "='Sheet1'!$A$4:");
      range.setText("='Sheet1'!$A$4:$C$4");
      QTest::mouseClick(&Child<QPushButton>(dialog, "BtnOk"), Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible());
    });
    ClickAction(editor, "ActionNew");
    EXPECT_EQ(Names(editor),
              QStringList({"__qryDetail__ ='Sheet1'!$A$2:$C$3", "__Rates__ ='Sheet1'!$A$4:$C$4"}));
    ClickAction(editor, "ActionSave");
    editor.close();
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre());
}

// The grid line under each row of the list covered the underscores of "__MAIN__", which read "MAIN".
TEST_F(Editor, TheNamesListShowsTheUnderscoresOfABandsName) {
  design->AddRange({u"__MAIN__", u"='Sheet1'!$A$1:$C$9"});
  SaveTemplate();
  Edit([&](TExcelEdit& editor) {
    auto& list = Child<QTreeWidget>(editor, "ListRanges");
    const QList<QTreeWidgetItem*> found = list.findItems("__MAIN__", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QRect cell = list.visualRect(list.model()->index(list.indexOfTopLevelItem(found[0]), 0));
    const QImage image = list.viewport()->grab(cell).toImage();
    // The search for ink starts with the edges crossed over. If no dark pixel is found, right -
    // left is negative and the check fails.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height() - 1; ++y)  // the last line and column are the grid's
      for (int x = 0; x < image.width() - 1; ++x)
        if (qGray(image.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
    const QFontMetrics metrics(list.font());
    // The ink is right - left + 1 pixels wide and may fall 2 short of the text's advance. Without
    // its underscores the name would be narrower by far more than that.
    EXPECT_GE(right - left + 3, metrics.horizontalAdvance("__MAIN__")) << "The underscores show";
    editor.close();
  });
}

TEST_F(Editor, ANameOnAHiddenSheetSelectsNothing) {
  // Hiding acts on the active sheet, so sheet 2 is made active for it and sheet 1 restored before
  // saving.
  design->SetActiveSheet(2);
  design->SetActiveSheetVisible(TXlsSheetVisible::Hidden);
  design->SetActiveSheet(1);
  design->AddRange({u"__MAIN__", u"='Sheet2'!$A$1:$B$2"});
  SaveTemplate();
  Edit([&](TExcelEdit& editor) {
    TSheetView& view = View(editor);
    ClickCell(view, 4, 2);
    auto& list = Child<QTreeWidget>(editor, "ListRanges");
    const QList<QTreeWidgetItem*> found = list.findItems("__MAIN__", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
    EXPECT_EQ(view.Sheet(), 1);
    EXPECT_EQ(view.Selection(), (TXlsCellRange{2, 4, 2, 4}));
    // The file's active sheet must stay as well, and not only the view's: edits go to the active
    // sheet, and would otherwise end up on the hidden one.
    EXPECT_EQ(editor.Document().File().GetActiveSheet(), 1);
  });
}

TEST_F(Editor, ANameIsAddedWhileAChartSheetIsShown) {
  constexpr uint16_t kChart = 0x20;
  // The start of a chart sheet: two numbers of 2 bytes, the version and the type, then 12 bytes to
  // fill the record to 16.
  const TBaseRecord chart(rec::kBof, ByteWriter().U16(0x0600).U16(kChart).Append(TBytes(12)).Release());
  const TBaseRecord end(rec::kEof, {});
  // The last kBof record starts the last sheet, so the backward search below turns Sheet2 into a
  // chart.
  TBaseRecordList records = design.Records();
  *std::ranges::find(records.rbegin(), records.rend(), rec::kBof, &TBaseRecord::Id) = chart;
  // Puts one chart inside another before the sheet's final kEof. The starts and ends stay paired,
  // so a reader has to count the depth to find where the sheet ends.
  records.insert(records.end() - 1, {chart, chart, end, end});
  design.OpenRecords(records);
  SaveTemplate();
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    auto& tabs = Child<QTabBar>(editor, "SheetTabs");
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    ASSERT_EQ(View(editor).Sheet(), 2);
    user.OnNextDialog([](QDialog& dialog) {
      EXPECT_EQ(Child<QLineEdit>(dialog, "edRange").text(), "");  // a chart has no cells to select
      // The name is for a cell range on another sheet than the one shown, typed by hand because
      // there is no selection to propose.
      Child<QLineEdit>(dialog, "edRange").setText("='Sheet1'!$A$4:$C$4");
      QTest::keyClicks(Child<QComboBox>(dialog, "cbName").lineEdit(), "__MAIN__");
      QTest::mouseClick(&Child<QPushButton>(dialog, "BtnOk"), Qt::LeftButton);
    });
    ClickAction(editor, "ActionNew");
    // Adding the name must not leave the file on Sheet1 while the view still shows the chart.
    EXPECT_EQ(editor.Document().File().GetActiveSheet(), 2);
    ClickAction(editor, "ActionSave");
    editor.close();
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre());
  EXPECT_EQ(Reopened()->GetRangeCount(), 2);
  // The new name follows __qryDetail__, which was in the file already. Reopened() has to come
  // first, as saved is read here.
  EXPECT_EQ(saved->GetRangeFormula(2), u"='Sheet1'!$A$4:$C$4");
}

TEST_F(Editor, ADroppedFieldFillsTheCellUnderIt) {
  // The tree then lists the field under its caption, and the dragged tag carries the caption too.
  report.UseDisplayNames = true;
  Edit([&](TExcelEdit& editor) {
    auto& tree = Child<TTagTreeView>(editor, "edFields");
    const QList<QTreeWidgetItem*> found = tree.findItems("名称", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // The parent is the data set, which has no text to drag.
    EXPECT_EQ(tree.DragTextOf(*found[0]->parent(), false), "");
    // The events below keep only a pointer to this object, so it has to live until the drop is
    // done.
    QMimeData offered;
    offered.setText(tree.DragTextOf(*found[0], true));  // with Alt: the caption above the tag

    TSheetView& view = View(editor);
    QWidget& target = *view.Grid().viewport();
    const QPoint at = CellPoint(view, 6, 2);
    // Enter, move and drop are sent by hand in the order of a real drag, all at the centre of cell
    // B6.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &offered, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &offered, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &offered, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &drop);
    EXPECT_TRUE(drop.isAccepted());

    const TExcelFile& file = editor.Document().File();
    // The dropped text has two lines: the caption goes into the cell under the mouse, the tag into
    // the one below it.
    EXPECT_EQ(file.GetCellValue(6, 2), TVariant(u"名称"));
    EXPECT_EQ(file.GetCellValue(7, 2), TVariant(u"##qryDetail##名称"));
    EXPECT_EQ(view.Model().data(view.Model().index(6, 1), Qt::DisplayRole), "##qryDetail##名称");
    // The current cell is the one dropped on, B6, and not the last one filled.
    EXPECT_EQ(view.Grid().currentIndex(), view.Model().index(5, 1));
    EXPECT_FALSE(editor.Document().Saved());
    user.AnswerNextBox("否");
    editor.close();
  });
  // The question about saving is taken out without a comparison; other tests check its text.
  user.TakeMessages();
}

// The bar starts hidden. The text of the action names what the next click will do, so it changes
// with each one.
TEST_F(Editor, TheToolbarSwitchShowsAndHidesTheFormulaBar) {
  Edit([&](TExcelEdit& editor) {
    auto& bar = Child<QWidget>(editor, "FormulaBar");
    auto& toggle = Child<QAction>(editor, "ActionToogleToolbar");
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(toggle.text(), "显示工具栏");
    ClickAction(editor, "ActionToogleToolbar");
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(toggle.text(), "隐藏工具栏");

    ClickCell(View(editor), 2, 1);
    auto& formula = Child<QLineEdit>(editor, "edFormula");
    // The bar shows the content of the clicked cell as it would be edited; Return then enters the
    // new text into that same cell.
    EXPECT_EQ(formula.text(), "##qryDetail##CODE");
    formula.selectAll();
    // The keys go straight to the line edit, so this does not depend on where the focus is.
    QTest::keyClicks(&formula, "=B3*2");
    QTest::keyClick(&formula, Qt::Key_Return);
    EXPECT_EQ(editor.Document().File().GetCellFormula(2, 1), u"=B3*2");

    ClickAction(editor, "ActionToogleToolbar");
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(toggle.text(), "显示工具栏");
    user.AnswerNextBox("否");
    editor.close();
  });
  user.TakeMessages();
}

// No Return comes before Ctrl+S: saving itself must take the pending text into the cell, or the
// file would lack it.
TEST_F(Editor, SavingTakesWhatTheFormulaBarHolds) {
  EXPECT_TRUE(Edit([&](TExcelEdit& editor) {
    ClickAction(editor, "ActionToogleToolbar");
    ClickCell(View(editor), 4, 1);
    auto& formula = Child<QLineEdit>(editor, "edFormula");
    // The click moves the focus into the bar, which is where Press() then sends Ctrl+S.
    QTest::mouseClick(&formula, Qt::LeftButton);
    QTest::keyClicks(&formula, "##qryDetail##NAME");
    Press(Qt::Key_S, Qt::ControlModifier);
    editor.close();
  }));
  EXPECT_THAT(user.TakeMessages(), ElementsAre());
  EXPECT_EQ(Reopened()->GetCellValue(4, 1), TVariant(u"##qryDetail##NAME"));
}

TEST_F(Editor, ARefusedFormulaStaysInTheCellEditorToBeCorrected) {
  Edit([&](TExcelEdit& editor) {
    ClickCell(View(editor), 4, 1);
    Type("=SUM(A1:");
    Press(Qt::Key_Return);
    EXPECT_THAT(user.TakeMessages(), ElementsAre(testing::StartsWith("错误: 编辑报表出错！详细信息：")));
    // After the error box the focus must be back in the cell editor, with the refused text still
    // in it.
    auto* typed = qobject_cast<QLineEdit*>(KeyTarget());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text(), "=SUM(A1:");
    // Typed after the text that was kept: "=SUM(A1:" and "A3)" make a whole formula.
    Type("A3)");
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.Document().File().GetCellFormula(4, 1), u"=SUM(A1:A3)");
    EXPECT_EQ(View(editor).Grid().currentIndex().row(), 4) << "Enter moves down once the cell takes it";
    user.AnswerNextBox("否");
    editor.close();
    // Taking the messages again shows that the corrected formula raised no second error.
    EXPECT_THAT(user.TakeMessages(), ElementsAre(Question()));
  });
}

// Ctrl+Shift+C starts the check, which reads the saved template. With unsaved changes it asks
// first: No leaves both the file and the check undone, Yes saves and then checks.
TEST_F(Editor, TheHiddenCheckRunsOnASavedCopy) {
  Edit([&](TExcelEdit& editor) {
    ClickCell(View(editor), 3, 1);
    Type("##qryDetail##nope");
    Press(Qt::Key_Return);
    user.AnswerNextBox("否");
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Empties the record, so the two messages counted after the session are the second question
    // and the result.
    EXPECT_THAT(user.TakeMessages(),
                ElementsAre("警告: 报表模板 " + report.Template.string() + " 已修改，检查前是否保存?"));
    user.AnswerNextBox("是");
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Yes has saved the changes, so closing asks nothing more and the count stays at two.
    editor.close();
  });
  const std::vector<std::string> messages = user.TakeMessages();
  ASSERT_EQ(messages.size(), 2);
  // The result is compared at its start and its end only. The end must name the cell filled above,
  // row 3 and column 1, with the field that does not exist.
  EXPECT_THAT(messages[1],
              testing::StartsWith("提示: " + std::string(67, '#') + "\nChecking report proj.report"));
  EXPECT_THAT(
      messages[1],
      testing::EndsWith("Cell at Row 3, Column 1, Sheet 1 with value \"##qryDetail##nope\" refers to an "
                        "invalid field."));
}

}  // namespace
}  // namespace vantrel::test
