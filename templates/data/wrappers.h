// The datasets and fields of platform/data, as a template sees them.
#pragma once

#include <functional>
#include <map>

#include "platform/data/data_set.h"
#include "templates/xls_data_set.h"

namespace vantrel {

/// Finds its field by index each time, so it stays valid while the dataset is closed and opened again.
class TXlsTField final : public IXlsField {
 public:
  /// Fails without a field.
  TXlsTField(const TDataSet& dataSet, const TField* field);

  TVariant GetValue() const override { return Field().Value(); }
  double AsFloat() const override { return Field().AsFloat(); }
  bool IsDateTime() const override { return Field().DataType() == TFieldType::DateTime; }
  bool IsMemo() const override { return Field().DataType() == TFieldType::Memo; }
  bool Visible() const override { return Field().Visible; }
  std::string DisplayName() const override { return Field().DisplayName(); }

 private:
  const TField& Field() const { return FDataSet.Field(FFieldIndex); }

  const TDataSet& FDataSet;
  int FFieldIndex = 0;
};

struct TFieldRules {
  bool useDisplayNames = true;  ///< FieldByName matches captions, not names
  bool useHiddenFields = true;
};

class TXlsTDataSet final : public IXlsDataSet {
 public:
  using TRecordCountCallback = std::function<int(TDataSet&)>;

  /// Fails without a dataset, which must outlive the wrapper.
  TXlsTDataSet(TDataSet* dataSet, TRecordCountCallback recordCountCallback, TFieldRules rules);

  const std::string& Name() const override { return FDataSet.Name(); }
  bool GetActive() const override { return FDataSet.Active(); }
  void Open() override { FDataSet.Open(); }
  void Close() override { FDataSet.Close(); }

  int RecordCount() override { return FRecordCountCallback(FDataSet); }
  void First() override { FDataSet.First(); }
  void Next() override { FDataSet.Next(); }
  void Last() override { FDataSet.Last(); }
  bool Eof() const override { return FDataSet.Eof(); }

  int FieldCount() const override { return FDataSet.FieldCount(); }
  int VisibleFieldCount() const override;
  IXlsField& GetField(int index) override;
  IXlsField& FieldByName(std::string_view name) override;

 private:
  const TField* FindByDisplayName(std::string_view name) const;
  bool IsOffered(const TField& field) const { return field.Visible || FRules.useHiddenFields; }

  TDataSet& FDataSet;
  TRecordCountCallback FRecordCountCallback;
  TFieldRules FRules;
  std::map<int, TXlsTField> FFieldCache;
};

}  // namespace vantrel
