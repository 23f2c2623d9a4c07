/*
 * Throws the error for a view access that fails its check.
 */
#include "platform/core/bytes.h"

namespace vantrel {

void ThrowTruncatedData() { throw ETruncatedData(); }

}  // namespace vantrel
