// The built-in functions ([MS-XLS] 2.5.198.17), as both the parser and the renderer need them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workbook/formulas/tokens.h"

namespace vantrel {

/// What a function takes in one place.
enum class TParameterKind : char {
  Value = 'V',             ///< a value; an array of them where the function is computed for whole arrays
  Single = 'S',            ///< one value even there
  Array = 'A',             ///< an array, so that all inside it is computed for whole arrays
  Reference = 'R',         ///< cells; anything else as a value
  ReferenceOrArray = 'X',  ///< cells; anything else as an array
};

struct TFunction {
  static constexpr uint16_t kIf = 1;
  static constexpr uint16_t kSum = 4;
  static constexpr uint16_t kChoose = 100;
  /// No entry of the table: the call of a macro or an add-in, whose first argument names it.
  static constexpr uint16_t kUserDefined = 255;
  static constexpr int kMaxArguments = 30;

  uint16_t number;
  std::string_view name;
  uint8_t minArguments;
  uint8_t maxArguments;
  /// The result (R a reference, V a value, A an array), then in brackets the parameters, of which the
  /// last repeats. A closing "!" marks a volatile function.
  std::string_view signature;
  bool isMacroFunction = false;  ///< a defined name may call it, the cell of a worksheet may not

  bool HasFixedArguments() const { return minArguments == maxArguments; }
  /// Whether its result may change although its arguments do not.
  bool IsVolatile() const { return signature.ends_with('!'); }
  TTokenClass ResultClass() const;
  TParameterKind Parameter(size_t position) const;
};

/// Null when there is none. Letter case does not matter.
const TFunction* FindFunction(std::string_view name);
const TFunction* FindFunction(uint16_t number);

}  // namespace vantrel
