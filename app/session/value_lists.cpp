/*
 * Turns rows of TQUERYFIELDVALUE into lists of code and caption. In each row C_FROMTYPE picks the
 * kind of source and C_CONTEXT says what to take from it. The lookup of one field and the load of
 * the whole table both go through ItemsOfRow, so they read a row the same way. Nothing is cached
 * here: each call queries the table again.
 */
#include "app/session/value_lists.h"

#include "app/session/statements.h"
#include "app/session/utilities.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

constexpr const char* kSelectLists = "SELECT C_FIELDNAME,C_FROMTYPE,C_CONTEXT FROM TQUERYFIELDVALUE";
constexpr const char* kOfField = " WHERE UPPER(C_FIELDNAME)=UPPER(:field)";

TCodeItems QueryItems(const std::string& sql) {
  // LoadValueLists still stands on a row of its OpenSharedQuery result when this runs, so the
  // statement gets a query of its own.
  TQuery query(&SharedConnection());
  TCodeItems items;
  for (query.Open(sql); !query.Eof(); query.Next())
    items.push_back({query.Field(0).AsString(), query.Field(1).AsString()});
  return items;
}

TCodeItems LiteralItems(std::string_view list) {
  TCodeItems items;
  for (const std::string_view pair : Split(list, ";")) {
    // An empty piece adds no item: "1:Buy;;2:Sell" gives (1, Buy) and (2, Sell).
    if (!pair.empty())
      items.push_back({std::string(TextBefore(pair, ":")), std::string(TextAfter(pair, ":"))});
  }
  return items;
}

TCodeItems ItemsOfRow(const TDataSet& lists) {
  const std::string source = lists.FieldByName("C_FROMTYPE").AsString();
  const std::string context = lists.FieldByName("C_CONTEXT").AsString();
  if (source == "1") return Dictionary().GetItems(context);
  if (source == "2") return QueryItems(context);
  if (source == "3") return LiteralItems(context);
  // A row of another type still gets its entry in LoadValueLists, with no items.
  return {};
}

}  // namespace

bool HasValueList(std::string_view fieldName) {
  return FetchValue(std::string("SELECT COUNT(*) FROM TQUERYFIELDVALUE") + kOfField, {{"field", fieldName}})
             .AsInteger() == 1;
}

TCodeItems LoadValueList(std::string_view fieldName) {
  const TDataSet& lists = OpenSharedQuery(std::string(kSelectLists) + kOfField, {{"field", fieldName}});
  return lists.IsEmpty() ? TCodeItems() : ItemsOfRow(lists);
}

std::vector<TValueList> LoadValueLists() {
  std::vector<TValueList> all;
  for (TDataSet& lists = OpenSharedQuery(kSelectLists); !lists.Eof(); lists.Next())
    all.push_back({lists.FieldByName("C_FIELDNAME").AsString(), ItemsOfRow(lists)});
  return all;
}

}  // namespace vantrel
