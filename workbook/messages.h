// The texts that the engine's failures carry. Users and their scripts know them as they are spelled here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/printf.h>

#include "platform/core/exception.h"
#include "platform/core/text.h"

namespace vantrel {
namespace msg {

// Files
inline constexpr std::string_view kWorkbookStreamName = "Workbook";
inline constexpr std::string_view kNoOpenFile = "There is no open file";
// The quotes belong to the text, so the argument is the bare name. The raw literal spares escaping
// them.
inline constexpr std::string_view kFileInvalid = R"(The file "%s" is invalid)";
inline constexpr std::string_view kCantReadFile = R"(Can't read file "%s")";
inline constexpr std::string_view kCantOpenStream = R"(Can't open Stream "%s")";
inline constexpr std::string_view kCantFindFile = R"(Can't find the file "%s")";
inline constexpr std::string_view kRecordsInvalid = "Error reading Excel records. File invalid";
inline constexpr std::string_view kWriteError = "Error writing output file";
inline constexpr std::string_view kReadingRecord = "Error reading record";
// The %x writes the digits alone and the prefix stands in the text: an id of 133 reads 0x85.
inline constexpr std::string_view kRecordInvalid = "Record with ID 0x%x is invalid";
inline constexpr std::string_view kInvalidVersion = "Template file is saved with an invalid Excel version";
inline constexpr std::string_view kPasswordProtected = "File is password protected";
inline constexpr std::string_view kSectionNotLoaded = "A section of the workbook is not loaded";
inline constexpr std::string_view kSecondContinue =
    "Trying to add more than one CONTINUE record to the same record";
inline constexpr std::string_view kNotImplemented = "This file has a not implemented kind of record: %s";
inline constexpr std::string_view kUnsupportedDrawing = "The file has an usupported drawing record";
inline constexpr std::string_view kCantWriteFile =
    R"(Can't write to file "%s". Check it is not in use by another user)";
inline constexpr std::string_view kLogicalError = "Workbook engine: Logical Error";

// What the adapter must supply for copying, pasting and autofit
inline constexpr std::string_view kNoClipboard = "The adapter has no clipboard";
inline constexpr std::string_view kNoTextMeasurer = "The adapter has nothing to measure text with";

// Strings and records
inline constexpr std::string_view kInvalidString = "Invalid String record";
inline constexpr std::string_view kInvalidStrLenLength = "StrLenLength should be 1 or 2";
// CheckedEntries fills in the rejected value, then the maximum. A negative value gets this text as
// well.
inline constexpr std::string_view kTooManyEntries =
    "Too many entries for this kind of record (%d out of a maximum of %d)";
inline constexpr std::string_view kDuplicatedRow = "Duplicated ROW record";
inline constexpr std::string_view kMissingRow = "Missing ROW Record for row %d";
inline constexpr std::string_view kInvalidCondFmt = "Invalid conditional format record";

// Sheets
inline constexpr std::string_view kHiddenSheetSelected = "To save this file, you must select a visible sheet";
inline constexpr std::string_view kNoVisibleSheet = "There are not visible sheets on the file";
inline constexpr std::string_view kCantDeleteSheetWithMacros =
    "Can't delete a sheet on a file containing macros";
inline constexpr std::string_view kInvalidSheet = "Invalid sheet: %s";
inline constexpr std::string_view kBaseSheetName = "Sheet";
inline constexpr std::string_view kDuplicatedSheetName = "Sheet name already exists: %s";
// Takes three numbers: the rejected one, then the lowest and the highest allowed.
inline constexpr std::string_view kInvalidSheetNumber =
    R"(Sheet number "%d" invalid. Must be between %d and %d)";
inline constexpr std::string_view kTooManyPageBreaks = "Too many manual Page breaks for this sheet";
inline constexpr std::string_view kBadInsertArguments = "Ivalid arguments to call InsertAndCopyRows";
inline constexpr std::string_view kBadInsertColsArguments = "Ivalid arguments to call InsertAndCopyCols";
// A plural s follows the first placeholder, so it takes a singular word: "row" gives "Can't insert
// the rows". Three more texts and a number follow, five arguments in all.
inline constexpr std::string_view kLinesPushedOff =
    "Can't insert the %ss: %s %s cells or formats that would be pushed past %s %d";
inline constexpr std::string_view kCommentPushedOff =
    "Can't insert the %ss: a comment would be pushed past %s %d";
// The placeholder takes the reason why the copy failed, so that the cause still reaches the user.
inline constexpr std::string_view kCantTryEdits =
    "Can't insert or delete the rows or columns, as the workbook can't be copied to try them on first: %s";
inline constexpr std::string_view kCantCopyOleObjects = "Can't copy OLE objects embedded on a sheet";

// Cells
inline constexpr std::string_view kInvalidErrorCode = R"(Invalid cell error code: "%s")";
inline constexpr std::string_view kInvalidCellValue = R"(Invalid cell value: "%s")";
// CheckIndex passes the index, the name of the property and then both ends of the range, which are
// themselves allowed.
inline constexpr std::string_view kIndexOutOfRange =
    R"(The index "%d" of the property "%s" is not in the range %d-%d)";
// Names no bounds, since an empty list has none; CheckIndex passes just the index and the
// property.
inline constexpr std::string_view kIndexIntoEmptyList =
    R"(The index "%d" of the property "%s" names nothing, as the list is empty)";
inline constexpr std::string_view kTrue = "TRUE";
inline constexpr std::string_view kFalse = "FALSE";

// Formulas
inline constexpr std::string_view kWrongParameterCount =
    R"(Invalid number of parameters to function "%s": Expected %d and found %d)";
inline constexpr std::string_view kFormulaInvalid = R"(Formula can't be evaluated: "%s")";
inline constexpr std::string_view kFormulaStart = R"(Formula must start with "=": "%s")";
inline constexpr std::string_view kStringExpected = "String expected";
inline constexpr std::string_view kUnexpectedEnd = R"(Unexpected end of formula: "%s")";
// Character, position, formula. A single UTF-16 unit must be handed over as a string, because
// Format converts only what turns into a u16string_view.
inline constexpr std::string_view kUnexpectedChar = R"(Unexpected char "%s" at pos %d on formula: "%s")";
inline constexpr std::string_view kUnterminatedString = R"(Unterminated string on formula: "%s")";
inline constexpr std::string_view kMissingParenthesis = R"(Missing closing parentheses on formula: "%s")";
inline constexpr std::string_view kFormulaTooLong = R"(Formula too long: "%s")";
inline constexpr std::string_view kUnexpectedIdentifier = R"(Unexpected Identifier: "%s" on formula "%s")";
inline constexpr std::string_view kFunctionNotFound = R"(Function not found: "%s" on formula "%s")";
inline constexpr std::string_view kSharedFormulaNotFound = "Can't find Shared Formula";
// ETokenException fills this in with the raw id byte, class bits included, and keeps the same
// number in its Token field. A caller that knows where the formula stands can thus build one of
// the fuller messages below, which end with that id.
inline constexpr std::string_view kBadToken = "Error reading formula, Token Id: 0x%2x is not supported";
// The placeholder follows "the", so its argument is a noun without an article.
inline constexpr std::string_view kPartOfBlock = "Can't change part of the %s";
inline constexpr std::string_view kCopyPartOfBlock = "Can't copy part of the %s";
inline constexpr std::string_view kBadCellFormula =
    "Formula at Row %d, column %d is not supported. Token Id: 0x%2x";
inline constexpr std::string_view kBadNameFormula = R"(Error in Worksheet name: "%s". Token Id: 0x%2x)";
inline constexpr std::string_view kBadCondFmtFormula = "Bad Conditional format. Token Id: 0x%2x";
inline constexpr std::string_view kBadChartFormula = "Error in Chart formula. Token Id: 0x%2x";
inline constexpr std::string_view kInvalidNamedRange = R"(Invalid named range: "%s")";

// Drawings
inline constexpr std::string_view kEscherNotLoaded = "Escher record is not fully loaded";
inline constexpr std::string_view kEscherLoad = "Error loading Escher record";
inline constexpr std::string_view kDuplicatedBStore = "Error loading Escher record. Duplicated BStore";
inline constexpr std::string_view kDuplicatedDg = "Error loading Escher record. Duplicated Dg";
inline constexpr std::string_view kDuplicatedDgg = "Error loading Escher record. Duplicated Dgg";
inline constexpr std::string_view kDuplicatedSolver =
    "Error loading Escher record. Duplicated Solver container";
inline constexpr std::string_view kEscherProcess = "Error processing Escher record";
inline constexpr std::string_view kNoSuchPicture = "Index out of range";
inline constexpr std::string_view kCantInsertPicture = "Pictures of this type can't be inserted";

}  // namespace msg

/// Fills a message's %s, %d and %x. Texts may be UTF-8 or UTF-16.
template <class... Arguments>
std::string Format(std::string_view message, const Arguments&... arguments) {
  // Brings each argument into a form that sprintf can take. It returns by value: a std::string is
  // copied and a char array decays to a pointer. A message without arguments leaves the pack empty
  // and the lambda uncalled, hence maybe_unused.
  [[maybe_unused]] const auto narrow = []<class T>(const T& argument) {
    // True for UTF-16 strings, views and literals. Numbers and char texts take the other branch
    // unchanged, so char texts must be UTF-8 already. As the test is constexpr, ToUtf8 is not even
    // instantiated for a number.
    if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
      return ToUtf8(argument);
    } else {
      return argument;
    }
  };
  // Placeholders are filled by position, so the arguments must match the message in number, order
  // and kind. The converted strings are temporaries that live until sprintf has built its result.
  return fmt::sprintf(message, narrow(arguments)...);
}

