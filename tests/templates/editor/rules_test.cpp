/*
 * Checks the rules behind the editor without opening its window: the tag tree and the text it
 * drags, the order of lists, the references and names of bands, the question on closing, and the
 * document that reads and writes the template. Tests that need other content change design, call
 * SaveTemplate() and only then open a TTemplateDocument on report.Template, since the document
 * reads the file and not design. What was saved is read back through Reopened() or saved. Most of
 * the plain rules run as tables of cases, each with its expected result.
 */
#include <fmt/format.h>

#include "templates/editor/tag_tree.h"
#include "templates/editor/template_document.h"
#include "templates/editor/text_order.h"
#include "tests/support/failure.h"
#include "tests/templates/editor/editor_test.h"

namespace vantrel::test {
namespace {

using testing::ElementsAre;
using Rules = TEditorTest;

// "text(image)", children in brackets.
std::string Outline(const std::vector<TTagNode>& nodes) {
  std::string text;
  for (const TTagNode& node : nodes) {
    // Text is empty just before the first node of a level, so the space falls between siblings and
    // none follows an opening bracket.
    if (!text.empty()) text += ' ';
    text += fmt::format("{}({})", node.text, static_cast<int>(node.image));
    // A nested list starts from its own empty string, so a parent with two children reads
    // "属性(3)[Title(4) Today(4)]".
    if (!node.children.empty()) text += '[' + Outline(node.children) + ']';
  }
  return text;
}

// Searches this level and the one below it, each node before its children, and returns the first
// match. The reference points into the caller's vector, which must outlive it. A text found
// nowhere throws, so a wrong expectation ends the test instead of comparing with some other node.
const TTagNode& Find(const std::vector<TTagNode>& nodes, std::string_view text) {
  for (const TTagNode& node : nodes) {
    if (node.text == text) return node;
    for (const TTagNode& child : node.children) {
      if (child.text == text) return child;
    }
  }
  throw std::runtime_error("no node " + std::string(text));
}

// The rules change nothing but the children of qryDetail: display names turn NAME into its
// caption, and hidden fields add AMOUNT. The digits in the outline are the image numbers, so a
// node with the right text under the wrong icon fails too.
TEST_F(Rules, TheTreeListsDataSetsPropertiesAndMarkersByText) {
  const struct {
    TTagTreeRules rules;
    std::string_view detail;
  } cases[] = {
      {{.useDisplayNames = false, .useHiddenFields = false}, "qryDetail(0)[*(1) CODE(1) NAME(1)]"},
      {{.useDisplayNames = true, .useHiddenFields = false}, "qryDetail(0)[*(1) CODE(1) 名称(1)]"},
      {{.useDisplayNames = false, .useHiddenFields = true}, "qryDetail(0)[*(1) AMOUNT(1) CODE(1) NAME(1)]"},
  };
  for (const auto& [rules, detailNode] : cases) {
    // The first {} pair in the expected text is filled with detailNode; the square brackets are
    // literal and match those of Outline().
    EXPECT_EQ(Outline(BuildTagTree(module, rules)),
              fmt::format("其他(5)[...delete row...(6) ...page break...(6)] 属性(3)[Title(4) Today(4)] "
                          "数据集(2)[{} Rates(8)[*(7) rate(7) term(7)]]",
                          detailNode));
  }
}

// The pairs fix the order one step at a time: "_" before a digit, a digit before a letter, letters
// regardless of case ("amount" before "BETA"), upper case first where nothing else differs ("CODE"
// before "code"), and a prefix before the longer text.
TEST(Lists, PutMarksBeforeDigitsBeforeLetters) {
  const struct {
    std::u16string_view first, second;
  } cases[] = {
      {u"__MAIN__", u"__MAIN1__"}, {u"__MAIN1__", u"Print_Area"},
      {u"*", u"AMOUNT"},           {u"amount", u"BETA"},
      {u"CODE", u"code"},          {u"Z", u"名称"},
      {u"rate", u"rates"},
  };
  for (const auto& [first, second] : cases) {
    EXPECT_TRUE(TextBefore(first, second)) << ToUtf8(first);
    // The reverse must be false as well, or a comparison that answers true to everything would
    // pass.
    EXPECT_FALSE(TextBefore(second, first)) << ToUtf8(first);
  }
  // Equal texts come before each other in neither direction, which std::sort requires of its
  // comparison.
  EXPECT_FALSE(TextBefore(std::string_view("same"), std::string_view("same")));
}

TEST_F(Rules, ANodeDragsItsTag) {
  // Both trees are kept in named variables because the nodes below, and the references and
  // pointers in the cases, point into them.
  const std::vector<TTagNode> plain = BuildTagTree(module, {.useDisplayNames = false});
  const std::vector<TTagNode> captions = BuildTagTree(module, {.useDisplayNames = true});
  const TTagNode& dataSets = Find(plain, "数据集");
  const TTagNode& qryDetail = Find(dataSets.children, "qryDetail");
  const TTagNode& ratesNode = Find(dataSets.children, "Rates");
  const TTagNode& named = Find(Find(captions, "数据集").children, "qryDetail");
  // A field gives "##data set##field", taking the data set from the parent and the field from the
  // node's own text, so a caption is dragged as a caption. With alt a field of a data set gets its
  // caption on a line above; a property ignores alt. Data sets, their group and a field without a
  // parent give an empty text.
  const struct {
    const TTagNode& node;
    const TTagNode* parent;
    bool alt;
    std::string_view text;
  } cases[] = {
      {Find(qryDetail.children, "CODE"), &qryDetail, false, "##qryDetail##CODE"},
      {Find(named.children, "名称"), &named, false, "##qryDetail##名称"},
      {Find(qryDetail.children, "NAME"), &qryDetail, true, "名称\r\n##qryDetail##NAME"},
      {Find(qryDetail.children, "*"), &qryDetail, true, "*\r\n##qryDetail##*"},
      {Find(ratesNode.children, "term"), &ratesNode, false, "##Rates##term"},
      {Find(plain, "Title"), &Find(plain, "属性"), true, "#.Title#."},
      {Find(plain, "...page break..."), &Find(plain, "其他"), false, "...page break..."},
      {qryDetail, &dataSets, false, ""},
      {dataSets, nullptr, true, ""},
      {Find(qryDetail.children, "CODE"), nullptr, false, ""},
  };
  for (const auto& [node, parent, alt, text] : cases)
    EXPECT_EQ(DragText(node, parent, alt), text) << node.text;
}

// The object is created once but is both a query and an IXlsDataSet, and "__Both__" is expected
// twice: the proposals are not made unique.
TEST_F(Rules, TheAddDialogProposesAMainBandAndABandForEachDataSet) {
  class TBoth final : public TQuery, public IXlsDataSet {
   public:
    // The qualified call is needed, as a plain Name() would call this override again without end.
    const std::string& Name() const override { return TQuery::Name(); }
    bool GetActive() const override { return false; }
    void Open() override {}
    void Close() override {}
    int RecordCount() override { return 0; }
    void First() override {}
    void Next() override {}
    void Last() override {}
    bool Eof() const override { return true; }
    int FieldCount() const override { return 0; }
    int VisibleFieldCount() const override { return 0; }
    // The proposals need no field, so one that asked for it would fail the test by this exception.
    IXlsField& GetField(int) override { throw Exception("none"); }
    IXlsField& FieldByName(std::string_view) override { throw Exception("none"); }
  };
  module.Create<TBoth>("Both");
  EXPECT_THAT(BandNameProposals(module),
              ElementsAre("__MAIN__", "__MAIN1__", "__qryDetail__", "__Rates__", "__Both__", "__Both__"));
}

// The range is left, top, right, bottom: {1, 2, 8, 5} is $A$2:$H$5. One cell is written without a
// colon, a range over all columns as rows alone ($3:$4), one over all rows as columns alone
// ($C:$C), and a quote in the sheet's name is doubled.
TEST(References, NameTheSelectionAsExcelDoes) {
  const struct {
    std::u16string_view sheet;
    TXlsCellRange range;
    std::string_view reference;
  } cases[] = {
      {u"Sheet1", {2, 3, 2, 3}, "='Sheet1'!$B$3"},
      {u"报表", {1, 2, 8, 5}, "='报表'!$A$2:$H$5"},
      {u"It's", {1, 3, kSheetCols, 4}, "='It''s'!$3:$4"},
      {u"S", {3, 1, 3, kSheetRows}, "='S'!$C:$C"},
  };
  for (const auto& [sheet, range, reference] : cases) EXPECT_EQ(SheetReference(sheet, range), reference);
}

// Unchanged closes without a question. Cancel stays, No closes without saving, and Yes closes only
// if the save succeeds, which the last case denies.
TEST(Closing, AsksOnlyWhenThereAreChanges) {
  const struct {
    bool modified;
    TAnswer answer;
    bool saves;
    bool closes;
    int saveCalls;
  } cases[] = {
      {false, TAnswer::Cancel, false, true, 0}, {true, TAnswer::Cancel, true, false, 0},
      {true, TAnswer::No, true, true, 0},       {true, TAnswer::Yes, true, true, 1},
      {true, TAnswer::Yes, false, false, 1},
  };
  for (const auto& [modified, answer, saves, closes, saveCalls] : cases) {
    int asked = 0, saved = 0;
    EXPECT_EQ(MayClose(
                  modified, [&, answer = answer] { return ++asked, answer; },
                  [&, saves = saves] { return ++saved, saves; }),
              closes);
    EXPECT_EQ(asked, modified ? 1 : 0);
    EXPECT_EQ(saved, saveCalls);
  }
}

// Enter() takes row, column and text: "42" becomes a number, a leading "=" a formula, and an empty
// text clears the cell. EnterLines() puts each line one row lower; the break at the end leaves row
// 7 empty.
TEST_F(Rules, TheDocumentTakesTypedTextAsACellDoes) {
  TTemplateDocument document(report.Template);
  EXPECT_TRUE(document.Saved());
  document.Enter(1, 3, u"##qryDetail##NAME");
  document.Enter(1, 4, u"42");
  document.Enter(1, 5, u"=D1*2");
  document.Enter(1, 1, u"");
  document.EnterLines(5, 2, u"名称\r\n##qryDetail##NAME\r\n");
  EXPECT_FALSE(document.Saved());
  // A formula that cannot be parsed throws; the first 24 characters of the message are enough to
  // tell which failure it was.
  EXPECT_EQ(FailureOf([&] { document.Enter(1, 6, u"=SUM("); }).substr(0, 24), "Unexpected end of formul");
  const TExcelFile& file = document.File();
  EXPECT_EQ(file.GetCellValue(1, 3), TVariant(u"##qryDetail##NAME"));
  EXPECT_EQ(file.GetCellValue(1, 4).AsFloat(), 42);
  EXPECT_EQ(file.GetCellFormula(1, 5), u"=D1*2");
  EXPECT_TRUE(file.GetCellValue(1, 1).IsEmpty());
  EXPECT_EQ(file.GetCellValue(5, 2), TVariant(u"名称"));
  EXPECT_EQ(file.GetCellValue(6, 2), TVariant(u"##qryDetail##NAME"));
  EXPECT_TRUE(file.GetCellValue(7, 2).IsEmpty());
}

TEST_F(Rules, NamesAreListedAddedFoundAndDeleted) {
  // The last number ties the name to sheet 1, so it is listed as Sheet1!local, while rate belongs
  // to the whole workbook.
  design->AddRange({u"local", u"=Sheet1!$A$1", 0, 1});
  design->AddRange({u"rate", u"=Sheet1!$B$3"});
  design->SetCellFormula(4, 1, u"=rate*2");
  design->SetCellFormula(4, 2, u"=local+1");
  SaveTemplate();
  TTemplateDocument document(report.Template);
  // The names come in the order of the file, not of their text: rate stays behind Sheet1!local.
  EXPECT_THAT(document.Names(),
              ElementsAre(TNameRow{"__qryDetail__", "='Sheet1'!$A$2:$C$3"},
                          TNameRow{"Sheet1!local", "='Sheet1'!$A$1"}, TNameRow{"rate", "='Sheet1'!$B$3"}));
  EXPECT_EQ(document.NameRange("__qryDetail__"), (TSheetRange{1, {1, 2, 3, 3}}));
  EXPECT_EQ(document.NameRange("local"), std::nullopt);  // listed as Sheet1!local

  document.AddName("__MAIN__", "='Sheet2'!$2:$5");
  // The deleted name stands before rate in the list. The formula on rate must go on naming it, and
  // the one on local turns into #REF!.
  document.DeleteName("Sheet1!local");
  document.Save();
  TExcelFile& file = *Reopened();
  ASSERT_EQ(file.GetRangeCount(), 3);
  EXPECT_EQ(file.GetRangeFormula(3), u"='Sheet2'!$2:$5");
  EXPECT_EQ(file.GetCellFormula(4, 1), u"=rate*2");
  EXPECT_EQ(file.GetCellFormula(4, 2), u"=#REF!+1");
}

TEST_F(Rules, SavingKeepsWhatTheViewDoesNotShow) {
  design->AddImage(AsBytes("picture bytes"), imgPng, {.Col1 = 4, .Row1 = 1, .Col2 = 5, .Row2 = 3}, {});
  design->SetCellComment(1, 1, u"a note", {});
  design->AddHyperLink({1, 5, 1, 5}, {.Text = u"https://example.org"});
  design->MergeCells(6, 1, 6, 3);
  design->SetPageHeader(u"&CHeader");
  SaveTemplate();
  // The ids show the kinds and order of the records but not their content, hence the separate look
  // at the note's text below.
  const std::vector<uint16_t> before = IdsOf(design.Records());

  TTemplateDocument document(report.Template);
  document.Enter(1, 1, u"Changed");
  document.Save();
  EXPECT_TRUE(document.Saved());
  // Reopened() must run before the lines that read through saved.
  EXPECT_EQ(IdsOf(Reopened().Records()), before);
  EXPECT_EQ(saved->GetCellValue(1, 1), TVariant(u"Changed"));
  EXPECT_EQ(saved->GetCellComment(1, 1), u"a note");
}

// A copy is no save: the document still counts as changed, and the template's bytes stay the same.
TEST_F(Rules, ACopyLeavesTheTemplateAsItWas) {
  const std::string original = ReadTextFile(report.Template);
  TTemplateDocument document(report.Template);
  document.Enter(1, 1, u"Changed");
  document.SaveCopy(directory / "copy.xls");
  EXPECT_FALSE(document.Saved());
  EXPECT_EQ(ReadTextFile(report.Template), original);
  saved->OpenFile(directory / "copy.xls");
  EXPECT_EQ(saved->GetCellValue(1, 1), TVariant(u"Changed"));
}

TEST_F(Rules, TheDocumentCopiesPastesAndSizesWithTheDesktop) {
  TTemplateDocument document(report.Template);
  TExcelFile& file = document.File();
  file.SetCellValue(3, 2, u"a text much wider than a column");
  file.CopyRangeToClipboard({.Left = 2, .Top = 3, .Right = 2, .Bottom = 3});
  file.PasteFromClipboard(8, 1);
  EXPECT_EQ(file.GetCellValue(8, 1), file.GetCellValue(3, 2));

  // The text in column 2 is wider than a default column, so a fit that really measures it must end
  // above the default width.
  file.AutofitCols(2, 2, false, 1);
  EXPECT_GT(file.GetColumnWidth(2), file.GetDefaultColWidth());
  file.AutofitRowsOnWorkbook(true, true, 1);
  EXPECT_GT(file.GetRowHeight(3), 0);
}

}  // namespace
}  // namespace vantrel::test
