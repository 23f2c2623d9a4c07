// Records that a template reads from a component of its own, not from a TDataSet.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "templates/messages.h"
#include "templates/xls_data_set.h"

namespace vantrel::test {

/// A component that is an IXlsDataSet, with named fields and fixed records, always open. Every field is
/// visible, and none is a date or a memo.
class TListDataSet final : public TComponent, public IXlsDataSet {
 public:
  using TFieldNames = std::vector<std::string>;
  /// A value for each field.
  using TRecords = std::vector<std::vector<TVariant>>;

  explicit TListDataSet(const TFieldNames& fields, TRecords records = {}) : FRecords(std::move(records)) {
    for (const std::string& field : fields) FFields.emplace_back(*this, FFields.size(), field);
  }

  const std::string& Name() const override { return TComponent::Name(); }
  bool GetActive() const override { return true; }
  void Open() override {}
  void Close() override {}
  int RecordCount() override { return static_cast<int>(FRecords.size()); }
  void First() override { FRecord = 0; }
  void Next() override { ++FRecord; }
  void Last() override { FRecord = std::max(RecordCount() - 1, 0); }
  bool Eof() const override { return FRecord >= FRecords.size(); }
  int FieldCount() const override { return static_cast<int>(FFields.size()); }
  int VisibleFieldCount() const override { return FieldCount(); }
  IXlsField& GetField(int index) override { return FFields.at(index); }
  IXlsField& FieldByName(std::string_view name) override {
    const auto found = std::ranges::find(FFields, name, &TListField::DisplayName);
    if (found == FFields.end()) Fail(msg::kFieldNotFound, name);
    return *found;
  }

 private:
  class TListField final : public IXlsField {
   public:
    TListField(const TListDataSet& owner, size_t index, std::string name)
        : FOwner(owner), FIndex(index), FName(std::move(name)) {}

    TVariant GetValue() const override {
      return FOwner.Eof() ? TVariant() : FOwner.FRecords[FOwner.FRecord][FIndex];
    }
    double AsFloat() const override { return GetValue().AsFloat(); }
    bool IsDateTime() const override { return false; }
    bool IsMemo() const override { return false; }
    bool Visible() const override { return true; }
    std::string DisplayName() const override { return FName; }

   private:
    const TListDataSet& FOwner;
    size_t FIndex;
    std::string FName;
  };

  TRecords FRecords;
  std::vector<TListField> FFields;
  size_t FRecord = 0;
};

}  // namespace vantrel::test
