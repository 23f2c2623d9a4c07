// A picture file's bytes inside an entry of the picture store ([MS-ODRAW] 2.2.32), and out again.
#pragma once

#include <compare>

#include "workbook/drawing/escher_record.h"
#include "workbook/drawing/md5_stream.h"
#include "workbook/types.h"

namespace vantrel {

/// Pictures are the same when these are; the store is saved in this order.
struct TPictureKey {
  size_t length = 0;
  TMd5Digest digest{};

  auto operator<=>(const TPictureKey&) const = default;
};

/// Empty data stands for a blank bitmap. Only JPEG, PNG and bitmaps are taken.
TEscherRecord PictureToBSE(ByteView data, TXlsImgTypes type);
/// An entry that holds no picture and only keeps a place.
TEscherRecord EmptyBSE();

TPictureKey PictureKey(const TEscherRecord& entry);
TXlsImgTypes PictureType(const TEscherRecord& entry);
/// The picture as a file, or a metafile as it is stored; empty when the picture is kept elsewhere.
TBytes PictureFile(const TEscherRecord& entry);

uint32_t ReferenceCount(const TEscherRecord& entry);
void SetReferenceCount(MutableByteView entry, uint32_t count);

}  // namespace vantrel
