/*
 * Builds the settings on the first call; later calls return the same object.
 */
#include "platform/core/format_settings.h"

namespace vantrel {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace vantrel
