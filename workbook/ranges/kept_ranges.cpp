#include "workbook/ranges/kept_ranges.h"

#include <algorithm>
#include <optional>

#include "workbook/formulas/token_walk.h"
#include "workbook/ranges/area_list.h"
#include "workbook/records/record_id.h"
#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

// [MS-XLS] 2.4.95: flags, four texts, two formulas each behind its size and an unused word, then the areas.
constexpr size_t kValidationTexts = 4;
constexpr int kValidationTextCount = 4;
constexpr size_t kValidationFormulaHead = 4;
// DVAL: the number of DV records that follow.
constexpr size_t kValidationCount = 14;

// The header of a newer record ([MS-XLS] 2.5.136): its id, flags, and an area that it applies to when the
// first flag is set.
constexpr size_t kHeaderFlags = 2;
constexpr size_t kHeaderArea = 4;
constexpr uint16_t kHeaderHasArea = 0x0001;

// CONDFMT12 (2.4.57): the header, the number of rules and an id, the bounds, then the areas.
constexpr size_t kFormatBounds = 16;
constexpr size_t kFormatAreas = 24;

// CF12 (2.4.43): the sizes of its two formulas; they follow its format, which is never under 2 bytes.
constexpr size_t kRuleSize1 = 14;
constexpr size_t kRuleSize2 = 16;
constexpr size_t kRuleFormatSize = 18;
constexpr size_t kRuleFormat = 22;

struct TSlice {
  size_t at = 0;
  size_t size = 0;
};

/// Where the areas of a record begin, and where its formulas lie.
struct TLayout {
  size_t areas = 0;
  std::vector<TSlice> formulas;
};

TLayout ValidationLayout(ByteView data) {
  TLayout layout;
  size_t at = kValidationTexts;
  for (int text = 0; text < kValidationTextCount; ++text) at += GetStrLen(TStrLenLength::Word, data, at);
  for (int formula = 0; formula < 2; ++formula) {
    const size_t size = data.U16(at);
    layout.formulas.push_back({at + kValidationFormulaHead, size});
    at += kValidationFormulaHead + size;
  }
  layout.areas = at;
  return layout;
}

std::vector<TSlice> RuleFormulas(ByteView data) {
  const size_t at = kRuleFormat + std::max<size_t>(data.U32(kRuleFormatSize), sizeof(uint16_t));
  return {{at, data.U16(kRuleSize1)}, {at + data.U16(kRuleSize1), data.U16(kRuleSize2)}};
}

/// Checks that each slice lies in the data and that its tokens can be walked.
bool CanWalk(ByteView data, const std::vector<TSlice>& formulas) {
  try {
    for (const TSlice& slice : formulas) ForEachToken(data.Sub(slice.at, slice.size), [](TPtg, ByteView) {});
  } catch (const Exception&) {
    return false;
  }
  return true;
}

TFormulaWalk WalkOf(MutableByteView data, const std::vector<TSlice>& formulas) {
  return [data, formulas](const std::function<void(MutableByteView)>& visit) {
    for (const TSlice& slice : formulas) visit(data.Sub(slice.at, slice.size));
  };
}

/// The areas of a record and what follows them.
struct TAreasIn {
  TRangeValuesList areas;
  size_t end = 0;
};

TAreasIn ReadAreas(ByteView data, size_t at) {
  TRecordCursor cursor(data.From(at));
  TAreasIn read{LoadRanges(cursor), 0};
  read.end = data.size() - cursor.Remaining();
  return read;
}

TBytes WithAreas(ByteView data, size_t at, const TAreasIn& read) {
  ByteWriter out;
  out.Append(data.Sub(0, at)).U16(read.areas.size());
  for (const TArea& area : read.areas) SaveArea(out, area);
  return out.Append(data.From(read.end)).Release();
}

void SetArea(MutableByteView data, size_t at, const TArea& area) {
  ByteWriter bytes;
  SaveArea(bytes, area);
  std::ranges::copy(bytes.Bytes(), data.Sub(at, kAreaSize).begin());
}

bool HasHeaderArea(ByteView data) { return data.U16(kHeaderFlags) & kHeaderHasArea; }

/// Moves the record's areas and formulas; false when no area is left.
bool MoveRuled(TBaseRecord& record, size_t areasAt, const std::vector<TSlice>& formulas,
               const TEditPlan& plan, const TSheetChange& change, TArea& bounds) {
  const MutableByteView data = record.Bytes();
  TAreasIn read = ReadAreas(data, areasAt);
  if (read.areas.empty()) return false;
  bounds = HullOf(read.areas);
  const bool walked = CanWalk(data, formulas);
  MoveRuledAreas({bounds, read.areas}, plan, change,
                 walked ? WalkOf(data, formulas) : TFormulaWalk([](auto&) {}));
  if (read.areas.empty()) return false;
  record.SetData(WithAreas(data, areasAt, read));
  return true;
}

