// A sheet that has nothing but sizes and a drawing, and the means to make and read drawings by hand.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "workbook/drawing/drawing.h"

namespace vantrel {

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// TPictureAnchor and not in `test`.
inline void PrintTo(const TPictureAnchor& a, std::ostream* out) {
  *out << Format("flag %d, rows %d+%d to %d+%d, columns %d+%d to %d+%d", a.Flag, a.Row1, a.Dy1, a.Row2, a.Dy2,
                 a.Col1, a.Dx1, a.Col2, a.Dx2);
}

namespace test {

inline constexpr TPictureAnchorType kStretches = TPictureAnchorType::MoveAndResize;
inline constexpr TPictureAnchorType kMoves = TPictureAnchorType::MoveOnly;
inline constexpr TPictureAnchorType kStays = TPictureAnchorType::Fixed;

/// In columns 1 and 2.
inline TImageProperties InRows(int row1, int row2) { return {1, 0, row1, 100, 2, 512, row2, 200}; }

/// A chart with one link, to a row.
class TTestChart : public IEmbeddedChart {
 public:
  // The row travels in the first four bytes of the BOF record, where Write puts it, so a saved
  // chart shows whether its link followed an edit.
  static std::unique_ptr<IEmbeddedChart> Load(TRecordReader& stream) {
    auto chart = std::make_unique<TTestChart>();
    chart->FRow = static_cast<int>(stream.LoadRecord().data.U32(0));
    return chart;
  }
  static void Write(TRecordWriter& out, int row) {
    out.Add(rec::kBof, 4).SetU32(0, row);
    out.Add(rec::kEof, 0);
  }

  std::unique_ptr<IEmbeddedChart> CloneChart() const override { return std::make_unique<TTestChart>(*this); }
  void AddStringReferences() override {}
  void SaveChart(TRecordWriter& out) const override { Write(out, FRow); }
  void FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange&) override {
    // A link whose row is deleted becomes -1 and stays so, since both this method and
    // AdjustCopiedChart pass over negative rows.
    if (plan.Axis() == TAxis::Rows && FRow >= 0) FRow = plan.FollowLine(FRow, steps).value_or(-1);
  }
  void AdjustCopiedChart(int rowOffset, int) override {
    if (FRow >= 0) FRow += rowOffset;
  }
  void FixCopiedSheetRefs(const TSheetChange&) override {}

 private:
  int FRow = 0;
};

// Sheets made with the same group share its pictures and shape ids. The drawing asks the sheet for
// line sizes through ISheetGeometry, and the sheet tells the drawing when they change.
class TTestSheet final : public ISheetGeometry {
 public:
  static constexpr int kHeight = 255;
  static constexpr int kWidth = 2048;

  explicit TTestSheet(std::shared_ptr<TDrawingGroup> shared = std::make_shared<TDrawingGroup>())
      : group(std::move(shared)) {}
  /// From what Saved gave.
  explicit TTestSheet(ByteView saved) : TTestSheet() {
    // A record of another kind is read and dropped, because LoadRecord has already moved past it.
    for (TRecordReader stream(saved); stream.PeekId();) {
      const TRecordView record = stream.LoadRecord();
      if (record.id == rec::kMsoDrawingGroup) group->LoadFromStream(stream, record);
      if (record.id == rec::kMsoDrawing) drawing.LoadFromStream(stream, record, TTestChart::Load);
      if (record.id == rec::kNote) notes.AddRecord(record);
    }
    // Has to wait for the end of the loop: the NOTE records are saved after the drawing, so the
    // comments are not complete before.
    drawing.AfterLoad();
  }

