// workbook/drawing holds what floats above the cells: pictures, comments, charts and drawn shapes.
// The globals use TDrawingGroup, a worksheet TDrawing and its TNoteList; the rest serves those.
#pragma once

#include <optional>
#include <string>

#include "workbook/drawing/shape_paths.h"

namespace vantrel {

/// The drawing of a worksheet, with its comments. Rows, columns and pictures count from 0, in
/// TImageProperties and TPictureAnchor too.
class TDrawing {
 public:
  /// Both must outlive the drawing.
  TDrawing(TDrawingGroup& group, const ISheetGeometry& geometry) : FShapes(group, geometry) {}

  /// `first` is the MSODRAWING record just read; the rest is taken from the stream.
  void LoadFromStream(TRecordReader& stream, const TRecordView& first, const TChartLoader& loadChart) {
    FShapes.LoadFromStream(stream, first, loadChart);
  }
  /// Once the whole sheet is read: links the notes to their boxes and measures the shapes.
  void AfterLoad();
  /// Counts the charts' uses of the shared strings, ahead of a save.
  void AddStringReferences();
  /// The shapes only: the notes are saved next, by their list.
  void SaveToStream(TRecordWriter& out) const { FShapes.SaveToStream(out); }
  /// Shapes and notes, from another sheet of the same workbook.
  void CopyFrom(const TDrawing& source);
  /// Shapes and notes go, and the pictures that only they used.
  void Clear();

  TNoteList& Notes() { return FNotes; }
  const TNoteList& Notes() const { return FNotes; }

  /// To be called before the plan changes the sheet. None means that the edits must be taken one by one,
  /// which a plan of one edit never gets: a shape that keeps its size is cut by one edit, and whether a
  /// later one copies it hangs on the heights in between.
  std::optional<TShapePaths> TraceEdits(const TEditPlan& plan) const {
    return vantrel::TraceEdits(plan, FShapes, FNotes);
  }
  /// Moves, copies and deletes shapes and notes, once the sheet's lines have changed.
  void ApplyEdits(const TEditPlan& plan, const TShapePaths& paths, const TSheetChange& change) {
    FollowPaths(plan, paths, change, FShapes, FNotes);
  }
  /// The edits are another sheet's, so only the links of charts follow.
  void ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change);
  void FixCopiedSheetRefs(const TSheetChange& change);

  /// After a change of the size of `firstLine`, or of lines beyond it. Takes constant time.
  void RecomputeAnchors(TAxis axis, int firstLine) { FShapes.Ruler().Resized(axis, firstLine); }

  int PictureCount() const { return static_cast<int>(FShapes.Pictures().size()); }
  /// Empty data gives a blank picture.
  void AddPicture(ByteView data, TXlsImgTypes type, const TImageProperties& place, TPictureAnchorType anchor);

  // These fail when there is no such picture. One inside a group has no anchor: it reads as zeros.
  std::u16string PictureName(int index) const;
  int PictureRow(int index) const { return GetPictureAnchor(index).Row1; }
  TPictureAnchor GetPictureAnchor(int index) const;
  /// MoveAndResize for a picture without an anchor of its own.
  TPictureAnchorType GetPictureAnchorType(int index) const;
  void SetPictureAnchor(int index, const TImageProperties& place, TPictureAnchorType anchor);
  TXlsImgTypes GetPictureType(int index) const;
  TBytes GetPictureData(int index) const;
  /// Empty data gives a blank picture.
  void AssignPicture(int index, ByteView data, TXlsImgTypes type);
  void ClearPicture(int index) { AssignPicture(index, {}, imgBmp); }
  void DeletePicture(int index);

 private:
  TShapeTree::TPicture Picture(int index) const;
  TShape* AnchoredShape(int index) const;
  const TEscherRecord& StoreEntry(int index) const;

  TShapeTree FShapes;
  TNoteList FNotes{FShapes};
};

}  // namespace vantrel
