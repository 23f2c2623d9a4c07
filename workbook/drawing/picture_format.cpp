/*
 * Converts between picture files and the entries (BSE records) of the picture store. PictureToBSE
 * lays out a fixed 36-byte header and, behind it, the picture as a record of its own with digest
 * and tag byte; PictureFile undoes this. Bitmaps lose their 14-byte file header on the way in and
 * get a newly computed one on the way out. The digest in the header, together with the entry's
 * size, makes the key that tells pictures apart.
 */
#include "workbook/drawing/picture_format.h"

namespace vantrel {
namespace {

// The entry
constexpr uint16_t kEntryVersion = 2;
constexpr size_t kWindowsTypeAt = 0;
constexpr size_t kMacTypeAt = 1;
constexpr size_t kDigestAt = 2;
constexpr size_t kTagAt = 18;
constexpr size_t kBlipSizeAt = 20;
constexpr size_t kReferenceCountAt = 24;
constexpr size_t kNameSizeAt = 33;
constexpr size_t kEntryHeaderSize = 36;
constexpr uint8_t kMacPict = 4;
constexpr uint8_t kTag = 0xFF;

/// In the instance of the record that holds the picture: a second digest follows the first.
constexpr uint16_t kTwoDigests = 1;

struct TPictureKind {
  TXlsImgTypes type;
  uint8_t windowsType;
  std::optional<TEscherHeader> blip;  // none for the kinds that cannot be stored
};

// The kinds without a blip are recognised in an entry by PictureType, but PictureToBSE refuses
// them.
constexpr TPictureKind kKinds[] = {
    {imgEmf, 2, std::nullopt},
    {imgWmf, 3, std::nullopt},
    {imgJpeg, 5, TEscherHeader{0xF01D, 0, 0x46A}},
    {imgPng, 6, TEscherHeader{0xF01E, 0, 0x6E0}},
    {imgBmp, 7, TEscherHeader{0xF01F, 0, 0x7A8}},
};

// Bitmaps are stored without their file header.
constexpr std::string_view kBitmapSignature = "BM";
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kCoreBitCountAt = 10;
constexpr size_t kCoreColorSize = 3;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kBitCountAt = 14;
constexpr size_t kCompressionAt = 16;
constexpr size_t kColorsUsedAt = 32;
constexpr size_t kColorSize = 4;
constexpr uint32_t kBitFields = 3;
constexpr size_t kBitFieldsSize = 12;

// clang-format off
constexpr uint8_t kBlankBitmap[] = {
    40, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  1, 0,  1, 0,  // one pixel of one bit
    0, 0, 0, 0,  0, 0, 0, 0,                              // not compressed
    0x12, 0x0B, 0, 0,  0x12, 0x0B, 0, 0,                  // 2834 pixels a metre
    0, 0, 0, 0,  0, 0, 0, 0,
    0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0,                     // black and white
    0, 0, 0, 0, 0, 0};
// clang-format on

size_t PaletteColors(unsigned bitCount) { return bitCount >= 1 && bitCount <= 8 ? 1u << bitCount : 0; }

/// The size of a bitmap's header and colour table.
size_t PixelOffset(ByteView bitmap) {
  // The first field is the header's own size, which tells the 12-byte layout from the later ones.
  const size_t header = bitmap.U32(0);
  if (header == kCoreHeaderSize) return header + PaletteColors(bitmap.U16(kCoreBitCountAt)) * kCoreColorSize;
  const size_t used = bitmap.U32(kColorsUsedAt);
  // A count of 0 means the full palette of the depth: at 8 bits 256 colours, so after a 40-byte
  // header the pixels start at 40 + 256 * 4 = 1064.
  const size_t colors = used > 0 ? used : PaletteColors(bitmap.U16(kBitCountAt));
  // Only the 40-byte header is followed by separate masks; longer ones hold them within.
  const bool masksFollow = header == kInfoHeaderSize && bitmap.U32(kCompressionAt) == kBitFields;
  return header + (masksFollow ? kBitFieldsSize : 0) + colors * kColorSize;
}

TBytes BitmapFile(ByteView bitmap) {
  ByteWriter file;
  file.Append(AsBytes(kBitmapSignature)).U32(kBitmapFileHeaderSize + bitmap.size()).U32(0);
  return file.U32(kBitmapFileHeaderSize + PixelOffset(bitmap)).Append(bitmap).Release();
}

ByteView WithoutFileHeader(ByteView bitmap) {
  const bool hasOne = bitmap.size() > kBitmapFileHeaderSize && bitmap.Chars().starts_with(kBitmapSignature);
  return hasOne ? bitmap.From(kBitmapFileHeaderSize) : bitmap;
}

}  // namespace

TEscherRecord PictureToBSE(ByteView data, TXlsImgTypes type) {
  // Whatever the type asked for, no data gives the blank bitmap.
  if (data.empty()) return PictureToBSE(kBlankBitmap, imgBmp);
  const auto kind = std::ranges::find(kKinds, type, &TPictureKind::type);
  if (kind == std::end(kKinds) || !kind->blip) Fail(msg::kCantInsertPicture);
  // Done before the digest is taken, so a bitmap gets the same key with or without its file
  // header.
  if (type == imgBmp) data = WithoutFileHeader(data);
  const TMd5Digest digest = TMd5Stream().Write(data).Finish();
  // For 100 bytes of PNG this is 16 + 1 + 100 = 117; the entry then records 125, which counts the
  // blip's own header, and the whole body takes 161.
  const size_t blipLength = digest.size() + sizeof kTag + data.size();

  ByteWriter body;
  body.Reserve(kEntryHeaderSize + TEscherHeader::kSize + blipLength);
  const MutableByteView header = body.Extend(kEntryHeaderSize);
  header.SetU8(kWindowsTypeAt, kind->windowsType);
  header.SetU8(kMacTypeAt, kMacPict);
  header.SetBytes(kDigestAt, digest);
  header.SetU16(kTagAt, kTag);
  header.SetU32(kBlipSizeAt, TEscherHeader::kSize + blipLength);
  kind->blip->Write(body, blipLength);
  return {{escher::kBSE, kEntryVersion, kind->windowsType},
          body.Append(digest).U8(kTag).Append(data).Release()};
}

TEscherRecord EmptyBSE() { return {{escher::kBSE, kEntryVersion}, TBytes(kEntryHeaderSize)}; }

TPictureKey PictureKey(const TEscherRecord& entry) {
  TPictureKey key{entry.data.size()};
  std::ranges::copy(entry.Bytes().Sub(kDigestAt, key.digest.size()), key.digest.begin());
  return key;
}

TXlsImgTypes PictureType(const TEscherRecord& entry) {
  const auto kind = std::ranges::find(kKinds, entry.Bytes().U8(kWindowsTypeAt), &TPictureKind::windowsType);
  return kind == std::end(kKinds) ? imgUnknown : kind->type;
}

TBytes PictureFile(const TEscherRecord& entry) {
  // The entry's name, if it has one, lies between its header and the picture. An entry that ends
  // there, as EmptyBSE's does, gives an empty file.
  ByteReader blip(entry.Bytes().From(kEntryHeaderSize + entry.Bytes().U8(kNameSizeAt)));
  if (blip.AtEnd()) return {};
  const TEscherHeader header = TEscherHeader::Read(blip.Take(TEscherHeader::kSize));
  // Skips 16 bytes, or 32 when the instance's lowest bit announces a second digest.
  blip.Take(sizeof(TMd5Digest) * (header.instance & kTwoDigests ? 2 : 1));
  const TXlsImgTypes type = PictureType(entry);
  if (type == imgJpeg || type == imgPng || type == imgBmp) blip.Take(sizeof kTag);
  return type == imgBmp ? BitmapFile(blip.Rest()) : blip.Rest().Copy();
}

uint32_t ReferenceCount(const TEscherRecord& entry) { return entry.Bytes().U32(kReferenceCountAt); }

void SetReferenceCount(MutableByteView entry, uint32_t count) { entry.SetU32(kReferenceCountAt, count); }

}  // namespace vantrel
