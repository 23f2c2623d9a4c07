// The body of an HLINK record: a class id and a hyperlink object ([MS-OSHARED] 2.3.7.1). It holds all of a
// THyperLink but the hint.
#pragma once

#include "workbook/types.h"

namespace vantrel {

/// Of a malformed object, the parts before the fault. A target of an unknown kind reads as none.
THyperLink DecodeLinkObject(ByteView object);
TBytes EncodeLinkObject(const THyperLink& link);

}  // namespace vantrel
