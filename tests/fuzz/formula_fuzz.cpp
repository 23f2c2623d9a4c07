// Formula text is parsed into a cell and into a defined name, and what was parsed is rendered; a rendered
// formula must parse again to the same text.
#include <cstdlib>
#include <memory>

#include "platform/core/text.h"
#include "workbook/adapter.h"

namespace vantrel {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

/// A new one for each input, for a formula may add external references.
std::unique_ptr<TExcelFile> NewBook() {
  static TXLSAdapter adapter;
  std::unique_ptr<TExcelFile> book = adapter.CreateExcelFile();
  book->Connect();
  book->NewFile(2);
  book->SetActiveSheetName(u"Data sheet");
  book->AddRange({u"Total", u"='Data sheet'!$A$1:$B$2"});
  book->SetActiveSheet(2);
  return book;
}

void ParseAndRender(std::u16string_view text) {
  const std::unique_ptr<TExcelFile> file = NewBook();
  TExcelFile& book = *file;
  try {
    book.SetCellFormula(1, 1, text);
  } catch (const Exception&) {
    return;  // not a formula
  }
  const std::u16string rendered = book.GetCellFormula(1, 1);
  book.SetCellFormula(2, 1, rendered);
  Check(book.GetCellFormula(2, 1) == rendered);
  try {
    book.AddRange({u"Fuzzed", std::u16string(text)});
    book.GetRangeFormula(book.GetRangeCount());
  } catch (const Exception&) {
    // a cell's formula need not make a name
  }
}

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantrel::ParseAndRender(vantrel::ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
