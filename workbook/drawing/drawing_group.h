// What the drawings of all sheets share: the MSODRAWINGGROUP record, with the shape ids and the pictures.
#pragma once

#include <optional>

#include "workbook/drawing/picture_store.h"
#include "workbook/drawing/shape_ids.h"

namespace vantrel {

/// What the drawings of a workbook share: their ids, their pictures and default properties.
/// It must outlive them.
class TDrawingGroup {
 public:
  TDrawingGroup() = default;
  TDrawingGroup(const TDrawingGroup&) = delete;
  TDrawingGroup& operator=(const TDrawingGroup&) = delete;

  /// `first` is the MSODRAWINGGROUP record just read; the rest is taken from the stream.
  void LoadFromStream(TRecordReader& stream, const TRecordView& first);
  void SaveToStream(TRecordWriter& out) const;

  /// Gives the group all that a new shape needs.
  void EnsureDefaults();

  TEscherBStoreRecord& Pictures() { return FPictures; }
  /// None when the file has no Dgg record. Valid until EnsureDefaults.
  std::optional<TEscherDggRecord> Ids();

 private:
  std::optional<TEscherRecord> FTop;  // in which the picture store is an empty container
  TEscherBStoreRecord FPictures;
};

}  // namespace vantrel
