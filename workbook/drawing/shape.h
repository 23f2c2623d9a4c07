// A shape of a sheet's drawing, and the new shapes that the engine makes.
#pragma once

#include <optional>

#include "workbook/drawing/anchor.h"
#include "workbook/drawing/picture_store.h"

namespace vantrel {

/// Names a shape within its drawing, and in copies of the drawing. Later shapes have greater keys.
using TShapeKey = size_t;

/// A child of the patriarch: one shape, or a group with all its members.
struct TShape {
  TShapeKey key = 0;
  TEscherRecord record;
  std::optional<TEscherClientAnchorRecord> anchor;  ///< holds over the bytes of AnchorRecord
  bool isCommentBox = false;                        ///< it belongs to a note, and goes where that goes
};

/// The atom that places the shape or the group on the sheet, or null.
const TEscherRecord* AnchorRecord(const TEscherRecord& shape);

/// Visits the OBJ of a shape, or those of a group and its members.
template <class Record, class Visit>
void ForEachObject(Record& shape, const Visit& visit) {
  ForEachRecord(shape, [&](Record& record) {
    if (auto* object = std::get_if<TMsObj>(&record.clientData)) visit(*object);
  });
}

template <class Visit>
void ForEachChart(TShape& shape, const Visit& visit) {
  ForEachObject(shape.record, [&](TMsObj& object) {
    if (object.Chart()) visit(*object.Chart());
  });
}

// New shapes, whose ids are still to be given.
TEscherRecord CreatePatriarchShape();
TEscherRecord CreatePictureShape(TEscherRecord properties);
TEscherRecord CreateCommentShape(std::u16string_view text);

}  // namespace vantrel
