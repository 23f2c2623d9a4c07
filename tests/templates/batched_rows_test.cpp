// A report makes all its insertions at once, and all its deletions. These tests fill random templates that
// way and one step at a time, and compare the files.

#include <random>

#include "tests/templates/report_test.h"
#include "workbook/file/xls_file.h"
#include "workbook/text_routines.h"

namespace vantrel::test {
namespace {

// Carries out row edits one by one through the plain insert and delete calls, as the reference for
// the batched way. Each edit meets the sheet as the edits before it left it, so their order
// matters.
class TSingleStepFile : public TXLSFile {
 public:
  using TXLSFile::TXLSFile;

  void ApplyRowEdits(std::span<const TRowEdit> edits) override {
    for (const TRowEdit& edit : edits) {
      if (edit.kind == TRowEdit::TKind::Delete) {
        DeleteRows(edit.row, edit.count);
      } else {
        InsertAndCopyRows(edit.firstRow, edit.lastRow, edit.row, edit.count, edit.onlyFormulas);
      }
    }
  }

  void DeleteMarkedRows(std::u16string_view mark) override {
    // Going upwards keeps unchecked rows in place. With marks in rows 3 and 4, deleting row 3
    // first would move the other mark into row 3, and the loop would step past it.
    for (int row = GetMaxRow(); row >= 1; --row) {
      if (GetCellValue(row, 1) == mark) DeleteRows(row, 1);
    }
  }
};

class TCopyingFile : public TXLSFile {
 public:
  using TXLSFile::TXLSFile;

  bool SupportsParsedTemplate() const override { return false; }
};

template <class File>
class TAdapterOf : public TExcelAdapter {
 public:
  std::unique_ptr<TExcelFile> CreateExcelFile() override { return std::make_unique<File>(nullptr, true); }
};

class BatchedRows : public TReportTest {
 protected:
  static constexpr int kRows = 18;
  static constexpr int kCols = 8;

  void DrawRandomTemplate(int seed) {
    // The seed fixes every later draw, so a failing seed gives the same template again. Adding or
    // moving a draw changes the templates of all seeds.
    FRandom.seed(seed);
    design->NewFile(2);
    design->SetActiveSheet(2);
    design->SetActiveSheetName(u"Sheet2");  // the formulas below name it
    design->SetActiveSheet(1);
    AddBand({"__MAIN__", 2, kRows - 2});
    AddNestedBands(0, 2, kRows - 2);
    design->AddRange({u"Block", ToUtf16("=Sheet1!" + Area())});  // before the formulas that use it
    for (int row = 1; row <= kRows; ++row) DrawRow(row);
    for (int count = Between(0, 8); count > 0; --count) AddDecoration();
    design->SetActiveSheet(2);
    // Formulas on the other sheet must follow the rows that move on Sheet1.
    for (int row = 1; row <= 4; ++row) design->SetCellFormula(row, 1, Formula("Sheet1!"));
    design->SetActiveSheet(1);
    for (int count = Between(0, 2); count > 0; --count) AddConditionalFormat();
    SaveTemplate();
  }

  // Clients without trades and trades without fees are common.
  void MakeRandomData() {
    database.Run("delete from clients; delete from trades; delete from fees");
    for (int client = Between(0, 5); client > 0; --client) {
      database.Run(fmt::format("insert into clients values ({0}, 'c{0}', x'0{0}')", client));
      // Trade numbers start from ten times the client: with two trades, client 3 gets 32 and 31.
      // At most three trades each keeps the numbers of different clients apart.
      for (int trade = client * 10 + Between(0, 3); trade > client * 10; --trade) {
        database.Run(fmt::format("insert into trades(id, client) values ({}, {})", trade, client));
        for (int fee = Between(0, 3); fee > 0; --fee)
          database.Run(fmt::format("insert into fees values ({}, {})", trade, fee));
      }
    }
  }

  std::string FillWith(TExcelAdapter& engine) {
    std::ostringstream out;
    report.Adapter = &engine;
    report.GenerateReport(&out);
    return out.str();
  }

 private:
  // Both ends are included, and high must not be below low: one less would make the divisor zero.
  // Between(100, 900) adds a remainder of 0 to 800 to 100.
  int Between(int low, int high) { return low + static_cast<int>(FRandom() % (high - low + 1)); }
  bool OneIn(int count) { return Between(1, count) == 1; }

  // Up to two bands of each level, one below the other.
  void AddNestedBands(size_t level, int top, int bottom) {
    constexpr std::array kDataSets = {"C", "T", "F"};
    for (int count = 0; count < 2 && level < kDataSets.size() && top < bottom; ++count) {
      const int first = Between(top, std::min(top + 2, bottom));
      // The larger of two draws favours tall bands, which leave room for another level inside.
      const int last = std::max(Between(first, bottom), Between(first, bottom));
      // The count of ranges at the end makes the name unique, since a level can have several bands
      // of the same dataset.
      AddBand({fmt::format("__{}__{}", kDataSets[level], design->GetRangeCount()), first, last});
      AddNestedBands(level + 1, first, last);
      // The next band starts below this one, so bands of one level never overlap, and the
      // recursion keeps inner bands within first and last.
      top = last + 1;
    }
  }

  void DrawRow(int row) {
    constexpr std::array kFirstCells = {"...delete row...", "...page break...", "##C##name", "##T##id",
                                        "text"};
    design->SetCellValue(row, 1, kFirstCells[Between(0, kFirstCells.size() - 1)]);
    design->SetCellValue(row, 2, OneIn(40) ? "##F##*" : "##F##fee");
    for (int col = 5; col <= kCols; ++col) {
      if (OneIn(3))
        design->SetCellFormula(row, col, Formula(OneIn(6) ? "Sheet1!" : OneIn(9) ? "Sheet2!" : ""));
    }
    if (OneIn(6)) design->SetRowHeight(row, Between(100, 900));
  }