class TKeptMover {
 public:
  TKeptMover(const TEditPlan& plan, const TSheetChange& change) : FPlan(plan), FChange(change) {}

  std::vector<size_t> Move(std::span<TBaseRecord> records) {
    std::vector<size_t> gone;
    TBaseRecord* validations = nullptr;
    bool formatGone = false;
    for (size_t index = 0; index < records.size(); ++index) {
      TBaseRecord& record = records[index];
      const uint16_t id = record.Id();
      if (id != rec::kCF12 && id != rec::kContinueFrt12) formatGone = false;
      bool keep = true;
      try {
        if (id == rec::kDVal) validations = &record;
        if (id == rec::kDV) keep = MoveValidation(record, validations);
        if (id == rec::kCondFmt12) {
          formatGone = !MoveFormat(record);
          keep = !formatGone;
        }
        if (id == rec::kCF12 || id == rec::kContinueFrt12)
          keep = !formatGone && (id != rec::kCF12 || MoveRule(record));
        if (id == rec::kCFEx) keep = MoveHeaderArea(record);
      } catch (const ETokenException&) {
        throw;
      } catch (const Exception&) {
        // A record too short for what it announces is kept as it was read.
      }
      if (!keep) gone.push_back(index);
    }
    return gone;
  }

 private:
  bool MoveValidation(TBaseRecord& record, TBaseRecord* validations) {
    const TLayout layout = ValidationLayout(record.Bytes());
    TArea bounds;
    if (MoveRuled(record, layout.areas, layout.formulas, FPlan, FChange, bounds)) return true;
    if (validations && validations->Bytes().size() >= kValidationCount + sizeof(uint32_t)) {
      const MutableByteView data = validations->Bytes();
      data.SetU32(kValidationCount, std::max<uint32_t>(data.U32(kValidationCount), 1) - 1);
    }
    return false;
  }

  bool MoveFormat(TBaseRecord& record) {
    // The rules that follow take their offsets from the bounds as they were.
    const TRangeValuesList before = ReadAreas(record.Bytes(), kFormatAreas).areas;
    FRulesBefore = FFormatBounds = before.empty() ? TArea{} : HullOf(before);
    TArea bounds;
    if (!MoveRuled(record, kFormatAreas, {}, FPlan, FChange, bounds)) return false;
    const MutableByteView data = record.Bytes();
    SetArea(data, kFormatBounds, bounds);
    if (HasHeaderArea(data)) SetArea(data, kHeaderArea, bounds);
    FFormatBounds = bounds;
    return true;
  }

  bool MoveRule(TBaseRecord& record) {
    const MutableByteView data = record.Bytes();
    const std::vector<TSlice> formulas = RuleFormulas(data);
    if (CanWalk(data, formulas)) {
      // The rule's areas are its format's: a copy of them moves with the formulas, and is then dropped.
      TArea bounds = FRulesBefore;
      TRangeValuesList areas{FRulesBefore};
      MoveRuledAreas({bounds, areas}, FPlan, FChange, WalkOf(data, formulas));
    }
    if (HasHeaderArea(data)) SetArea(data, kHeaderArea, FFormatBounds);
    return true;
  }

  bool MoveHeaderArea(TBaseRecord& record) {
    const MutableByteView data = record.Bytes();
    if (!HasHeaderArea(data)) return true;
    TRecordCursor cursor(data.From(kHeaderArea));
    std::optional<TArea> area = SoundArea(LoadArea(cursor));
    if (!area) return true;
    TRangeValuesList areas{*area};
    TArea bounds = *area;
    MoveRuledAreas({bounds, areas}, FPlan, FChange, [](auto&) {});
    if (areas.empty()) return false;
    SetArea(data, kHeaderArea, HullOf(areas));
    return true;
  }

  const TEditPlan& FPlan;
  const TSheetChange& FChange;
  TArea FFormatBounds;
  TArea FRulesBefore;
};

}  // namespace

std::vector<size_t> MoveKeptRanges(std::span<TBaseRecord> records, const TEditPlan& plan,
                                   const TSheetChange& change) {
  return TKeptMover(plan, change).Move(records);
}

void MoveKeptReferences(std::span<TBaseRecord> records, const TEditPlan& plan, const TSheetChange& change) {
  for (TBaseRecord& record : records) {
    try {
      const MutableByteView data = record.Bytes();
      std::vector<TSlice> formulas;
      if (record.Id() == rec::kDV) formulas = ValidationLayout(data).formulas;
      if (record.Id() == rec::kCF12) formulas = RuleFormulas(data);
      if (formulas.empty() || !CanWalk(data, formulas)) continue;
      for (const TSlice& slice : formulas)
        ShiftFormulaTokens(data.Sub(slice.at, slice.size), plan, plan.AllSteps(), change);
    } catch (const ETokenException&) {
      throw;
    } catch (const Exception&) {
    }
  }
}

}  // namespace vantrel
