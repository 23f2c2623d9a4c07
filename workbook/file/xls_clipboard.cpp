// Copying and pasting.
#include <unordered_map>

#include "workbook/file/xls_file.h"
#include "workbook/text/delimited_text.h"

namespace vantrel {

IClipboard& TXLSFile::Clipboard() const {
  if (!FOwnerAdapter || !FOwnerAdapter->Clipboard) Fail(msg::kNoClipboard);
  return *FOwnerAdapter->Clipboard;
}

// On a sheet without cells the far corner is 0, the range is refused below, and the clipboard
// keeps what it had.
void TXLSFile::CopyToClipboard() { CopyRangeToClipboard({1, 1, GetMaxCol(), GetMaxRow()}); }

// A reversed range, or one that starts before 1, is ignored quietly; one that runs past the
// sheet's end fails in CheckedArea.
void TXLSFile::CopyRangeToClipboard(const TXlsCellRange& range) {
  if (!Worksheet() || range.Left < 1 || range.Top < 1 || range.Right < range.Left || range.Bottom < range.Top)
    return;
  ByteWriter file;
  // The first argument is an empty storage: macros, summary information and the like stay out of
  // the copy.
  SaveContainer({}, Workbook().SaveWorkbookRange(SheetIndex(), FModified, CheckedArea(range)),
                [&](ByteView piece) { file.Append(piece); });
  Clipboard().Put({file.Release(), DelimitedText(*this, u'\t', range)});
}

void TXLSFile::PasteFromClipboard(int row, int col) {
  if (!Worksheet()) return;
  const TClipboardContent content = Clipboard().Get();
  if (content.biff8) {
    PasteBiff8(*content.biff8, row, col);
  } else if (content.text) {
    LoadDelimitedText(*content.text, *this, u'\t', {row, col});
  }
}

void TXLSFile::PasteBiff8(ByteView file, int row, int col) {
  TWorkbook copied;
  // The container is a temporary that lives until the load returns, long enough for a stream that
  // points into it.
  copied.LoadWorkbookStream(OpenContainer(file, "").workbook.Bytes());
  const TWorkSheet* source = copied.SheetCount() > 0 ? copied.WorksheetAt(0) : nullptr;
  if (!source) return;
  const auto [rows, cols] = source->LoadedDimensions();
  // Checks the whole target before the first cell is written, so a paste that does not fit changes
  // nothing. Three rows pasted at row 5 end at row 7.
  if (rows.Size() > 0 && cols.Size() > 0)
    CheckedArea({col, row, col + cols.Size() - 1, row + rows.Size() - 1});
  FModified = true;

  std::unordered_map<int, int> formats;  // ours, by those of the source
  for (int down = 0; down < rows.Size(); ++down) {
    for (int across = 0; across < cols.Size(); ++across) {
      const TXlsCellValue cell = source->Cells.ReadCellValue(rows.first + down, cols.first + across);
      // try_emplace reports a new entry only the first time a source format is met, so each one is
      // imported once however many cells share it.
      const auto [format, isNew] = formats.try_emplace(cell.XF);
      if (isNew) format->second = Globals().Formats.ImportFormat(copied.Globals.Formats, cell.XF);
      WriteCell(row + down, col + across, cell.Value, format->second);
    }
  }
}

}  // namespace vantrel
