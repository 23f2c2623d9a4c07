// templates/tags reads the text of a cell, a comment or a picture's name, and computes what it stands for.
// These are the parsed forms: every name in them is resolved, so that filling a record looks nothing up.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "templates/xls_data_set.h"
#include "workbook/types.h"

namespace vantrel {

/// Text between tags, or a constant of an expression.
struct TLiteral {
  TVariant value;
};

/// ##DATASET##FIELD
struct TFieldTag {
  TFieldTag(TXlsDataSetRef owner, const IXlsField& source)
      : dataSet(std::move(owner)), field(&source), isDateTime(source.IsDateTime()), isMemo(source.IsMemo()) {}

  TXlsDataSetRef dataSet;
  const IXlsField* field;
  bool isDateTime;
  bool isMemo;
};

/// ##DATASET##*
struct TDataSetTag {
  TXlsDataSetRef dataSet;
};

/// #.NAME#.ARGS: a named value of the report, or a property or a method of its data module.
struct TMemberTag {
  std::variant<TVariant, const TComponent::TProperty*, const TComponent::TMethod*> member;
  std::string name;
  std::string args;
};

using TTag = std::variant<TLiteral, TFieldTag, TDataSetTag, TMemberTag>;

enum class TOperator : char { Add = '+', Subtract = '-', Multiply = '*', Divide = '/' };

/// In postfix order, and well formed.
using TExpression = std::vector<std::variant<TTag, TOperator>>;

/// One piece of a text.
struct TOneBandValue {
  std::variant<TTag, TExpression> Content;
  std::u16string Text;  ///< as written, without the angle brackets
  TRTFRunList Runs;     ///< those that begin in the piece, counted from its start

  /// Null unless the piece is a tag of this kind.
  template <class Kind>
  const Kind* If() const {
    return std::get_if<Kind>(std::get_if<TTag>(&Content));
  }
};

/// The pieces of a text, in order; none when it holds no tag.
using TBandValue = std::vector<TOneBandValue>;

}  // namespace vantrel
