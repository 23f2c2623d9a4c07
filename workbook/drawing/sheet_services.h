// What a drawing needs from the sheet that it lies on.
#pragma once

#include <functional>
#include <memory>

#include "workbook/formulas/token_walk.h"
#include "workbook/records/edit_plan.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

class ISheetGeometry {
 public:
  /// A row's height in 1/20 point or a column's width in 1/256 of a character; 0 when it is hidden.
  virtual int VisibleSize(TAxis axis, int line) const = 0;

 protected:
  ~ISheetGeometry() = default;
};

/// The chart substream that follows a chart shape's OBJ record.
class IEmbeddedChart {
 public:
  virtual ~IEmbeddedChart() = default;

  virtual std::unique_ptr<IEmbeddedChart> CloneChart() const = 0;
  /// Counts its uses of the shared strings, ahead of a save.
  virtual void AddStringReferences() = 0;
  /// From BOF to EOF.
  virtual void SaveChart(TRecordWriter& out) const = 0;
  /// The chart's links follow these steps of the plan.
  virtual void FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change) = 0;
  virtual void AdjustCopiedChart(int rowOffset, int colOffset) = 0;
  virtual void FixCopiedSheetRefs(const TSheetChange& change) = 0;
};

/// Loads a chart from a reader that stands before its BOF. The reader's bytes do not outlive the call.
using TChartLoader = std::function<std::unique_ptr<IEmbeddedChart>(TRecordReader&)>;

}  // namespace vantrel
