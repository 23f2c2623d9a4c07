// Drives the workbook engine from the command line, for tests and measurements:
//
//   workbook_probe IN OUT [OPERATION...]
//
// Opens IN ("new" for an empty workbook), applies the operations in order and replaces OUT.
#include <functional>
#include <map>

#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "tests/probes/probe_main.h"
#include "workbook/adapter.h"
#include "workbook/formulas/formula_text.h"

namespace vantrel {
namespace {

/// The fields of an operation, such as "delete-rows:1:5:2", taken from left to right.
class TFields {
 public:
  // Keeps a view, not a copy, so the text of the operation must outlive this object.
  explicit TFields(std::string_view text) : FRest(text) {}

  // Without a further colon, find gives npos and the whole rest becomes the field. Once the text
  // is used up, each call returns an empty field.
  std::string_view Next() {
    const std::string_view field = FRest.substr(0, FRest.find(':'));
    // Drops the field and its colon. The minimum covers the last field, which has none: with "3"
    // left, 2 is cut to 1, as removing more than the view holds is undefined.
    FRest.remove_prefix(std::min(field.size() + 1, FRest.size()));
    return field;
  }

  template <size_t kCount>
  std::array<int, kCount> Numbers() {
    std::array<int, kCount> numbers{};
    for (int& number : numbers) number = static_cast<int>(StrToInt(Next()));
    return numbers;
  }

  /// The last field, which may hold colons.
  std::string_view Rest() const { return FRest; }

 private:
  std::string_view FRest;
};

// Consumes the first field, so callers run it before they read their own; otherwise the sheet
// number would be taken for a row or column.
void ActivateSheet(TExcelFile& book, TFields& fields) { book.SetActiveSheet(fields.Numbers<1>()[0]); }

// The member function is a template argument, so one body serves rows and columns.
// "insert-rows:1:2:3:10:1" activates sheet 1 and passes first 2, last 3, dest 10 and count 1.
template <auto kInsertAndCopy>
void Insert(TExcelFile& book, TFields& fields) {
  ActivateSheet(book, fields);
  const auto [first, last, dest, count] = fields.Numbers<4>();
  (book.*kInsertAndCopy)(first, last, dest, count, false);
}

template <auto kDelete>
void Delete(TExcelFile& book, TFields& fields) {
  ActivateSheet(book, fields);
  const auto [first, count] = fields.Numbers<2>();
  (book.*kDelete)(first, count);
}

void DeleteSheet(TExcelFile& book, TFields& fields) {
  ActivateSheet(book, fields);
  book.DeleteSheet(1);
}

void CopySheet(TExcelFile& book, TFields& fields) {
  // The target is one past the last sheet, so in a book of three sheets the copy goes to position
  // 4 and the numbers of the others stay valid for later operations.
  book.InsertSheets(fields.Numbers<1>()[0], book.GetSheetCount() + 1, 1);
}

/// Two columns wide and four rows high.
TImageProperties BoxAt(int row, int col) {
  return {.Col1 = col, .Row1 = row, .Col2 = col + 2, .Row2 = row + 4};
}

void AddComment(TExcelFile& book, TFields& fields) {
  ActivateSheet(book, fields);
  const auto [row, col] = fields.Numbers<2>();
  // The box starts one column to the right, so that it does not cover the commented cell. The text
  // is taken with Rest, as it may hold colons, such as "see 10:30".
  book.SetCellComment(row, col, ToUtf16(fields.Rest()), BoxAt(row, col + 1));
}

void AddPicture(TExcelFile& book, TFields& fields) {
  ActivateSheet(book, fields);
  const auto [row, col] = fields.Numbers<2>();
  book.AddImage(ReadFile(fields.Rest()), imgPng, BoxAt(row, col), TPictureAnchorType::MoveAndResize);
}

/// Unique texts, whole numbers, fractions and repeated texts, in turn.
TVariant Sample(int row, int col) {
  switch (col % 4) {
    case 0:
      // row * 20 + col differs for each cell while col stays within 1 to 20, and multiplying by an
      // odd number modulo 2^32 keeps the results distinct. Row 1, column 4 gives 24 and so
      // "T3576916120". The LL suffix keeps the product in 64 bits.
      return fmt::format("T{}", (row * 20LL + col) * 2654435761LL % 4294967296LL);
    case 1:
      return static_cast<double>(row) * col;
    case 2:
      return row / 7.0;
    default:
      return fmt::format("基金{}", row % 50);
  }
}

// Takes no sheet number: it writes to whichever sheet is active, from row 1 and column 1. Zero
// rows write nothing.
void Fill(TExcelFile& book, TFields& fields) {
  constexpr int kColumns = 20;
  const auto [rows] = fields.Numbers<1>();
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= kColumns; ++col) book.SetCellValue(row, col, Sample(row, col));
  }
}

