// The separators and formats with which the process writes and reads numbers and dates.
#pragma once

#include <string>

namespace vantrel {

/// How numbers and dates are written and read. The formats are those of FormatDateTime.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '-';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "yyyy-MM-dd";
  std::string LongDateFormat = "yyyy-MM-dd";
  std::string ShortTimeFormat = "HH:mm";
  std::string LongTimeFormat = "HH:mm:ss";
};

/// The settings of the process, shared by the host and the module.
TFormatSettings& FormatSettings();

}  // namespace vantrel
