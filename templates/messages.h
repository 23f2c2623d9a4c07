// The texts of a report's failures and of the template checker, beside those of workbook/messages.h.
#pragma once

#include <string_view>

#include "workbook/messages.h"

namespace vantrel::msg {

// Running a report
inline constexpr std::string_view kNoAdapter = "There is no Adapter linked to the report";
inline constexpr std::string_view kNotADataSet = R"(Component "%s" does not supports interface IXlsDataSet)";
// Also the failure for a pages dataset without records, since the template's sheet then has no
// record to show.
inline constexpr std::string_view kTooManySheets = "Tried to insert more sheets than the maximum allowed";
inline constexpr std::string_view kFileNameIsPath = R"(The file name "%s" holds a path separator)";
inline constexpr std::string_view kFileNameRepeated = R"(Two records name the file "%s")";
// Raised after all sheets have been gone through, so one sheet with a band is enough to avoid it.
inline constexpr std::string_view kNoBand =
    "The template has no band: name the rows to fill __MAIN__, or __DATASET__ after a dataset";
inline constexpr std::string_view kRecordsChanged =
    R"(The records of the band "%s" changed while the report was being made)";

// Tags
inline constexpr std::string_view kDataSetNotFound = "Can't find the dataset %s";
// The texts with quotes in them are raw literals, which spares escaping the quotes around a
// placeholder.
inline constexpr std::string_view kFieldNotFound = R"(Field not found: "%s")";
inline constexpr std::string_view kNilField = "Nil field";
inline constexpr std::string_view kPropertyNotFound =
    R"(Property "%s" has not been defined or is not published)";
inline constexpr std::string_view kPropertyFailed =
    R"(Error trying to retrieve property "%s". Verify it is a variant)";
// Takes the property's name first and the number of its dimensions second.
inline constexpr std::string_view kTooManyIndexes = R"(The property "%s" has only %d dimensions)";
// Row filling passes the type text taken from the picture's name, not the whole name.
inline constexpr std::string_view kInvalidDrawingType = R"(Drawing type "%s" invalid)";
inline constexpr std::string_view kGroupError = "Group Error";

// What is wrong with a cell: kCell, then one of those after it
inline constexpr std::string_view kCell = R"(Cell at Row %d, Column %d, Sheet %d with value "%s" )";
// These continue the sentence that kCell begins and that ends in a space, so they start in lower
// case. Together they read: Cell at Row 3, Column 2, Sheet 1 with value "abc" is not included in
// any named range.
inline constexpr std::string_view kOutsideBands = "is not included in any named range";
// The marks are spelt with three full stops, and a single ellipsis character looks alike but does
// not match them.
inline constexpr std::string_view kFalseDots = R"(has a "..." character that is not 3 dots ("." "." ".").)";
inline constexpr std::string_view kNotOnFirstColumn = "is not on first column";
inline constexpr std::string_view kMissingDataSet = "refers to a non existing dataset.";
inline constexpr std::string_view kInvalidDataSet = "refers to an invalid dataset.";
// Unlike its neighbours this is a sentence of its own, with two placeholders: the dataset, then
// the reason it did not open.
inline constexpr std::string_view kUnopenedDataSet = R"(Dataset "%s" cannot be opened: %s)";
inline constexpr std::string_view kInvalidField = "refers to an invalid field.";
inline constexpr std::string_view kMalformedExpression = "has a malformed expression.";

// The checker
inline constexpr std::string_view kCheckRule =
    "###################################################################";
// The report comes first and the template second.
inline constexpr std::string_view kChecking = "Checking report %s with template %s...";
inline constexpr std::string_view kCheckOk = "OK";
inline constexpr std::string_view kImageDataSet =
    R"(Image at Sheet %d named "%s" refers to an invalid dataset.)";
// The image texts start with the sheet number and the image's name, in that order; a text with a
// third placeholder puts it last.
inline constexpr std::string_view kImageField = R"(Image at Sheet %d named "%s" refers to an invalid field.)";
inline constexpr std::string_view kImageType =
    R"(Image at Sheet %d named "%s" has an invalid ImageType (%s).)";
// The two literals join into one line, so the space that ends the first must stay. The third
// placeholder is the band.
inline constexpr std::string_view kFixedImage =
    R"(Warning: Image at Sheet %d named "%s" neither moves nor sizes with cells: it appears once, not with )"
    R"(each record of the band "%s")";
inline constexpr std::string_view kInvalidRangeName = "Error: Invalid Range name: %s";
// The dataset comes before the range name here, and the component does so in the next text. Both
// are strings, so swapped arguments would go unnoticed.
inline constexpr std::string_view kRangeDataSetNotFound =
    R"(Error: Dataset "%s" for Range name "%s" not found)";
inline constexpr std::string_view kRangeComponentInvalid =
    R"(Error: Component "%s" for Range name "%s" is not valid for this kind of report)";
// Takes the field first, then the dataset it was looked for in.
inline constexpr std::string_view kInvalidPagesField =
    R"(PagesDatasetField "%s" is not an existing field of PagesDataSet "%s")";
inline constexpr std::string_view kStaleTemplateStore =
    R"(You should refresh the TemplateStore "%s"'s files because they are older than the ones on the disk.)";

}  // namespace vantrel::msg
