// Batches of row or column edits of one sheet, and the one path by which every such edit is made.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbook/records/edit_plan.h"

namespace vantrel {

class TWorkbook;

/// Insertions, copies and deletions of the rows or the columns of one sheet, made together. A batch gives
/// exactly what its edits give one by one, fails where they fail with the same message, and changes nothing
/// when it fails.
class TEditBatch {
 public:
  explicit TEditBatch(TAxis axis) : FAxis(axis) {}

  /// Edits come in order, each numbered as the edits before it leave the lines.
  void Add(const TEdit& edit) {
    if (edit.shift.count != 0) FEdits.push_back(edit);
  }
  /// The next edit's arguments are refused with this message: the batch fails there, and no edit follows.
  void Refuse(std::string message) { FRefusal = std::move(message); }

  /// Makes the batch on a sheet of the workbook. It fails before it changes anything, also when the
  /// workbook cannot be copied to try the edits on.
  void ApplyTo(TWorkbook& workbook, int sheet) const;

 private:
  TAxis FAxis;
  std::vector<TEdit> FEdits;
  std::optional<std::string> FRefusal;
};

}  // namespace vantrel
