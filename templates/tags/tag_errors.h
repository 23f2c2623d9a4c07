// The failures of parsing that the checker tells apart.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "templates/messages.h"

namespace vantrel {

/// A tag's dataset cannot be read.
class EDataSetError : public Exception {
 public:
  enum class TKind { Missing, NotADataSet, Unopened };

  EDataSetError(const std::string& message, std::string dataSet, TKind kind)
      : Exception(message), FDataSet(std::move(dataSet)), FKind(kind) {}

  const std::string& DataSet() const { return FDataSet; }
  TKind Kind() const { return FKind; }

 private:
  std::string FDataSet;
  TKind FKind;
};

/// A text that is not well formed. The message names its cell.
class ESyntaxError : public Exception {
 public:
  using Exception::Exception;
};

/// Where a text stands.
struct TCellPlace {
  int row = 0;
  int col = 0;
  int sheet = 0;

  /// `problem` is one of the texts that follow msg::kCell.
  std::string Describe(std::u16string_view text, std::string_view problem) const {
    return Format(msg::kCell, row, col, sheet, text).append(problem);
  }
};

}  // namespace vantrel
