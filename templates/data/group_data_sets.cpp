/*
 * Splits the rows of one query into groups and their details in memory. TSourceRows reads the
 * master's rows, TGroupDataSet gathers their row numbers by key, and TDetailDataSet copies the
 * rows of the group's current record. Each follows the dataset before it through a subscription,
 * so that it does not go on showing old rows.
 */
#include "templates/data/group_data_sets.h"

#include <numeric>
#include <unordered_map>

#include <fmt/format.h>

#include "templates/messages.h"

namespace vantrel {
namespace {

// Without a final ";", and on lines of its own, for it may end in a comment.
std::string AsSubquery(std::string_view sql) {
  const std::vector<std::string_view> statements = SplitScript(sql);
  return fmt::format("select * from (\n{}\n) source_rows", statements.size() == 1 ? statements[0] : sql);
}

}  // namespace

TSourceRows::TSourceRows(TQuery& master) : FMaster(master) {
  Reopen();
  FLink = Follow(master, [this](TDataEvent event) {
    if (event == TDataEvent::Opened) Reopen();
    // A changed filter is only copied; the statement runs again only when the master is opened.
    if (event == TDataEvent::RowsChanged) CopyFilter();
  });
}

void TSourceRows::Reopen() {
  Close();
  SetConnection(FMaster.Connection());
  SetDataSource(FMaster.DataSource());
  Open(AsSubquery(FMaster.SQL()), FMaster.Parameters());
  CopyFilter();
}

void TSourceRows::CopyFilter() {
  if (const auto filter = FMaster.Filter()) {
    SetFilter(filter->fieldName, filter->value);
  } else {
    ClearFilter();
  }
}

void TGroupDataSet::Attach(TDataSet& source, std::vector<std::string> keys) {
  Close();
  FSource = &source;
  FKeys = std::move(keys);
  FLink = Follow(source, [this](TDataEvent event) {
    // Scrolling the source leaves its groups as they are, so only other events refetch.
    if (Active() && event != TDataEvent::Scrolled) Refetch();
  });
}

const TDataSet& TGroupDataSet::Source() const {
  if (!FSource) Fail(msg::kGroupError);
  return *FSource.Get();
}

std::span<const int> TGroupDataSet::SourceRows() const {
  // Fetch makes one group for each record, in the same order, so the record number is the index.
  // An empty dataset has no record to look up.
  return IsEmpty() ? std::span<const int>() : FGroups[Bookmark().record];
}

void TGroupDataSet::Fetch(TResultSet& result) {
  const TDataSet& source = Source();
  std::vector<int> columns;
  columns.reserve(FKeys.size());
  for (const std::string& key : FKeys) columns.push_back(source.FieldByName(key).Index());

  const TField& key = source.Field(columns.back());
  std::unordered_map<std::string, size_t> groupOfKey;  // only NULL reads as an empty text
  std::vector<int> firstRows;
  FGroups.clear();
  for (int row = 0; row < source.RecordCount(); ++row) {
    // With keys North, South, North in rows 0 to 2, FGroups becomes {0, 2}, {1} and firstRows 0,
    // 1. The size is read before the new group is added, so it is that group's index.
    const auto [entry, isNew] = groupOfKey.try_emplace(key.AsString(row), FGroups.size());
    if (isNew) {
      FGroups.emplace_back();
      firstRows.push_back(row);
    }
    FGroups[entry->second].push_back(row);
  }
  CopyRows(source, columns, firstRows, result);
}

void TDetailDataSet::Attach(TGroupDataSet& group) {
  Close();
  FGroup = &group;
  FLink = Follow(group, [this](TDataEvent event) {
    // A scroll that ends on the same group row keeps the records.
    if (Active() && (event != TDataEvent::Scrolled || FGroup->Row() != FGroupRow)) Refetch();
  });
}

void TDetailDataSet::Fetch(TResultSet& result) {
  if (!FGroup) Fail(msg::kGroupError);
  const TDataSet& source = FGroup->Source();
  std::vector<int> columns(source.FieldCount());
  std::iota(columns.begin(), columns.end(), 0);
  FGroupRow = FGroup->Row();
  CopyRows(source, columns, FGroup->SourceRows(), result);
}

}  // namespace vantrel
