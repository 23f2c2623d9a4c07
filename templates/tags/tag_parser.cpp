#include "templates/tags/tag_parser.h"

#include <algorithm>

#include "templates/marks.h"
#include "templates/tags/tag_errors.h"

namespace vantrel {
namespace {

struct TCut {
  std::string_view before;
  std::string_view after;
};

// At the first `mark`; without one, all is before it.
TCut CutAt(std::string_view text, std::string_view mark) {
  const size_t at = text.find(mark);
  if (at == text.npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + mark.size())};
}

TTag TagOfField(const TXlsDataSetRef& dataSet, std::string_view fieldName) {
  if (fieldName == mark::kAllFields) return TDataSetTag{dataSet};
  return TFieldTag(dataSet, dataSet->FieldByName(fieldName));
}

bool StartsWith(std::u16string_view text, std::string_view mark) {
  return std::ranges::equal(text.substr(0, mark.size()), mark);
}

bool Contains(std::u16string_view text, std::string_view mark) {
  return !std::ranges::search(text, mark).empty();
}

}  // namespace

bool MentionsTag(std::u16string_view text) {
  return Contains(text, mark::kField) || Contains(text, mark::kProperty) || MentionsGroup(text);
}

bool MentionsGroup(std::u16string_view text) { return Contains(text, mark::kGroup); }

size_t NextEmbeddedTag(std::u16string_view text, size_t from) {
  for (size_t at = text.find(mark::kOpen, from); at != text.npos; at = text.find(mark::kOpen, at + 1)) {
    const std::u16string_view inside = text.substr(at + 1);
    if (StartsWith(inside, mark::kField) || StartsWith(inside, mark::kProperty)) return at;
  }
  return text.size();
}

std::optional<std::string> TypeAfterLastMark(std::u16string_view name) {
  const std::string text = UpperCase(ToUtf8(name));
  for (const std::string_view mark : {mark::kField, mark::kProperty}) {
    if (const size_t at = text.rfind(mark); at != text.npos) return text.substr(at + mark.size());
  }
  return std::nullopt;
}

bool HasTagMark(std::string_view text) {
  return text.starts_with(mark::kField) || text.starts_with(mark::kProperty) ||
         text.starts_with(mark::kGroup);
}

TTag TTagParser::ParseTag(std::string_view text) {
  if (text.starts_with(mark::kField)) return ParseFieldTag(text.substr(mark::kField.size()));
  if (text.starts_with(mark::kProperty)) return ParseMemberTag(text.substr(mark::kProperty.size()));
  return ParseGroupTag(text.substr(mark::kGroup.size()));
}

TXlsDataSetRef TTagParser::FindBandDataSet(std::string_view name) const {
  return FReport.GetDataSet(FGroups.ComponentName(name));
}

TXlsDataSetRef TTagParser::OpenDataSet(std::string_view name) {
  using enum EDataSetError::TKind;
  TXlsDataSetRef dataSet = FReport.GetDataSet(name);
  if (!dataSet) {
    throw EDataSetError(Format(msg::kDataSetNotFound, name), std::string(name),
                        FReport.GetDataModule().FindComponent(name) ? NotADataSet : Missing);
  }
  try {
    Open(dataSet);
  } catch (const Exception& error) {
    throw EDataSetError(error.what(), dataSet->Name(), Unopened);
  }
  return dataSet;
}

TTag TTagParser::ParseFieldTag(std::string_view body) {
  const auto [dataSetName, rest] = CutAt(body, mark::kField);
  return TagOfField(OpenDataSet(dataSetName),
                    CutAt(rest, mark::kField).before);  // a picture's type may follow
}

TTag TTagParser::ParseMemberTag(std::string_view body) const {
  const auto [name, args] = CutAt(body, mark::kProperty);
  TMemberTag tag{.name = std::string(name), .args = std::string(args)};
  if (const TVariant* value = FReport.Props.Find(name)) {
    tag.member = *value;
  } else if (const auto* property = FReport.GetDataModuleProp(name)) {
    tag.member = property;
  } else if (const auto* method = FReport.GetDataModuleMethod(name)) {
    tag.member = method;
  } else {
    Fail(msg::kPropertyNotFound, name);
  }
  return tag;
}

TTag TTagParser::ParseGroupTag(std::string_view body) {
  const auto [grouping, fieldPart] = CutAt(body, mark::kField);
  std::vector<std::string_view> items = Split(grouping, mark::kGroupField);
  if (items.back().empty()) items.pop_back();
  if (items.size() < 2) Fail(msg::kGroupError);

  OpenDataSet(items.front());
  auto* master = dynamic_cast<TQuery*>(FReport.GetDataModule().FindComponent(items.front()));
  if (!master) {
    throw EDataSetError(Format(msg::kDataSetNotFound, items.front()), std::string(items.front()),
                        EDataSetError::TKind::NotADataSet);
  }

  TXlsDataSetRef detail;
  for (const std::string& name : FGroups.Build(*master, std::span(items).subspan(1)))
    detail = OpenDataSet(name);
  if (fieldPart.empty()) return TMemberTag{.member = TVariant("")};  // it only declares the group
  return TagOfField(detail, FieldNameOfCaption(*master, fieldPart));
}

}  // namespace vantrel
