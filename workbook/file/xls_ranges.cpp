// What covers ranges of cells: defined names, merged cells and hyperlinks.
#include "workbook/file/xls_file.h"

namespace vantrel {

int TXLSFile::GetRangeCount() const { return Globals().DefinedNames.Count(); }

std::u16string TXLSFile::GetRangeName(int index) const { return Name(index).GetNameText(); }

std::u16string TXLSFile::GetRangeFullName(int index) const {
  const TNameRecord& name = Name(index);
  const int sheet = name.GetNameSheet();
  const bool ofOneSheet = sheet >= 0 && sheet < GetSheetCount();
  return ofOneSheet ? Globals().SheetName(sheet) + u'!' + name.Spelling() : name.Spelling();
}

std::u16string TXLSFile::GetRangeFormula(int index) const {
  CheckName(index);
  return Globals().NameFormulaText(index - 1);
}

int TXLSFile::GetRangeSheet(int index) const {
  return Name(index).GetNameRefSheet(Globals().ExternalRefs) + 1;
}

int TXLSFile::GetRangeR1(int index) const { return Name(index).GetNameR1() + 1; }

int TXLSFile::GetRangeR2(int index) const { return Name(index).GetNameR2() + 1; }

int TXLSFile::GetRangeC1(int index) const { return Name(index).GetNameC1() + 1; }

int TXLSFile::GetRangeC2(int index) const { return Name(index).GetNameC2() + 1; }

void TXLSFile::SetRangeR1(int index, int value) { Name(index).SetNameR1(value - 1); }

void TXLSFile::SetRangeR2(int index, int value) { Name(index).SetNameR2(value - 1); }

void TXLSFile::SetRangeC1(int index, int value) { Name(index).SetNameC1(value - 1); }

void TXLSFile::SetRangeC2(int index, int value) { Name(index).SetNameC2(value - 1); }

void TXLSFile::AddRange(const TXlsNamedRange& range) {
  CheckIndex(range.OptionFlags, "OptionFlags", 0, UINT16_MAX);  // the NAME record's option word
  if (Worksheet()) Globals().AddRange(range);
}

void TXLSFile::DeleteRange(int index) {
  CheckName(index);
  Workbook().DeleteDefinedName(index - 1);
}

int TXLSFile::GetCellMergedListCount() const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Ranges.MergedRangeCount() : 0;
}

TXlsCellRange TXLSFile::GetCellMergedList(int index) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? ToCellRange(sheet->Ranges.MergedRange(index).value_or(TArea{})) : TXlsCellRange{};
}

TXlsCellRange TXLSFile::GetCellMergedBounds(int row, int col) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? ToCellRange(sheet->Ranges.CellMergedBounds(row - 1, col - 1)) : TXlsCellRange{};
}

void TXLSFile::MergeCells(int firstRow, int firstCol, int lastRow, int lastCol) {
  const TArea area = CheckedArea({firstCol, firstRow, lastCol, lastRow});
  if (TWorkSheet* sheet = Worksheet()) sheet->Ranges.MergeCells(area);
}

void TXLSFile::UnMergeCells(int firstRow, int firstCol, int lastRow, int lastCol) {
  const TArea area = CheckedArea({firstCol, firstRow, lastCol, lastRow});
  if (TWorkSheet* sheet = Worksheet()) sheet->Ranges.UnMergeCells(area);
}

int TXLSFile::GetHyperLinkCount() const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? static_cast<int>(sheet->HLinks.Links.size()) : 0;
}

THLinkRecord& TXLSFile::HyperLink(int index) const {
  CheckIndex(index, "HyperLinkIndex", 1, GetHyperLinkCount());
  return Worksheet()->HLinks.Links[index - 1];
}

THyperLink TXLSFile::GetHyperLink(int index) const { return HyperLink(index).GetHyperLinkValue(); }

void TXLSFile::SetHyperLink(int index, const THyperLink& value) { HyperLink(index).SetHyperLinkValue(value); }

TXlsCellRange TXLSFile::GetHyperLinkCellRange(int index) const { return ToCellRange(HyperLink(index).Cells); }

void TXLSFile::SetHyperLinkCellRange(int index, const TXlsCellRange& range) {
  HyperLink(index).Cells = CheckedOrderedArea(range);
}

void TXLSFile::AddHyperLink(const TXlsCellRange& range, const THyperLink& value) {
  const TArea area = CheckedOrderedArea(range);
  if (TWorkSheet* sheet = Worksheet()) sheet->HLinks.Links.emplace_back(area, value);
}

void TXLSFile::DeleteHyperLink(int index) {
  const THLinkRecord& link = HyperLink(index);
  std::vector<THLinkRecord>& links = Worksheet()->HLinks.Links;
  links.erase(links.begin() + (&link - links.data()));
}

}  // namespace vantrel
