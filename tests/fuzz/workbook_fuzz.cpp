// A workbook is opened, rows and a column are inserted and a row deleted on each worksheet, every formula and
// comment is rendered, and the workbook is saved and opened again.
#include <memory>
#include <sstream>

#include "workbook/adapter.h"

namespace vantrel {
namespace {

/// Enough cells to reach every kind of record, few enough to keep each run short.
constexpr int kMaxCellsRendered = 20000;

/// A refused edit leaves the workbook usable, and the next one goes ahead.
template <class Edit>
void TryEdit(const Edit& edit) {
  try {
    edit();
  } catch (const Exception&) {
    // refused: too many rows, say
  }
}

void Edit(TExcelFile& book) {
  const int lastRow = book.GetMaxRow();
  if (lastRow >= 2) TryEdit([&] { book.InsertAndCopyRows(1, 2, lastRow + 1, 2, false); });
  TryEdit([&] { book.InsertAndCopyRows(1, 1, 1, 1, true); });
  TryEdit([&] { book.InsertAndCopyCols(1, 1, 2, 1, false); });
  if (book.GetMaxRow() >= 3) TryEdit([&] { book.DeleteRows(2, 1); });
}

void Render(TExcelFile& book, int& rendered) {
  for (int row = 1; row <= book.GetMaxRow() && rendered < kMaxCellsRendered; ++row) {
    for (int index = 1; index <= book.GetColIndexCount(row); ++index, ++rendered) {
      const int col = book.GetColByIndex(row, index);
      book.GetCellFormula(row, col);
      book.GetCellValue(row, col);
    }
    for (int comment = 0; comment < book.GetCommentsCount(row); ++comment) book.GetCommentText(row, comment);
  }
}

void Exercise(TExcelFile& book) {
  int rendered = 0;
  for (int sheet = 1; sheet <= book.GetSheetCount(); ++sheet) {
    if (!book.IsWorksheet(sheet)) continue;
    book.SetActiveSheet(sheet);
    Edit(book);
    Render(book, rendered);
    for (int link = 1; link <= book.GetHyperLinkCount(); ++link) book.GetHyperLink(link);
  }
  for (int range = 1; range <= book.GetRangeCount(); ++range) book.GetRangeFormula(range);
}

std::string Save(TExcelFile& book) {
  std::ostringstream out;
  book.Save(false, "fuzzed.xls", {}, {}, &out);
  return std::move(out).str();
}

void Run(const std::string& file) {
  static TXLSAdapter adapter;
  const std::unique_ptr<TExcelFile> book = adapter.CreateExcelFile();
  book->Connect();
  try {
    std::istringstream in(file);
    book->OpenStream(in);
  } catch (const Exception&) {
    return;  // refused
  }
  try {
    Exercise(*book);
  } catch (const Exception&) {
    // a formula whose tokens make no text; the workbook is saved as it stands
  }
  std::string written;
  try {
    written = Save(*book);
  } catch (const Exception&) {
    return;  // more than a sheet holds, say
  }
  // What the engine wrote, it must read again.
  std::istringstream saved(written);
  book->OpenStream(saved);
}

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantrel::Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
