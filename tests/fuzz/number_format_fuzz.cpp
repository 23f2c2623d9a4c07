// A number format renders a number, a date, a text, a boolean and an error. The input is eight bytes of the
// number, then the format in UTF-8.
#include <cstring>
#include <string_view>

#include "platform/core/text.h"
#include "workbook/text_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  if (size < sizeof(double)) return 0;
  double number;
  std::memcpy(&number, data, sizeof number);
  const std::u16string format =
      ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + sizeof number, size - sizeof number));
  // A dataset's date lies between the years 1 and 9999; a cell's number may be anything.
  constexpr double kFirstDay = -693593, kLastDay = 2958466;
  const TVariant date = number >= kFirstDay && number < kLastDay ? TVariant(TDateTime{number}) : TVariant();
  for (const bool use1904 : {false, true}) {
    for (const TVariant& value :
         {TVariant(number), date, TVariant(int64_t{-7}), TVariant("text"), TVariant(true)})
      RenderNumberFormat(value, format, use1904);
  }
  return 0;
}