  int VisibleSize(TAxis axis, int line) const override {
    // Counts the questions the drawing asks. It is mutable because asking does not change the
    // sheet.
    ++measured;
    const std::vector<int>& sizes = axis == TAxis::Rows ? FHeights : FWidths;
    // The lists reach as far as the last line that was touched, and lines beyond them have the
    // standard size.
    return line < std::ssize(sizes) ? sizes[line] : Standard(axis);
  }
  void Resize(TAxis axis, int line, int size) {
    // The size is set first, so that the drawing measures the new one when it recomputes its
    // anchors.
    Sizes(axis, line + 1)[line] = size;
    drawing.RecomputeAnchors(axis, line);
  }

  /// False when the drawing wants the edits one by one.
  bool Apply(TAxis axis, const std::vector<TEdit>& edits) {
    const TEditPlan plan(axis, edits);
    // Tracing comes before the sizes are touched, so a plan the drawing declines leaves the sheet
    // as it was.
    const std::optional<TShapePaths> paths = drawing.TraceEdits(plan);
    if (!paths) return false;
    // The drawing must find the sizes as they are after the edits when it places its shapes.
    for (const TEdit& edit : edits) EditSizes(axis, edit);
    drawing.ApplyEdits(plan, *paths, {});
    return true;
  }

  void AddPicture(std::string_view bytes, const TImageProperties& place = InRows(1, 1),
                  TPictureAnchorType type = kStretches) {
    // The bytes are passed as a PNG but need not be one, so tests can use short words as pictures.
    drawing.AddPicture(AsBytes(bytes), imgPng, place, type);
  }

  TBytes Saved() const {
    TRecordWriter out;
    // TTrees relies on this order: first the group's tree, then the drawing's, then the notes as
    // plain bytes.
    group->SaveToStream(out);
    drawing.SaveToStream(out);
    notes.SaveToStream(out);
    return out.Release();
  }

  // Declared before the drawing, which is built from it. Members are destroyed in reverse, so the
  // group is still there while the drawing goes.
  std::shared_ptr<TDrawingGroup> group;
  TDrawing drawing{*group, *this};
  TNoteList& notes = drawing.Notes();
  mutable int64_t measured = 0;

 private:
  static int Standard(TAxis axis) { return axis == TAxis::Rows ? kHeight : kWidth; }

  std::vector<int>& Sizes(TAxis axis, size_t atLeast) {
    std::vector<int>& sizes = axis == TAxis::Rows ? FHeights : FWidths;
    // The larger of both sizes is taken, so the list grows with standard lines and never shrinks.
    sizes.resize(std::max(sizes.size(), atLeast), Standard(axis));
    return sizes;
  }

  void EditSizes(TAxis axis, const TEdit& edit) {
    const auto [at, count] = edit.shift;
    // The list must reach past the lines to delete and past the last source line, or the iterators
    // and indexes below would run off its end.
    std::vector<int>& sizes = Sizes(axis, std::max(at + std::max(-count, 0), edit.source.last + 1));
    if (count < 0) sizes.erase(sizes.begin() + at, sizes.begin() + at - count);
    // The copies are taken before the insertion, which may move the source lines. Sources 3 and 4
    // with a count of 4 give 3, 4, 3, 4.
    std::vector<int> copies;
    copies.reserve(std::max(count, 0));
    for (int line = 0; line < count; ++line)
      copies.push_back(sizes[edit.source.first + line % edit.source.Size()]);
    sizes.insert(sizes.begin() + at, copies.begin(), copies.end());
  }

  std::vector<int> FHeights, FWidths;
};

/// The two trees of a saved sheet, to look into or to change.
struct TTrees {
  explicit TTrees(ByteView saved) {
    TRecordReader stream(saved);
    // The group's tree gets no chart loader, as the objects belong to the drawing's tree. The
    // saved bytes must hold both trees, in this order.
    group = LoadEscherTree(stream, stream.LoadRecord(), nullptr);
    drawing = LoadEscherTree(stream, stream.LoadRecord(), TTestChart::Load);
    notes = saved.From(stream.Position()).Copy();
  }

