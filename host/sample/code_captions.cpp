#include "host/sample/code_captions.h"

#include "platform/core/text.h"
#include "platform/data/query.h"

namespace vantrel {
namespace {

/// Appends the code and caption of each row of a SELECT.
void AddRows(TConnection& connection, const std::string& field, const std::string& sql,
             std::vector<TCodeCaption>& captions) {
  TQuery query(&connection, sql);
  for (query.Open(); !query.Eof(); query.Next())
    captions.push_back({field, query.Field(0).AsString(), query.Field(1).AsString()});
}

}  // namespace

std::vector<TCodeCaption> ReadCodeCaptions(const std::filesystem::path& database) {
  TConnection connection(EmbeddedConnectionString(database));
  TQuery lists(&connection, "select upper(c_fieldname), c_fromtype, c_context from tqueryfieldvalue");
  std::vector<TCodeCaption> captions;
  for (lists.Open(); !lists.Eof(); lists.Next()) {
    const std::string field = lists.Field(0).AsString();
    const std::string kind = lists.Field(1).AsString();
    const std::string context = lists.Field(2).AsString();
    if (kind == "1") {  // a code table of the dictionary, by its caption
      AddRows(connection, field,
              "select d.c_keyvalue, d.c_caption from tdictionary d join tdictionary t"
              " on t.c_sysname = d.c_sysname and t.l_keyno = d.l_keyno and t.c_keyvalue = '#'"
              " where d.c_keyvalue <> '#' and t.c_caption = " +
                  Quoted(context) + " order by d.c_keyvalue",
              captions);
    } else if (kind == "2") {  // a SELECT of code and caption
      AddRows(connection, field, context, captions);
    } else if (kind == "3") {  // code:caption;code:caption
      for (const std::string_view pair : Split(context, ";")) {
        const size_t colon = pair.find(':');
        if (colon != pair.npos)
          captions.push_back(
              {field, std::string(pair.substr(0, colon)), std::string(pair.substr(colon + 1))});
      }
    }
  }
  return captions;
}

}  // namespace vantrel
