/*
 * Replaces the placeholders in a report's statement with values. ExpandMacros first puts in the
 * two identity lists, then the menu's macros in the order of their type, each taking its value
 * from the dialog, a SELECT or its default. TExpansion keeps the statement in pieces, so that text
 * from the user is never searched again, while other inserted text is. LoadMacroFields supplies
 * the fields for the dialog and also refreshes the identity lists in the session's caches, which
 * later expansions read.
 */
#include "app/report/macros.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/session/statements.h"
#include "app/session/utilities.h"
#include "platform/core/text.h"

namespace vantrel {
namespace {

/// Pairs of code and caption, written as the arguments of a DECODE.
struct TIdentityList {
  std::string_view placeholder;
  int keyNo;
  // Names the cache member that holds the list read from the database. While it is empty, builtIn
  // is used.
  std::string TSessionCaches::*loaded;
  std::string_view builtIn;
};

constexpr TIdentityList kIdentityLists[] = {
    {":C_ORGIDENTITYTYPE", 1006, &TSessionCaches::orgIdentityList,
     "'0', '技术监督局代码', '1', '营业执照', '2','行政机关', '3', '社会团体', '4','军队', '5', '武警', "
     "'6', '下属机构','7', '基金会', '8', '其他机构'"},
    {":C_PERIDENTITYTYPE", 1005, &TSessionCaches::perIdentityList,
     "'0', '身份证', '1', '中国护照', '2', '军官证', '3', '士兵证', '4', '回乡证', '5', '户口本', "
     "'6', '外籍护照', '7', '其他', 'A', '警官', 'B', '文职'"},
};

// The view may point into the session's cache, so it must be copied before a Reload; ExpandMacros
// does so at once.
std::string_view CurrentText(const TIdentityList& list) {
  const std::string& loaded = Session().Caches.*list.loaded;
  return loaded.empty() ? list.builtIn : loaded;
}

void Reload(const TIdentityList& list) {
  // Each row becomes a quoted pair, such as '0','身份证', with quotes inside code or caption doubled
  // so that they do not end the literal.
  const TVariant pairs = FetchValue(
      fmt::format("select ssum('''' || replace(c_keyvalue, '''', '''''') || ''',''' ||"
                  " replace(c_caption, '''', '''''') || '''')"
                  " from tdictionary t where t.c_sysname = 'TA' and t.l_keyno = {} and t.c_keyvalue <> '#'"
                  " order by c_keyvalue",
                  list.keyNo));
  std::string text = pairs.IsText() ? pairs.AsText() : std::string();
  // Without any rows the list in use stays as it was.
  if (text.empty()) return;
  text.pop_back();  // the separator that ssum puts after the last row
  Session().Caches.*list.loaded = std::move(text);
}

struct TMacro {
  std::string placeholder;
  std::string type;
  /// Its name is the field that the dialog offers, or the SELECT that reads the value.
  TMacroField field;
  std::string defaultValue;

