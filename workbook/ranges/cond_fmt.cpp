#include <numeric>
#include <optional>

#include "workbook/formulas/token_walk.h"
#include "workbook/ranges/range_list.h"

namespace vantrel {
namespace {

// A CF record gives the sizes of its two formulas, which end its data.
constexpr size_t kRuleSize1 = 2;
constexpr size_t kRuleSize2 = 4;

// The walk sees the formulas as the rules let it: to change them, or only to read them.
template <class Rules, class Walk>
void WalkRuleFormulas(Rules& rules, Walk walk) {
  for (auto& rule : rules) {
    const auto data = rule.Bytes();
    const size_t size1 = data.U16(kRuleSize1);
    const size_t size2 = data.U16(kRuleSize2);
    if (size1 + size2 > data.size()) Fail(msg::kInvalidCondFmt);
    try {
      walk(data.Sub(data.size() - size2 - size1, size1));
      walk(data.From(data.size() - size2));
    } catch (const ETokenException& error) {
      Fail(msg::kBadCondFmtFormula, error.Token);
    }
  }
}

// For an area that the insertion has already moved.
void ExtendRangeForCopy(TArea& area, TAxis axis, const TEdit& edit, TRangeValuesList& copies) {
  const TSpan source = edit.MovedSource();
  const TSpan inserted{edit.shift.at, edit.shift.at + edit.shift.count - 1};
  TSpan& span = area.Along(axis);
  if (!span.Overlaps(source) || span.Overlaps(inserted)) return;

  if (!span.Contains(source)) {
    const TSpan shared{std::max(span.first, source.first), std::min(span.last, source.last)};
    for (int copy = 0; copy < edit.copies; ++copy) {
      copies.emplace_back(area).Along(axis) = shared.Moved(edit.CopyOffset(copy));
    }
  } else if (span.last + 1 == inserted.first || span.first == inserted.last + 1) {
    span = span.Hull(inserted);
  } else {
    copies.emplace_back(area).Along(axis) = inserted;
  }
}

}  // namespace

TCondFmt TCondFmt::LoadFromStream(const TRecordView& first, TRecordReader& reader) {
  TRecordCursor data(first);
  const int ruleCount = data.U16();
  TCondFmt format{data.U16(), LoadArea(data), LoadRanges(data), {}};
  for (int i = 0; i < ruleCount; ++i) {
    const TRecordView rule = reader.LoadRecord();
    if (rule.id != rec::kCF) Fail(msg::kInvalidCondFmt);
    format.Rules.emplace_back(rule);
  }
  // The offsets of the rules count from the bounds, so they are kept while they hold every area.
  const std::optional<TArea> bounds = SoundArea(format.Bounds);
  if (!format.RangeValues.empty() &&
      !(bounds && *bounds == format.Bounds && bounds->Contains(HullOf(format.RangeValues))))
    format.Bounds = HullOf(format.RangeValues);
  return format;
}

void TCondFmt::SaveRangeToStream(TRecordWriter& out, const TArea& range) const {
  ByteWriter head;
  SaveArea(head.U16(Rules.size()).U16(CondOptions), Bounds);
  SaveRanges(RangeValues, range, head.Bytes(), [&](ByteView data) {
    out.Write(rec::kCondFmt, data);
    out.Write(Rules);
  });
}

namespace {

/// The offsets of a rule count from the top left of the format's bounds, and each cell of the format reaches
/// as far. So any cell that stays will do as the base of the walk: the first one is taken.
std::optional<TOffsetBase> BaseOfRules(const TArea& bounds, const TEditPlan& plan) {
  const TSpan lines = bounds.Along(plan.Axis());
  for (int line = lines.first; line <= lines.last; ++line) {
    if (const std::optional<int> moved = plan.FollowLine(line, plan.AllSteps()))
      return TOffsetBase{line, *moved};
  }
  return std::nullopt;
}

}  // namespace

void MoveRuledAreas(TRuledAreas areas, const TEditPlan& plan, const TSheetChange& change,
                    const TFormulaWalk& walk) {
  const TAxis axis = plan.Axis();
  bool offsets = false;
  walk([&](MutableByteView tokens) {
    ForEachToken(ByteView(tokens),
                 [&](TPtg ptg, ByteView) { offsets |= ptg == TPtg::RefN || ptg == TPtg::AreaN; });
  });
  // Each edit may move the base on, so offsets take the edits one at a time, as they come one by one.
  if (plan.Edits().size() > 1 && offsets) {
    for (const TEdit& edit : plan.Edits()) MoveRuledAreas(areas, TEditPlan(axis, {edit}), change, walk);
    return;
  }
  const std::optional<TOffsetBase> base = BaseOfRules(areas.bounds, plan);
  ReplayAreas(plan, areas.areas, [&](TArea& area, const TEdit& edit, TRangeValuesList& copies) {
    if (!ShiftArea(area, axis, edit.shift)) return false;
    if (edit.copies > 0) ExtendRangeForCopy(area, axis, edit, copies);
    return true;
  });
  if (areas.areas.empty()) return;
  areas.bounds = HullOf(areas.areas);
  walk([&](MutableByteView tokens) { ShiftFormulaTokens(tokens, plan, plan.AllSteps(), change, base); });
}

void TCondFmt::ApplyEdits(const TEditPlan& plan, const TSheetChange& change) {
  MoveRuledAreas({Bounds, RangeValues}, plan, change,
                 [&](const std::function<void(MutableByteView)>& visit) { WalkRuleFormulas(Rules, visit); });
}

void TCondFmt::RepointSheets(const TSheetChange& change) {
  WalkRuleFormulas(Rules, [&](MutableByteView tokens) { RepointFormulaSheets(tokens, change); });
}

bool TCondFmt::RulesCanBeWalked() const {
  try {
    WalkRuleFormulas(Rules, [](ByteView tokens) { ForEachToken(tokens, [](TPtg, ByteView) {}); });
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace vantrel
