// The comments of a sheet's cells: the NOTE records, and the boxes that show their text.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/drawing/shape_tree.h"

namespace vantrel {

struct TNoteCell {
  int row = 0;
  int col = 0;

  int& Along(TAxis axis) { return axis == TAxis::Rows ? row : col; }
  int Along(TAxis axis) const { return axis == TAxis::Rows ? row : col; }
  auto operator<=>(const TNoteCell&) const = default;
};

/// A NOTE record. Its list knows its cell.
struct TNoteRecord {
  TBaseRecord record;
  std::optional<TShapeKey> shape;  ///< the box that holds its text

  /// Makes the shape this note's box.
  void Link(TShape& box);
};

/// The comments of a sheet. Within a row they are numbered from 0, from left to right.
class TNoteList {
 public:
  using TNotes = std::multimap<TNoteCell, TNoteRecord>;

  explicit TNoteList(TShapeTree& shapes) : FShapes(shapes) {}

  void AddRecord(const TRecordView& note);
  /// Gives each loaded note the shape that has its object id.
  void LinkNoteShapes();
  /// The notes of the cells in `range`.
  void SaveToStream(TRecordWriter& out, std::optional<TArea> range = std::nullopt) const;

  int Count(int row) const;
  /// The number of rows up to the last one that has a comment.
  int RowCount() const { return FNotes.empty() ? 0 : FNotes.rbegin()->first.row + 1; }
  /// The number within its row of a cell's comment.
  std::optional<int> Find(int row, int col) const;
  /// The rows and columns of `box` count from 0.
  void AddNote(int row, int col, const TImageProperties& box, std::u16string_view text);

  // These fail with kIndexOutOfRange when the row has no such comment.
  int Column(int row, int index) const { return At(row, index)->first.col; }
  std::u16string GetNoteText(int row, int index) const;
  void SetNoteText(int row, int index, std::u16string_view text);
  void Delete(int row, int index) { Erase(At(row, index)); }

  /// Removes a comment's box together with its note.
  void DeleteByShape(TShapeKey box);

  TNotes& Items() { return FNotes; }
  const TNotes& Items() const { return FNotes; }

 private:
  TNotes::const_iterator FirstOfRow(int row) const { return FNotes.lower_bound({row, 0}); }
  TNotes::const_iterator At(int row, int index) const;
  TTXO* TextOf(const TNoteRecord& note) const;
  TShape* BoxOf(const TNoteRecord& note) const { return note.shape ? FShapes.Find(*note.shape) : nullptr; }
  void Erase(TNotes::const_iterator note);

  TShapeTree& FShapes;
  TNotes FNotes;
};

}  // namespace vantrel
