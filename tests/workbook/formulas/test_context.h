// Formulas parsed and rendered against a workbook of sheet names alone, and bytes written as hex.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "workbook/formulas/formula_text.h"
#include "workbook/strings/excel_string.h"

namespace vantrel::test {

/// The bytes of "1e 01 00".
inline TBytes Hex(std::string_view text) {
  TBytes bytes;
  for (const std::string_view byte : Split(text, " "))
    bytes.push_back(std::stoi(std::string(byte), nullptr, 16));
  return bytes;
}

inline std::string HexOf(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, " ")); }

/// A workbook that is nothing but sheet names. Its formulas stand on the first sheet, unless said.
class TTestContext : public TFormulaContext {
 public:
  std::vector<std::u16string> Sheets{u"Main", u"Data", u"基金", u"Bob's sheet"};

  int SheetCount() const override { return std::ssize(Sheets); }
  std::u16string SheetName(int sheet) const override { return Sheets.at(sheet); }

  TParsedFormula Parse(std::string_view text) { return ParseCellFormula(ToUtf16(text), *this, 0); }
  std::string Text(const TParsedFormula& formula, int sheet = 0) const {
    return ToUtf8(RenderFormula(formula, *this, sheet));
  }

  /// "Rate=0.5" for each name, with "2:" before those of the second sheet.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int index = 0; index < DefinedNames.Count(); ++index) {
      const TNameRecord& name = DefinedNames.At(index);
      const int sheet = name.GetNameSheet() + 1;
      names.push_back((sheet ? fmt::format("{}:", sheet) : "") +
                      ToUtf8(name.Spelling() + NameFormulaText(index)));
    }
    return names;
  }

  /// Adds another workbook with the sheet Data and the name Total, and an entry for each.
  void AddOtherBook(std::u16string_view path) {
    ByteWriter book;
    TExcelString::CreateFromText(path).SaveToStream(book.U16(1), TStrLenLength::Word);
    TExcelString::CreateFromText(u"Data").SaveToStream(book, TStrLenLength::Word);
    ExternalRefs.AddSupBook({rec::kSupBook, book.Release()});
    ExternalRefs.AddExternName({rec::kExternName, Hex("00 00 00 00 00 00 05 00 54 6f 74 61 6c")});
    ExternalRefs.AddExternSheet({rec::kExternSheet, Hex("02 00 00 00 00 00 00 00 00 00 fe ff fe ff")});
  }
};

}  // namespace vantrel::test
