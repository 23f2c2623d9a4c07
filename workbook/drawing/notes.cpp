/*
 * Keeps a sheet's notes in a multimap ordered by row and column, and ties each to the shape that
 * shows its text by the shape's key. When a file is loaded, AddRecord takes the notes, and
 * LinkNoteShapes pairs them with boxes once the shapes are there as well. A note without a box is
 * allowed: its text reads as empty, and setting it does nothing. The map's key is the authority on
 * a note's cell; SaveToStream puts it into the written copy of the record.
 */
#include "workbook/drawing/notes.h"

#include <iterator>
#include <unordered_map>

namespace vantrel {
namespace {

// NOTE ([MS-XLS] 2.4.179)
constexpr size_t kRowAt = 0;
constexpr size_t kColAt = 2;
constexpr size_t kObjectIdAt = 6;
constexpr size_t kAuthorAt = 8;
constexpr size_t kEmptyAuthorSize = 4;  // length, flags and a byte of padding

template <class Client>
Client* ClientOf(TShape& shape, uint16_t type) {
  TEscherRecord* record = FindChild(shape.record, type);
  return record ? std::get_if<Client>(&record->clientData) : nullptr;
}

TMsObj* ObjectOf(TShape& shape) { return ClientOf<TMsObj>(shape, escher::kClientData); }
TTXO* TextBoxOf(TShape& shape) { return ClientOf<TTXO>(shape, escher::kClientTextBox); }

}  // namespace

void TNoteRecord::Link(TShape& box) {
  shape = box.key;
  // Needs a box that has object data; LinkNoteShapes tests for it first.
  record.Bytes().SetU16(kObjectIdAt, ObjectOf(box)->ObjectId());
  box.isCommentBox = true;
  if (box.anchor) box.anchor->TieToCell();
}

void TNoteList::AddRecord(const TRecordView& note) {
  const ByteView data = note.Require(kAuthorAt);
  FNotes.emplace(TNoteCell{data.U16(kRowAt), data.U16(kColAt)}, TNoteRecord{TBaseRecord(note)});
}

void TNoteList::LinkNoteShapes() {
  std::unordered_map<uint16_t, TShape*> boxes;
  for (auto& [key, shape] : FShapes.Shapes()) {
    // When two boxes have the same object id, emplace keeps the first.
    if (ObjectOf(shape) && TextBoxOf(shape)) boxes.emplace(ObjectOf(shape)->ObjectId(), &shape);
  }
  for (auto& [cell, note] : FNotes) {
    // A box serves one note, whatever the file says.
    if (const auto box = boxes.extract(note.record.Bytes().U16(kObjectIdAt))) note.Link(*box.mapped());
  }
}

void TNoteList::SaveToStream(TRecordWriter& out, std::optional<TArea> range) const {
  for (const auto& [cell, note] : FNotes) {
    if (range && !(range->rows.Contains(cell.row) && range->cols.Contains(cell.col))) continue;
    const size_t dataAt = out.Size() + kRecordHeaderSize;
    out.Write(note.record);
    out.Bytes().SetU16(dataAt + kRowAt, cell.row);
    out.Bytes().SetU16(dataAt + kColAt, cell.col);
  }
}

int TNoteList::Count(int row) const {
  return row < 0 || row > kMaxRow ? 0 : std::distance(FirstOfRow(row), FirstOfRow(row + 1));
}

std::optional<int> TNoteList::Find(int row, int col) const {
  const TNoteCell cell{row, col};
  // Several notes may share a cell, and this is the first of them. With notes in columns 2 and 5,
  // column 5 gives number 1.
  const auto found = FNotes.lower_bound(cell);
  if (found == FNotes.end() || found->first != cell) return std::nullopt;
  return std::distance(FirstOfRow(row), found);
}

void TNoteList::AddNote(int row, int col, const TImageProperties& box, std::u16string_view text) {
  CheckIndex(row, "Row", 0, kMaxRow);
  CheckIndex(col, "Column", 0, kMaxCol);
  TNoteRecord note{TBaseRecord(rec::kNote, TBytes(kAuthorAt + kEmptyAuthorSize))};
  note.Link(FShapes.Add(CreateCommentShape(text), MakeAnchor(box, TPictureAnchorType::Fixed)));
  FNotes.emplace(TNoteCell{row, col}, std::move(note));
}

std::u16string TNoteList::GetNoteText(int row, int index) const {
  const TTXO* text = TextOf(At(row, index)->second);
  return text ? text->GetText() : std::u16string();
}

void TNoteList::SetNoteText(int row, int index, std::u16string_view text) {
  if (TTXO* box = TextOf(At(row, index)->second)) box->SetText(text);
}

void TNoteList::DeleteByShape(TShapeKey box) {
  // A note without a box never matches, as an empty optional equals no key.
  const auto note = std::ranges::find(FNotes, box, [](const auto& entry) { return entry.second.shape; });
  if (note != FNotes.end()) Erase(note);
}

TNoteList::TNotes::const_iterator TNoteList::At(int row, int index) const {
  // In a row without notes the upper limit is -1, so no index is in range.
  CheckIndex(index, "CommentIndex", 0, Count(row) - 1);
  return std::next(FirstOfRow(row), index);
}

TTXO* TNoteList::TextOf(const TNoteRecord& note) const {
  TShape* box = BoxOf(note);
  return box ? TextBoxOf(*box) : nullptr;
}

void TNoteList::Erase(TNotes::const_iterator note) {
  // The box goes first, while the note still holds its key.
  if (TShape* box = BoxOf(note->second)) FShapes.Remove(*box);
  FNotes.erase(note);
}

}  // namespace vantrel
