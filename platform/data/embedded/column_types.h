// The field types of the embedded database's columns, declared or computed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/embedded/sql_tree.h"
#include "platform/data/field_type.h"

namespace vantrel {

/// The field type of a column declared as "NUMBER(16,2)", "DATE" and so on.
std::optional<TFieldType> DeclaredType(std::string_view declaration);

/// Works out the types of computed columns, for which SQLite declares none, so that they are known even
/// when there are no rows. Columns are told apart by name alone; an outer one hides an inner one.
class TColumnTypes {
 public:
  using TGuess = std::optional<TFieldType>;

  /// A column of a table.
  void Declare(std::string_view name, TGuess type);
  /// Learns the columns of a SELECT and of those inside it, and returns the types of its own.
  std::vector<TGuess> Learn(TSqlSpan select);
  TGuess Find(std::string_view name) const;

 private:
  void LearnSources(TSqlSpan nodes);
  TGuess TypeOf(TSqlSpan expression);
  TGuess TypeOfCall(const TSqlNode& call);
  TGuess TypeOfCase(TSqlSpan nodes);
  TGuess TypeOfArithmetic(const std::vector<TSqlSpan>& arguments);

  std::map<std::string, TGuess> FTypes;
};

}  // namespace vantrel