  TBytes Saved() const {
    TRecordWriter out;
    for (const auto& [tree, id] : {std::pair(&group, rec::kMsoDrawingGroup), {&drawing, rec::kMsoDrawing}}) {
      TEscherWriter writer;
      writer.Write(*tree);
      writer.SaveToStream(out, id);
    }
    return out.Append(notes).Release();
  }

  std::vector<TEscherRecord>& Store() { return FindChild(group, escher::kBStoreContainer)->children; }
  /// The first is the patriarch's own.
  std::vector<TEscherRecord>& Shapes() { return FindChild(drawing, escher::kSpgrContainer)->children; }
  // The reference points into the tree, so it is lost when shapes are added or removed.
  TEscherRecord& Part(size_t shape, uint16_t type) { return *FindChild(Shapes().at(shape), type); }
  uint32_t ShapeId(size_t shape) { return Part(shape, escher::kSp).Bytes().U32(0); }
  TMsObj& Object(size_t shape) { return std::get<TMsObj>(Part(shape, escher::kClientData).clientData); }
  TPictureAnchor Anchor(size_t shape) {
    // A fresh sheet gives standard sizes, so lines resized in the saved sheet do not count here.
    const TTestSheet sheet;
    return TEscherClientAnchorRecord::Read(Part(shape, escher::kClientAnchor).data)
        .GetAnchor(TSheetRuler(sheet));
  }

  /// Gives a shape another OBJ, of this kind and with one more sub-record; a chart links to `chartRow`.
  void SetObject(size_t shape, uint16_t kind, uint16_t subRecord, int chartRow = 0) {
    TRecordWriter records;
    ByteWriter obj;
    // The 18 bytes are the kind, the id and 14 zeros. The shape keeps its object id, so whatever
    // refers to it still does.
    obj.U16(0x15).U16(18).U16(kind).U16(Object(shape).ObjectId()).Extend(14);
    records.Write(rec::kObj, obj.U16(subRecord).U16(0).U32(0).Bytes());
    TTestChart::Write(records, chartRow);
    TRecordReader stream(records.Bytes());
    ByteView trailing;
    // The new object goes through the real loader, so it is what a file with these records would
    // give.
    Object(shape) = TMsObj::LoadFromStream(stream, TTestChart::Load, trailing);
  }
  void MakeChart(size_t shape, int row) { SetObject(shape, 5, 0x07, row); }

  /// Makes the shape `connector` join two others.
  void Connect(size_t start, size_t end, size_t connector) {
    ByteWriter rule;
    // The rule starts with its number, 2, then names three shapes. Calling Connect twice makes two
    // solver containers, which a load refuses.
    rule.U32(2).U32(ShapeId(start)).U32(ShapeId(end)).U32(ShapeId(connector)).U32(0).U32(0);
    drawing.children.push_back(TEscherRecord::Container(escher::kSolverContainer, 1));
    drawing.children.back().children.push_back({{escher::kConnectorRule, 1}, rule.Release()});
  }

  TEscherRecord group, drawing;
  TBytes notes;
};

/// An atom's body as 32-bit words.
inline std::vector<uint32_t> Words(const TEscherRecord& atom) {
  std::vector<uint32_t> words;
  for (ByteReader body(atom.data); !body.AtEnd();) words.push_back(body.U32());
  return words;
}

/// Each record of a stream by itself, CONTINUEs too.
inline TBaseRecordList Pieces(ByteView stream) {
  TBaseRecordList pieces;
  for (ByteReader rest(stream); !rest.AtEnd();) {
    // Looks at the id without taking it, because TakeRecordData reads the whole head itself.
    // TRecordReader would join the CONTINUEs, which callers want to see apart.
    const uint16_t id = rest.Rest().U16(0);
    pieces.emplace_back(id, TakeRecordData(rest).Copy());
  }
  return pieces;
}

inline TBytes Stream(const TBaseRecordList& pieces) {
  TRecordWriter out;
  out.Write(pieces);
  return out.Release();
}

}  // namespace test
}  // namespace vantrel
