// Pictures and comments.
#include <ostream>

#include "workbook/file/xls_file.h"

namespace vantrel {
namespace {

/// The same corners, counted from 0 (by -1) or from 1 (by 1).
template <class Place>
Place Renumbered(Place place, int by) {
  // The parameter is a copy, so the caller's anchor keeps its own numbering.
  for (auto* line : {&place.Col1, &place.Row1, &place.Col2, &place.Row2}) *line += by;
  return place;
}

}  // namespace

// Takes a snapshot for the lookups by row. Pictures added, moved or deleted later show up there
// only after another call. Rows are stored counted from 1, as callers ask for them.
void TXLSFile::IndexPicturesByRow() {
  FRowPictures = {};
  const int count = GetPicturesCount(0);
  // The count is 0 for a sheet of another kind, so the loop never reaches a null worksheet.
  for (int index = 0; index < count; ++index)
    FRowPictures.Add(Worksheet()->Drawing.PictureRow(index) + 1, index);
}

// A positive row is answered from the snapshot of IndexPicturesByRow, which must have run for this
// sheet; 0 or less counts the pictures of the whole sheet.
int TXLSFile::GetPicturesCount(int row) const {
  const TWorkSheet* sheet = Worksheet();
  if (!sheet) return 0;
  return row > 0 ? static_cast<int>(FRowPictures.Get(row).size()) : sheet->Drawing.PictureCount();
}

// The limit comes from the same source as the lookup, so the index is checked against the list it
// is used on. A row without pictures has the range 0 to -1, and no index passes.
int TXLSFile::PictureAt(int row, int pictureIndex) const {
  CheckIndex(pictureIndex, "ImageIndex", 0, GetPicturesCount(row) - 1);
  return row > 0 ? FRowPictures.Get(row)[pictureIndex] : pictureIndex;
}

std::u16string TXLSFile::GetPictureName(int row, int pictureIndex) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet ? sheet->Drawing.PictureName(PictureAt(row, pictureIndex)) : u"";
}

// Without a stream only the description is returned. With one, the picture's bytes are written
// first, and a failed write ends the call before anything is returned.
TPictureInfo TXLSFile::GetPicture(int row, int pictureIndex, std::ostream* dataStream) const {
  const TWorkSheet* sheet = Worksheet();
  if (!sheet) return {};
  const int index = PictureAt(row, pictureIndex);
  if (dataStream && !(*dataStream << ByteView(sheet->Drawing.GetPictureData(index)).Chars()))
    Fail(msg::kWriteError);
  return {sheet->Drawing.GetPictureType(index), Renumbered(sheet->Drawing.GetPictureAnchor(index), 1),
          sheet->Drawing.GetPictureAnchorType(index)};
}

void TXLSFile::AssignPicture(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType) {
  if (TWorkSheet* sheet = Worksheet())
    sheet->Drawing.AssignPicture(PictureAt(row, pictureIndex), data, imageType);
}

void TXLSFile::AssignPictureProperties(int row, int pictureIndex, const TImageProperties& props,
                                       TPictureAnchorType anchorType) {
  if (TWorkSheet* sheet = Worksheet())
    sheet->Drawing.SetPictureAnchor(PictureAt(row, pictureIndex), Renumbered(props, -1), anchorType);
}

void TXLSFile::AssignPictureWithProperties(int row, int pictureIndex, ByteView data, TXlsImgTypes imageType,
                                           const TImageProperties& props, TPictureAnchorType anchorType) {
  // The image goes first: if its index is refused, the anchor is not touched either.
  AssignPicture(row, pictureIndex, data, imageType);
  AssignPictureProperties(row, pictureIndex, props, anchorType);
}

void TXLSFile::AddImage(ByteView data, TXlsImgTypes imageType, const TImageProperties& props,
                        TPictureAnchorType anchorType) {
  if (TWorkSheet* sheet = Worksheet())
    sheet->Drawing.AddPicture(data, imageType, Renumbered(props, -1), anchorType);
}

// The index counts over the whole sheet, because row 0 makes PictureAt pass it through after the
// check.
void TXLSFile::ClearImage(int index) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Drawing.ClearPicture(PictureAt(0, index));
}

void TXLSFile::DeleteImage(int index) {
  if (TWorkSheet* sheet = Worksheet()) sheet->Drawing.DeletePicture(PictureAt(0, index));
}

// Guards the note getters against rows past the end of the list, so they need only test for null.
const TNoteList* TXLSFile::NotesDownTo(int row) const {
  const TWorkSheet* sheet = Worksheet();
  return sheet && row <= sheet->Drawing.Notes().RowCount() ? &sheet->Drawing.Notes() : nullptr;
}

int TXLSFile::GetCommentsCount(int row) const {
  const TNoteList* notes = NotesDownTo(row);
  return notes ? notes->Count(row - 1) : 0;
}

std::u16string TXLSFile::GetCommentText(int row, int commentIndex) const {
  const TNoteList* notes = NotesDownTo(row);
  return notes ? notes->GetNoteText(row - 1, commentIndex) : u"";
}

// The column counts from 1, and 1 is also the answer when there are no comments this far down. Ask
// GetCommentsCount first to tell the two apart.
int TXLSFile::GetCommentColumn(int row, int commentIndex) const {
  const TNoteList* notes = NotesDownTo(row);
  return notes ? notes->Column(row - 1, commentIndex) + 1 : 1;
}

// An empty text deletes the comment, which may shift the indexes of those after it in the row.
void TXLSFile::AssignComment(int row, int commentIndex, std::u16string_view text) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  if (text.empty()) {
    sheet->Drawing.Notes().Delete(row - 1, commentIndex);
  } else {
    sheet->Drawing.Notes().SetNoteText(row - 1, commentIndex, text);
  }
}

std::u16string TXLSFile::GetCellComment(int row, int col) const {
  const TNoteList* notes = NotesDownTo(row);
  const std::optional<int> index = notes ? notes->Find(row - 1, col - 1) : std::nullopt;
  return index ? notes->GetNoteText(row - 1, *index) : u"";
}

// An existing comment only has its text changed or, for an empty text, is deleted; `props` places
// new comments alone. An empty text for a cell without a comment does nothing.
void TXLSFile::SetCellComment(int row, int col, std::u16string_view text, const TImageProperties& props) {
  TWorkSheet* sheet = Worksheet();
  if (!sheet) return;
  TNoteList& notes = sheet->Drawing.Notes();
  if (const std::optional<int> index = notes.Find(row - 1, col - 1)) {
    AssignComment(row, *index, text);
  } else if (!text.empty()) {
    // Checked only here, since a new note is about to be stored at a position the caller chose.
    CheckIndex(row, "Row", 1, kSheetRows);
    CheckIndex(col, "Column", 1, kSheetCols);
    notes.AddNote(row - 1, col - 1, Renumbered(props, -1), text);
  }
}

}  // namespace vantrel
