/*
 * Loads a sheet as raw records and writes them back, touching only what has to follow the
 * workbook. Loading checks string cells and chart links; between load and save, edits rewrite the
 * chart links in place through ForEachLink. AddStringReferences has to run before SaveSection,
 * which gives each LABELSST in the output its index in the saved string table.
 */
#include "workbook/sheets/other_sheets.h"

#include "workbook/formulas/embedded_formulas.h"

namespace vantrel {
namespace {

constexpr size_t kStringIndex = 6;  // in LABELSST

// Has no length check of its own: CheckString asked for the ten bytes (6 + 4) when the record was
// loaded.
TStringId StringOf(const TBaseRecord& label, const TSST& strings) {
  return strings.AttachToSST(label.Bytes().U32(kStringIndex));
}

}  // namespace

void TKeptSheet::TakeRecord(const TRecordView& record, TRecordReader& reader) {
  CheckString(record);
  TSheet::TakeRecord(record, reader);
}

void TKeptSheet::CheckString(const TRecordView& record) const {
  if (record.id == rec::kLabelSst)
    FGlobals.SharedStrings.AttachToSST(record.Require(kStringIndex + sizeof(uint32_t)).U32(kStringIndex));
}

void TKeptSheet::AddStringReferences() {
  TSST& strings = FGlobals.SharedStrings;
  for (const TBaseRecord& record : Settings.All()) {
    if (record.Id() == rec::kLabelSst) strings.AddReference(StringOf(record, strings));
  }
}

void TKeptSheet::SaveSection(TRecordWriter& out, bool) const {
  const TSST& strings = FGlobals.SharedStrings;
  SaveBof(out);
  for (const TBaseRecord& record : Settings.All()) {
    // Taken before the write, so that it points at the record's data in the output. With 100 bytes
    // out and a four-byte header, data is 104 and the index sits at 110. The kept record holds on
    // to its loaded index, which StringOf needs again at the next save.
    const size_t data = out.Size() + kRecordHeaderSize;
    out.Write(record);
    if (record.Id() == rec::kLabelSst)
      out.Bytes().SetU32(data + kStringIndex, strings.SavedIndex(StringOf(record, strings)));
  }
  SaveCodeNameAndEof(out);
}

std::unique_ptr<IEmbeddedChart> TChartSheet::LoadEmbedded(TWorkbookGlobals& globals, TRecordReader& reader) {
  const TRecordView bof = reader.LoadRecord();
  if (bof.id != rec::kBof) Fail(msg::kRecordsInvalid);
  auto chart = std::make_unique<TChartSheet>(globals);
  chart->LoadSection(reader, bof);
  return chart;
}

// LoadSection ends at the first EOF it meets, so an inner chart has to be read to its own EOF
// here. BOF, BOF, EOF, EOF takes depth through 1, 2, 1, 0. These records bypass the base class, so
// their strings are checked here, and an inner code name does not replace the chart's own.
void TChartSheet::TakeRecord(const TRecordView& record, TRecordReader& reader) {
  if (record.id == rec::kChartAI) CheckLink(record);
  if (record.id != rec::kBof) return TKeptSheet::TakeRecord(record, reader);
  // A chart within the chart: its records, and those of any within it, join this one's.
  Settings.Add(record);
  for (size_t depth = 1; depth > 0;) {
    const TRecordView nested = reader.LoadRecord();
    if (nested.id == rec::kBof) ++depth;
    if (nested.id == rec::kEof) --depth;
    if (nested.id == rec::kChartAI) CheckLink(nested);
    CheckString(nested);
    if (!rec::IsIgnored(nested.id)) Settings.Add(nested);
  }
}

// Reaches the links of inner charts too, as their records lie in the same list.
template <class Visit>
void TChartSheet::ForEachLink(Visit visit) {
  for (TBaseRecord& record : Settings.All()) {
    if (record.Id() == rec::kChartAI) visit(record.Bytes());
  }
}

void TChartSheet::ShiftForOtherSheet(const TEditPlan& plan, const TSheetChange& change) {
  FollowEdits(plan, plan.AllSteps(), change);
}

void TChartSheet::FollowEdits(const TEditPlan& plan, TSteps steps, const TSheetChange& change) {
  ForEachLink([&](MutableByteView link) { AdjustLinkForInsert(link, plan, steps, change); });
}

void TChartSheet::AdjustCopiedChart(int rowOffset, int colOffset) {
  ForEachLink([&](MutableByteView link) {
    AdjustLinkForCopy(link, TAxis::Rows, rowOffset);
    AdjustLinkForCopy(link, TAxis::Cols, colOffset);
  });
}

void TChartSheet::FixCopiedSheetRefs(const TSheetChange& change) {
  ForEachLink([&](MutableByteView link) { RepointLinkSheets(link, change); });
}

}  // namespace vantrel
