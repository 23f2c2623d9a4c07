#include "app/session/dictionary.h"

#include "app/session/session.h"
#include "app/session/settings.h"

namespace vantrel {
namespace {

TCodeItems LoadGroup(const std::string& caption, const std::string& sysName) {
  TQuery query(&SharedConnection());
  query.Open(
      "SELECT * FROM TDICTIONARY WHERE c_keyvalue <> '#' AND c_sysname = :sysname"
      " AND l_keyno = (SELECT min(l_keyno) FROM TDICTIONARY"
      " WHERE c_keyvalue = '#' AND c_caption = :caption AND c_sysname = :sysname)"
      " ORDER BY c_keyvalue",
      {{"sysname", sysName}, {"caption", caption}});
  TCodeItems items;
  for (; !query.Eof(); query.Next()) {
    items.push_back({query.FieldByName("c_keyvalue").AsString(), query.FieldByName("c_caption").AsString(),
                     query.FieldByName("c_memo").AsString()});
  }
  return items;
}

}  // namespace

TCodeItems TDictionary::GetItems(std::string_view caption, std::string_view sysName) {
  const std::pair<std::string, std::string> key(caption, sysName.empty() ? kSystemName : sysName);
  TCodeItems& items = FGroups[key];
  if (items.empty()) items = LoadGroup(key.first, key.second);
  return items;
}

TDictionary& Dictionary() { return Session().Caches.dictionary; }

}  // namespace vantrel
