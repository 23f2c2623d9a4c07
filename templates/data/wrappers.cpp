/*
 * Lets a template read platform datasets through the IXlsDataSet and IXlsField interfaces. The
 * dataset wrapper applies the field rules when it looks up a name, then hands out field wrappers
 * from a cache by index.
 */
#include "templates/data/wrappers.h"

#include "templates/messages.h"

namespace vantrel {
namespace {

TDataSet& Required(TDataSet* dataSet) {
  if (!dataSet) Fail(msg::kDataSetNotFound, std::string_view());
  return *dataSet;
}

}  // namespace

TXlsTField::TXlsTField(const TDataSet& dataSet, const TField* field) : FDataSet(dataSet) {
  if (!field) Fail(msg::kNilField);
  FFieldIndex = field->Index();
}

// Required checks the pointer before the reference member is bound to it.
TXlsTDataSet::TXlsTDataSet(TDataSet* dataSet, TRecordCountCallback recordCountCallback, TFieldRules rules)
    : FDataSet(Required(dataSet)), FRecordCountCallback(std::move(recordCountCallback)), FRules(rules) {}

int TXlsTDataSet::VisibleFieldCount() const {
  int count = 0;
  for (int index = 0; index < FieldCount(); ++index) count += IsOffered(FDataSet.Field(index)) ? 1 : 0;
  return count;
}

IXlsField& TXlsTDataSet::GetField(int index) {
  // A map keeps its elements in place, so references handed out earlier stay valid as more fields
  // are added.
  return FFieldCache.try_emplace(index, FDataSet, &FDataSet.Field(index)).first->second;
}

IXlsField& TXlsTDataSet::FieldByName(std::string_view name) {
  const TField* field = FRules.useDisplayNames ? FindByDisplayName(name) : &FDataSet.FieldByName(name);
  // A hidden field that the rules withhold is reported just like one that does not exist.
  if (!field || !IsOffered(*field)) Fail(msg::kFieldNotFound, name);
  return GetField(field->Index());
}

const TField* TXlsTDataSet::FindByDisplayName(std::string_view name) const {
  for (int index = 0; index < FieldCount(); ++index) {
    const TField& field = FDataSet.Field(index);
    if (SameText(field.DisplayName(), name)) return &field;
  }
  return nullptr;
}

}  // namespace vantrel
