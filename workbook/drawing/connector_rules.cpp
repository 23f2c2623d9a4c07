/*
 * Keeps the rules of a drawing in order of arrival, with an index from each shape id to the rules
 * that name it. Removing or copying shapes goes through that index, while copying a whole drawing
 * and saving walk the rules themselves. Add is the one way in: it fills the index and tracks the
 * highest rule id, from which AddCopy numbers the copies. Rules of other kinds name no shapes here
 * and are carried along unchanged.
 */
#include "workbook/drawing/connector_rules.h"

#include <set>
#include <span>

namespace vantrel {
namespace {

constexpr size_t kRuleIdAt = 0;
constexpr uint32_t kRuleIdStep = 2;
constexpr uint32_t kNoShape = 0;

/// Where a rule names shapes. The last of them is the one that the rule belongs to.
std::span<const size_t> ShapeOffsets(const TEscherRecord& rule) {
  static constexpr size_t kStartEndAndConnector[] = {4, 8, 12};
  static constexpr size_t kShape[] = {4};
  if (rule.Is(escher::kConnectorRule)) return kStartEndAndConnector;
  if (rule.Is(escher::kArcRule) || rule.Is(escher::kCalloutRule)) return kShape;
  return {};
}

// The rule must be of a kind that ShapeOffsets knows, as `back` needs a span that is not empty.
uint32_t OwnShape(const TEscherRecord& rule) { return rule.Bytes().U32(ShapeOffsets(rule).back()); }

}  // namespace

TEscherSolverContainerRecord::TEscherSolverContainerRecord(std::vector<TEscherRecord> rules)
    : FLoadedCount(rules.size()) {
  for (TEscherRecord& rule : rules) Add(std::move(rule));
}

void TEscherSolverContainerRecord::CopyRules(const TShapeIdMap& copies) {
  // The rules are gathered first, because adding a copy also adds to FRulesOfShape and may
  // invalidate the iterators of this loop. The set also puts them in order of arrival, which the
  // unordered map of copies would not.
  std::set<size_t> sources;
  for (const auto& [shapeId, copyId] : copies) {
    const auto [begin, end] = FRulesOfShape.equal_range(shapeId);
    for (auto link = begin; link != end; ++link) {
      const auto rule = FRules.find(link->second);
      // A connector's rule is copied when the connector is, not when just a shape at one of its
      // ends is.
      if (rule != FRules.end() && OwnShape(rule->second) == shapeId) sources.insert(link->second);
    }
  }
  for (const size_t source : sources) AddCopy(FRules.at(source), copies);
}

TEscherSolverContainerRecord TEscherSolverContainerRecord::CopyAll(const TShapeIdMap& copies) const {
  TEscherSolverContainerRecord solver;
  solver.FLoadedCount = FLoadedCount;
  solver.FLastRuleId = FLastRuleId;
  for (const auto& [arrival, rule] : FRules) solver.AddCopy(rule, copies);
  return solver;
}

// With a connector 7 from shape 5 to shape 6, removing 5 leaves the rule as 0, 6, 7, while
// removing 7 drops it.
void TEscherSolverContainerRecord::ShapeRemoved(uint32_t shapeId) {
  const auto [begin, end] = FRulesOfShape.equal_range(shapeId);
  for (auto link = begin; link != end; ++link) {
    const auto rule = FRules.find(link->second);
    // The rule may have gone with its own shape earlier, or in this loop if it names the shape
    // twice.
    if (rule == FRules.end()) continue;
    const MutableByteView body = rule->second.Bytes();
    for (const size_t at : ShapeOffsets(rule->second)) {
      if (body.U32(at) == shapeId) body.SetU32(at, kNoShape);
    }
    if (OwnShape(rule->second) == kNoShape) FRules.erase(rule);
  }
  FRulesOfShape.erase(begin, end);
}

void TEscherSolverContainerRecord::SaveToStream(TEscherWriter& out, TEscherHeader header) const {
  // While the count equals the loaded one, the instance is written as it was read. Otherwise it is
  // the new count, capped at what the field can hold.
  if (FRules.size() != FLoadedCount) {
    header.instance = std::min<size_t>(FRules.size(), TEscherHeader::kMaxInstance);
  }
  out.WriteContainer(header, [&] {
    for (const auto& [arrival, rule] : FRules) out.Write(rule);
  });
}

void TEscherSolverContainerRecord::Add(TEscherRecord rule) {
  for (const size_t at : ShapeOffsets(rule)) {
    const uint32_t shapeId = rule.Bytes().U32(at);
    if (shapeId != kNoShape) FRulesOfShape.emplace(shapeId, FArrivals);
    FLastRuleId = std::max(FLastRuleId, rule.Bytes().U32(kRuleIdAt));
  }
  // Arrival numbers are not reused, so an index entry left by an erased rule cannot lead to a
  // newer one.
  FRules.emplace(FArrivals++, std::move(rule));
}

void TEscherSolverContainerRecord::AddCopy(TEscherRecord rule, const TShapeIdMap& copies) {
  const MutableByteView body = rule.Bytes();
  for (const size_t at : ShapeOffsets(rule)) {
    const auto copy = copies.find(body.U32(at));
    body.SetU32(at, copy == copies.end() ? kNoShape : copy->second);
  }
  // Add raises FLastRuleId to the new id, so copies made in a row after id 6 get 8, 10 and so on.
  if (!ShapeOffsets(rule).empty()) body.SetU32(kRuleIdAt, FLastRuleId + kRuleIdStep);
  Add(std::move(rule));
}

}  // namespace vantrel