  // A macro without a field name is neither set in the dialog nor read by a SELECT, whatever its
  // type, and so takes its default.
  bool SetInDialog() const { return type == "1" && !field.fieldName.empty(); }
  bool ReadBySelect() const { return type == "2" && !field.fieldName.empty(); }
};

std::vector<TMacro> LoadMacros(const std::string& menuCode) {
  TDataSet& rows = OpenSharedQuery(
      "select c_macvar, c_mactype, c_macfield, c_macdesc, c_datatype, c_macdefault"
      " from treportsearchmacro where c_menucode = :code order by c_mactype",
      {{"code", menuCode}});
  const auto text = [&](std::string_view field) { return rows.FieldByName(field).AsString(); };
  std::vector<TMacro> macros;
  for (; !rows.Eof(); rows.Next()) {
    macros.push_back({.placeholder = text("c_macvar"),
                      .type = text("c_mactype"),
                      .field = {text("c_macfield"), text("c_macdesc"), text("c_datatype")},
                      .defaultValue = text("c_macdefault")});
  }
  return macros;
}

std::string GetMacroValue(std::string_view fieldName, std::span<const TMacroField> dialogValues) {
  const auto found = std::ranges::find_if(
      dialogValues, [&](const TMacroField& value) { return SameText(value.fieldName, fieldName); });
  if (found == dialogValues.end()) throw Exception(fmt::format("查询条件中缺少字段{}", fieldName));
  return found->sql;
}

struct TMacroValue {
  std::string text;
  /// What the user gave is put in as it stands: were later macros to search it, a typed placeholder or a
  /// typed quote would change the statement around it.
  bool typed = false;
};

// No dialog values at all means that dialog macros take their defaults. An empty span is
// different: GetMacroValue then finds no field and throws.
TMacroValue ValueOf(const TMacro& macro, std::optional<std::span<const TMacroField>> dialogValues) {
  if (macro.SetInDialog() && dialogValues) return {GetMacroValue(macro.field.fieldName, *dialogValues), true};
  if (macro.ReadBySelect()) return {FetchValue(macro.field.fieldName).AsText()};
  return {macro.defaultValue};
}

/// The pieces between the occurrences of `separator`, matched without regard to the case of A to Z.
std::vector<std::string_view> SplitNoCase(std::string_view text, std::string_view separator) {
  // An empty separator would match at every position without moving on, and the loop below would
  // not end.
  if (separator.empty()) return {text};
  // The search runs on the folded copy but the parts are cut from the original, which works
  // because folding A to Z keeps every offset. Splitting "x=:A or :a" at ":a" gives "x=", " or "
  // and "".
  const std::string folded = UpperCase(text);
  const std::string wanted = UpperCase(separator);
  std::vector<std::string_view> parts;
  size_t done = 0;
  for (size_t at = folded.find(wanted); at != std::string::npos; at = folded.find(wanted, done)) {
    parts.push_back(text.substr(done, at - done));
    done = at + wanted.size();
  }
  parts.push_back(text.substr(done));
  return parts;
}

/// The statement as pieces, of which only those that were not typed are searched for placeholders.
class TExpansion {
 public:
  explicit TExpansion(std::string_view sql) : FPieces{{std::string(sql)}} {}

  // Typed pieces pass through unchanged. A value that is not typed is merged into the piece's
  // text, where later macros can find placeholders in it; a typed one becomes a piece of its own.
  void Replace(std::string_view placeholder, const TMacroValue& value) {
    std::vector<TMacroValue> pieces;
    for (TMacroValue& piece : FPieces) {
      if (!piece.typed && !value.typed) piece.text = ReplaceAllNoCase(piece.text, placeholder, value.text);
      if (piece.typed || !value.typed) {
        pieces.push_back(std::move(piece));
        continue;
      }
      for (const std::string_view part : SplitNoCase(piece.text, placeholder)) {
        pieces.push_back({std::string(part)});
        pieces.push_back(value);
      }
      // The loop adds the value after each part, so one too many. "a=:X" with the typed value 5
      // for ":X" gives "a=", 5, "", 5, and dropping the last leaves "a=5". A piece without the
      // placeholder comes out whole.
      pieces.pop_back();
    }
    FPieces = std::move(pieces);
  }

  std::string Text() const {
    std::string text;
    for (const TMacroValue& piece : FPieces) text += piece.text;
    return text;
  }

 private:
  std::vector<TMacroValue> FPieces;
};

}  // namespace

std::string ExpandMacros(const std::string& menuCode, std::string_view sql,
                         std::optional<std::span<const TMacroField>> dialogValues) {
  TExpansion expansion(sql);
  for (const TIdentityList& list : kIdentityLists)
    expansion.Replace(list.placeholder, {std::string(CurrentText(list))});
  // The value is worked out for each macro, even if its placeholder is not in the statement: its
  // SELECT runs, and a field missing from the dialog values fails the expansion.
  for (const TMacro& macro : LoadMacros(menuCode))
    expansion.Replace(macro.placeholder, ValueOf(macro, dialogValues));
  return expansion.Text();
}

std::vector<TMacroField> LoadMacroFields(const std::string& menuCode) {
  std::vector<TMacroField> fields;
  for (const TMacro& macro : LoadMacros(menuCode)) {
    if (macro.SetInDialog()) fields.push_back(macro.field);
  }
  std::ranges::for_each(kIdentityLists, Reload);
  return fields;
}

}  // namespace vantrel