/// Passes over what can be shown but not typed: array formulas, tables and foreign references.
void Retype(TExcelFile& book, int row, int col) {
  const std::u16string formula = book.GetCellFormula(row, col);
  if (formula.empty() || formula.starts_with('{')) return;
  try {
    book.SetCellFormula(row, col, formula);
  } catch (const EForeignReference&) {
  }
}

void RetypeFormulas(TExcelFile& book, TFields&) {
  // The loop below moves the active sheet, so it is put back at the end for a later operation such
  // as "fill" and for the saved workbook.
  const int active = book.GetActiveSheet();
  for (int sheet = 1; sheet <= book.GetSheetCount(); ++sheet) {
    book.SetActiveSheet(sheet);
    for (int row = 1, lastRow = book.GetMaxRow(); row <= lastRow; ++row) {
      // Here cell is a position within the row, not a column number; GetColByIndex turns it into
      // one.
      for (int cell = 1; cell <= book.GetColIndexCount(row); ++cell)
        Retype(book, row, book.GetColByIndex(row, cell));
    }
  }
  book.SetActiveSheet(active);
}

void Apply(TExcelFile& book, std::string_view operation) {
  static const std::map<std::string_view, std::function<void(TExcelFile&, TFields&)>> kOperations = {
      {"insert-rows", Insert<&TExcelFile::InsertAndCopyRows>},  // SHEET:FIRST:LAST:DEST:COUNT
      {"insert-cols", Insert<&TExcelFile::InsertAndCopyCols>},
      {"delete-rows", Delete<&TExcelFile::DeleteRows>},  // SHEET:FIRST:COUNT
      {"delete-cols", Delete<&TExcelFile::DeleteCols>},
      {"copy-sheet", CopySheet},      // SHEET
      {"delete-sheet", DeleteSheet},  // SHEET
      {"comment", AddComment},        // SHEET:ROW:COL:TEXT
      {"picture", AddPicture},        // SHEET:ROW:COL:PNGFILE
      {"fill", Fill},                 // ROWS
      {"retype-formulas", RetypeFormulas},
  };
  TFields fields(operation);
  // Taking the name here leaves the handler only its own arguments.
  const auto found = kOperations.find(fields.Next());
  if (found == kOperations.end()) throw Exception(fmt::format("Unknown operation \"{}\"", operation));
  found->second(book, fields);
}

constexpr const char* kUsage = "usage: workbook_probe IN OUT [OPERATION...]";

void Run(const std::vector<std::string_view>& arguments) {
  TXLSAdapter adapter;
  adapter.AllowOverwritingFiles = true;
  const std::unique_ptr<TExcelFile> book = adapter.CreateExcelFile();
  book->Connect();
  if (arguments[0] == "new") {
    book->NewFile(1);
  } else {
    book->OpenFile(arguments[0]);
  }
  // Each operation sees the result of those before it, so sheet and row numbers refer to the
  // workbook as changed so far. A failure leaves before Save is reached.
  for (const std::string_view operation : std::span(arguments).subspan(2)) Apply(*book, operation);
  book->Save(true, arguments[1]);
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) { return vantrel::RunProbe(argc, argv, 2, vantrel::kUsage, vantrel::Run); }
