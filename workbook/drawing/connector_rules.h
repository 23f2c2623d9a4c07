// The rules that tie connectors, arcs and callouts to the shapes at their ends ([MS-ODRAW] solver container).
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "workbook/drawing/escher_stream.h"

namespace vantrel {

/// From the ids of shapes to the ids of their copies.
using TShapeIdMap = std::unordered_map<uint32_t, uint32_t>;

/// The rules that tie connectors, arcs and callouts to their shapes.
class TEscherSolverContainerRecord {
 public:
  TEscherSolverContainerRecord() = default;
  explicit TEscherSolverContainerRecord(std::vector<TEscherRecord> rules);

  /// Copies the rules of the copied connectors, arcs and callouts. An end that was not copied comes loose.
  void CopyRules(const TShapeIdMap& copies);
  /// The rules for a copy of the whole drawing.
  TEscherSolverContainerRecord CopyAll(const TShapeIdMap& copies) const;
  /// The shape's own rules go, and connectors that end at it come loose.
  void ShapeRemoved(uint32_t shapeId);

  /// `header` is the container's as it was read.
  void SaveToStream(TEscherWriter& out, TEscherHeader header) const;

 private:
  void Add(TEscherRecord rule);
  void AddCopy(TEscherRecord rule, const TShapeIdMap& copies);

  std::map<size_t, TEscherRecord> FRules;                   // by the order of their arrival
  std::unordered_multimap<uint32_t, size_t> FRulesOfShape;  // may name rules that are gone
  size_t FArrivals = 0;
  size_t FLoadedCount = 0;
  uint32_t FLastRuleId = 0;
};

}  // namespace vantrel