// As it never returns, a function with a result may end in a call of Fail without a return
// statement. The cold and noinline attributes keep the formatting code out of callers, where
// failure is the rare path.
template <class... Arguments>
[[noreturn, gnu::cold, gnu::noinline]] void Fail(std::string_view message, const Arguments&... arguments) {
  // Even a message without arguments goes through Format, so a percent sign in it is read as the
  // start of a placeholder. Names and other outside text therefore belong in the arguments, where
  // a percent sign is copied as it is.
  throw Exception(Format(message, arguments...));
}

/// Fails with kIndexOutOfRange unless low <= index <= high, or with kIndexIntoEmptyList when high < low.
inline void CheckIndex(int64_t index, std::string_view property, int64_t low, int64_t high) {
  // The empty case comes first because every index would fail the next test too, with a range that
  // makes no sense: for a list counted from 1 with no entries, low is 1 and high is 0, and the
  // text would speak of the range 1-0.
  if (high < low) Fail(msg::kIndexIntoEmptyList, index, property);
  if (index < low || index > high) Fail(msg::kIndexOutOfRange, index, property, low, high);
}

/// The value for a record's field, which must lie in 0..max.
inline int CheckedEntries(int64_t value, int max) {
  // The test is made on 64 bits, before the value is narrowed. Cast first, 4294967297 would become
  // 1 and pass for a small count.
  if (value < 0 || value > max) Fail(msg::kTooManyEntries, value, max);
  // Nothing is lost here: the value is at most max, which is an int itself.
  return static_cast<int>(value);
}

}  // namespace vantrel