  std::string Cell(int row) {
    const char* colMark = OneIn(3) ? "$" : "";
    const char* rowMark = OneIn(3) ? "$" : "";
    return fmt::format("{}{}{}{}", colMark, ColumnLetters(Between(1, kCols)), rowMark, row);
  }

  std::string Area() {
    const TXlsCellRange range = Range(8);
    // Only the rows of the range are used; Cell draws its own columns, so an area can run from
    // right to left, as in F3:$B9. Drawing the first cell in its own statement fixes the order of
    // the draws.
    const std::string first = Cell(range.Top);
    return first + ":" + Cell(OneIn(12) ? kSheetRows : range.Bottom);
  }

  // Gives, for example, =Sheet1!C4+SUM(Sheet1!$B2:D9)+SUM(Block). The sheet prefix goes before
  // both the cell and the area, but not before the name.
  std::u16string Formula(std::string_view sheet) {
    const std::string cell = Cell(Between(1, kRows));
    return ToUtf16(fmt::format("={0}{1}+SUM({0}{2}){3}", sheet, cell, Area(), OneIn(9) ? "+SUM(Block)" : ""));
  }

  TXlsCellRange Range(int extraRows) {
    const int top = Between(1, kRows);
    const int left = Between(1, kCols);
    return {left, top, left + Between(0, 2), top + Between(0, extraRows)};
  }

  void AddDecoration() {
    const TXlsCellRange range = Range(2);
    // The offsets keep the size above zero even when the range is a single cell: it then runs from
    // 0 to 900 across and from 20 to 200 down.
    const TImageProperties place{range.Left, 0,   range.Top,         20, range.Right, 900, range.Bottom,
                                 200,        u"", u"##C##photo##PNG"};
    switch (Between(1, 5)) {
      case 1:
        return design->MergeCells(range.Top, range.Left, range.Bottom, range.Right);
      case 2:
        return design->AddHyperLink(range, {.Text = u"https://example.com/"});
      case 3:
        return design->AddHPageBreak(range.Top);
      case 4:
        return design->SetCellComment(range.Top, range.Left, u"on <##T##id>", place);
      default:
        return design->AddImage(AsBytes("picture"), imgPng, place,
                                static_cast<TPictureAnchorType>(Between(0, 2)));
    }
  }

  // One rule over one range: "cell value is greater than" a cell ([MS-XLS] 2.4.56, 2.4.42).
  void AddConditionalFormat() {
    const TXlsCellRange range = Range(5);
    // The record counts rows and columns from 0, so row 4 is written as 3, and both rows come
    // before both columns.
    const TBytes area = ByteWriter()
                            .U16(range.Top - 1)
                            .U16(range.Bottom - 1)
                            .U16(range.Left - 1)
                            .U16(range.Right - 1)
                            .Release();
    // The area appears twice: first as the bounds of the whole format, then as the only entry of
    // its list of ranges.
    const TBytes header = ByteWriter().U16(1).U16(0).Append(area).U16(1).Append(area).Release();
    const TBytes formula = ByteWriter().U8(0x44).U16(Between(0, kRows)).U16(0).Release();
    const TBytes rule =
        ByteWriter().U8(1).U8(5).U16(formula.size()).U16(0).U32(0x003FFFFF).U16(0).Append(formula).Release();
    TBaseRecordList records = design.Records();
    // The first end record closes the workbook's globals and the second closes Sheet1. Inserting
    // before the second puts the format on Sheet1, with the rule directly after its header.
    const auto globalsEnd = std::ranges::find(records, rec::kEof, &TBaseRecord::Id);
    const auto sheetEnd = std::ranges::find(globalsEnd + 1, records.end(), rec::kEof, &TBaseRecord::Id);
    records.insert(sheetEnd, {TBaseRecord(rec::kCondFmt, header), TBaseRecord(rec::kCF, rule)});
    design.OpenRecords(records);
  }

  std::mt19937 FRandom;
};

TEST_F(BatchedRows, GiveTheFileThatSingleStepsGive) {
  TAdapterOf<TSingleStepFile> singleSteps;
  for (int seed = 1; seed <= 300; ++seed) {
    DrawRandomTemplate(seed);
    // The data stays until the next multiple of 5: seed 7 runs on what seed 5 made, and seeds 1 to
    // 4 on the fixture's own records. To repeat seed 7 alone, make the data of seed 5 first.
    if (seed % 5 == 0) MakeRandomData();
    std::string batched;
    std::string singleStepped;
    ASSERT_NO_THROW(batched = FillWith(adapter)) << "seed " << seed;
    ASSERT_NO_THROW(singleStepped = FillWith(singleSteps)) << "seed " << seed;
    // Comparing inside ASSERT_TRUE keeps a failure from printing two whole binary files.
    ASSERT_TRUE(batched == singleStepped) << "seed " << seed;
  }
}

TEST_F(BatchedRows, MayBeCopiedWholeByAWorkbookThatWantsNoParsedTemplate) {
  TAdapterOf<TCopyingFile> copying;
  fees.SetSQL("select fee from fees");
  Draw({"x|##C##name|=B1", "##F##*"}, {{"__MAIN__", 1, 2}, {"__C__", 1, 1}});
  const TRows expected = Run();
  // Set after the first Run, so that only the run with the copied template fails if this handler
  // is called.
  report.OnGetCellValueX = [](auto&&...) { ADD_FAILURE(); };
  report.Adapter = &copying;
  EXPECT_EQ(Run(), expected);
}

}  // namespace
}  // namespace vantrel::test
