/*
 * Parses the cells of the main band once, before any row is copied, and then writes each copy from
 * the parsed pieces. FillRow does the cells first, then the comments and the pictures, whose texts
 * are parsed when first met and looked up from then on. Whole-dataset tags are only passed on to
 * the TFullDataSetList, with the output row they landed on. All values come from the current
 * records, so the caller must have moved the datasets before it calls FillRow.
 */
#include "templates/filling/row_filler.h"

#include "templates/filling/picture_size.h"
#include "templates/messages.h"
#include "templates/tags/cell_pieces.h"

namespace vantrel {
namespace {

// Binary data is taken as it is, and any other value as the bytes of its text.
TBytes BytesOf(const TVariant& value) {
  const auto* blob = value.If<TBytes>();
  return blob ? *blob : AsBytes(value.AsText()).Copy();
}

}  // namespace

TRowFiller::TRowFiller(const TReportRun& run, const TExcelBand& main, TFullDataSetList& fullDataSets)
    : FRun(run),
      FFullDataSets(fullDataSets),
      FTop(main.Top),
      FWritesEveryCell(run.file.SupportsParsedTemplate()) {
  ReadBandRows(main);
  // Both passes need the cells that ReadBandRows collected. Those that mention a group reach the
  // tag parser before all others.
  ParseCells(true);
  ParseCells(false);
}

// Formulas are left out: they reach every copy with its row.
void TRowFiller::ReadBandRows(const TExcelBand& main) {
  for (int row = main.Top; row <= main.Bottom; ++row) {
    std::vector<TTemplateCell>& cells = FParsedBand.emplace_back();
    for (int column = 0, count = FRun.file.GetBandColCount(row); column < count; ++column) {
      TRichCellValue content = FRun.file.GetBandCellValueRich(row, column);
      const TXlsCellValue& cell = content.Value;
      if (!cell.IsFormula && (cell.XF != kNoXF || !cell.Value.IsEmpty()))
        cells.push_back({column, std::move(content)});
    }
  }
}

// Each call parses only the cells that suit its pass, but counts every row, so that the place
// given to the parser stays right.
void TRowFiller::ParseCells(bool withGroups) {
  TCellPlace place{.row = FTop, .sheet = FRun.file.GetActiveSheet()};
  for (std::vector<TTemplateCell>& cells : FParsedBand) {
    for (TTemplateCell& cell : cells) {
      const std::u16string text = cell.content.Value.Value.AsWideText();
      place.col = FRun.file.GetBandFirstCol() + cell.column;
      if (MentionsGroup(text) == withGroups)
        cell.pieces = ParseTemplateCell(text, cell.content.Runs, place, FRun.tags);
    }
    ++place.row;
  }
}

// The text alone is the key: later copies of a row reuse the pieces, with the place where the text
// was first met. The reference outlasts later insertions, as an unordered_map does not move its
// elements.
const TBandValue& TRowFiller::Parsed(const std::u16string& text, int row, int col) {
  if (const auto found = FParsedTexts.find(text); found != FParsedTexts.end()) return found->second;
  const TCellPlace place{row, col, FRun.file.GetActiveSheet()};
  return FParsedTexts.emplace(text, ParseTemplateCell(text, {}, place, FRun.tags)).first->second;
}

void TRowFiller::FillRow(int templateRow, int row) {
  for (const TTemplateCell& cell : FParsedBand[templateRow - FTop]) {
    FillCell(cell, row);
    for (const TOneBandValue& piece : cell.pieces) {
      if (const auto* tag = piece.If<TDataSetTag>())
        FFullDataSets.Add(tag->dataSet, templateRow, {row, cell.column});
    }
  }
  FillRowComments(row);
  FillRowPictures(row);
}

void TRowFiller::FillCell(const TTemplateCell& cell, int row) {
  // A cell without pieces is fixed content. It has to be written only when the workbook does not
  // copy values along with the rows.
  if (cell.pieces.empty()) {
    if (FWritesEveryCell)
      FRun.file.SetBandCellValueRich(row, cell.column, cell.content.Value, cell.content.Runs);
    return;
  }
  TXlsCellValue value{FRun.values.GetCellValue(cell.pieces, FRuns), cell.content.Value.XF};
  if (!FWritesEveryCell) {
    FRun.CutToCell(value.Value);
    return FRun.file.SetBandCellValue(row, cell.column, value.Value);
  }
  const TOneBandValue& first = cell.pieces.front();
  // Handlers are offered a cell only when it begins with a field or a member. They come before the
  // cut, since they may lengthen the text.
  if (first.If<TFieldTag>() || first.If<TMemberTag>()) FRun.OfferCell(first.Text, row, cell.column, value);
  FRun.CutToCell(value.Value, &FRuns);
  FRun.file.SetBandCellValueRich(row, cell.column, value, FRuns);
}

// From the last to the first, because an empty text removes its comment.
void TRowFiller::FillRowComments(int row) {
  TExcelFile& file = FRun.file;
  for (int index = file.GetCommentsCount(row) - 1; index >= 0; --index) {
    const TBandValue& pieces =
        Parsed(file.GetCommentText(row, index), row, file.GetCommentColumn(row, index));
    if (pieces.empty()) continue;
    TVariant value = FRun.values.GetCellValue(pieces, FRuns);
    FRun.CutToCell(value);
    if (!value.IsEmpty()) file.AssignComment(row, index, value.AsWideText());
  }
}

void TRowFiller::FillRowPictures(int row) {
  TExcelFile& file = FRun.file;
  for (int index = file.GetPicturesCount(row) - 1; index >= 0; --index) {
    const std::u16string name = file.GetPictureName(row, index);
    // The name of a picture gives both its image type and its tag. The type is checked first, so
    // an unknown one fails even where there is no tag to fill.
    const TXlsImgTypes type = ImageTypeFromName(name);
    if (type == imgUnknown) Fail(msg::kInvalidDrawingType, ImageTypeText(name));
    const TBandValue& pieces = Parsed(name, row, file.GetBandFirstCol());
    if (pieces.empty()) continue;
    TBytes data = BytesOf(FRun.values.GetCellValue(pieces, FRuns));
    // Without data the picture stays as the row's copy brought it, unless KeepEmptyPictures lets
    // the empty data through.
    if (data.empty() && !FRun.report.KeepEmptyPictures) continue;
    if (FRun.report.OnGetImageSize) {
      // The handler works in pixels, so the anchor is converted to a size and the handler's answer
      // back to an anchor. Without a handler the anchor is left alone.
      TPicturePlace place = AnchorToSize(file, file.GetPicture(row, index).Anchor);
      FRun.report.OnGetImageSize(file, name, type, data, place.size);
      file.AssignPictureProperties(row, index, SizeToAnchor(file, place), TPictureAnchorType::MoveOnly);
    }
    file.AssignPicture(row, index, data, type);
  }
}

}  // namespace vantrel
