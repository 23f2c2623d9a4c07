/*
 * Converts the body of a link record to a THyperLink and back. A flags word says which parts
 * follow, always in the order description, frame, target, text mark, so reader and writer must
 * keep to the same sequence. Decoding fills the link part by part and returns what it has when the
 * data ends early or the target is of a kind it does not know.
 */
#include "workbook/ranges/link_object.h"

#include <algorithm>

#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

using TClassId = std::array<uint8_t, 16>;
constexpr TClassId kHyperlinkClass = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                      0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr TClassId kUrlMoniker = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11,
                                  0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
constexpr TClassId kFileMoniker = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
constexpr uint32_t kStreamVersion = 2;

constexpr uint32_t kHasMoniker = 0x001;
constexpr uint32_t kAbsolute = 0x002;
constexpr uint32_t kHasTextMark = 0x008;
// Two bits, 0x010 and 0x004; the reader wants both, so it compares with the whole mask.
constexpr uint32_t kHasDescription = 0x014;
constexpr uint32_t kHasGuidOrTime = 0x060;
constexpr uint32_t kHasFrame = 0x080;
constexpr uint32_t kMonikerIsText = 0x100;

constexpr std::u16string_view kUpOneLevel = u"..\\";
constexpr uint16_t kNoServer = 0xFFFF;
constexpr uint16_t kFileMonikerVersion = 0xDEAD;
constexpr size_t kFileMonikerPadding = 20;
constexpr uint16_t kUnicodePathKey = 3;

// Without a zero, find gives npos and substr keeps the whole text.
std::u16string UpToZero(const std::u16string& text) { return text.substr(0, text.find(u'\0')); }

// The count is in characters, two bytes each; it is widened to size_t before it is doubled.
std::u16string ReadCounted(ByteReader& in) { return UpToZero(WideFromBytes(in.Take(size_t{in.U32()} * 2))); }

// The count includes the terminator: "abc" is written as 4, then 8 bytes.
void WriteCounted(ByteWriter& out, std::u16string_view text) {
  out.U32(text.size() + 1).Append(AsBytes(text)).U16(0);
}

// Each level becomes a leading "..\", so 2 levels and "a.xls" give "..\..\a.xls". The narrow path
// is used only when no wide one follows.
std::u16string ReadFileMoniker(ByteReader& in) {
  std::u16string path;
  for (int levels = in.U16(); levels > 0; --levels) path += kUpOneLevel;
  const ByteView narrow = in.Take(in.U32());
  in.Take(sizeof kNoServer + sizeof kFileMonikerVersion + kFileMonikerPadding);
  if (in.U32() == 0) return path + UpToZero(CompressedToWide(narrow));
  const uint32_t size = in.U32();
  in.Take(sizeof kUnicodePathKey);
  // The wide path is written without a terminator, so its size in bytes alone ends it.
  return path + WideFromBytes(in.Take(size));
}

void WriteFileMoniker(ByteWriter& out, std::u16string_view path) {
  uint16_t levels = 0;
  // Only leading steps up are counted; both forms of the path below hold what is left.
  for (; path.starts_with(kUpOneLevel); ++levels) path.remove_prefix(kUpOneLevel.size());
  WideToCompressedBytes(path, out.Append(kFileMoniker).U16(levels).U32(path.size() + 1));
  out.U8(0).U16(kNoServer).U16(kFileMonikerVersion).Extend(kFileMonikerPadding);
  if (!IsWide(path)) {
    out.U32(0);
    return;
  }
  const ByteView wide = AsBytes(path);
  // The outer size covers the inner size, the key and the text: two wide characters give 4 + 2 + 4
  // = 10, then 4.
  out.U32(sizeof(uint32_t) + sizeof kUnicodePathKey + wide.size())
      .U32(wide.size())
      .U16(kUnicodePathKey)
      .Append(wide);
}

// Returns false for a kind of target that it cannot get past.
bool ReadTarget(ByteReader& in, uint32_t flags, THyperLink& link) {
  if (flags & kHasGuidOrTime) return false;
  if (flags & kMonikerIsText) {
    // The type is set after the text is read, so a text cut short leaves the link as
    // CurrentWorkbook.
    link.Text = ReadCounted(in);
    link.LinkType = THyperLinkType::Unc;
  } else if (const ByteView moniker = in.Take(sizeof(TClassId)); std::ranges::equal(moniker, kUrlMoniker)) {
    link.Text = UpToZero(WideFromBytes(in.Take(in.U32())));
    link.LinkType = THyperLinkType::Url;
  } else if (std::ranges::equal(moniker, kFileMoniker)) {
    link.Text = ReadFileMoniker(in);
    link.LinkType = THyperLinkType::LocalFile;
  }
  // The type is still CurrentWorkbook when neither moniker matched; where such a target ends is
  // unknown, so the caller reads no further.
  return link.LinkType != THyperLinkType::CurrentWorkbook;
}

// Returns the flags that announce the target.
uint32_t WriteTarget(ByteWriter& out, const THyperLink& link) {
  switch (link.LinkType) {
    case THyperLinkType::Url:
      // Unlike the counted texts, this length is in bytes: "abc" gives 8 with its terminator.
      out.Append(kUrlMoniker).U32(2 * link.Text.size() + 2).Append(AsBytes(link.Text)).U16(0);
      return kHasMoniker | kAbsolute;
    case THyperLinkType::LocalFile:
      WriteFileMoniker(out, link.Text);
      return kHasMoniker;
    case THyperLinkType::Unc:
      WriteCounted(out, link.Text);
      return kHasMoniker | kAbsolute | kMonikerIsText;
    default:
      // A link within the workbook has no target; its text mark carries the place.
      return 0;
  }
}

}  // namespace

THyperLink DecodeLinkObject(ByteView object) {
  THyperLink link{THyperLinkType::CurrentWorkbook};
  try {
    ByteReader in(object.From(sizeof kHyperlinkClass + sizeof kStreamVersion));
    const uint32_t flags = in.U32();
    if ((flags & kHasDescription) == kHasDescription) link.Description = ReadCounted(in);
    if (flags & kHasFrame) link.TargetFrame = ReadCounted(in);
    if (flags & kHasMoniker && !ReadTarget(in, flags, link)) return link;
    if (flags & kHasTextMark) link.TextMark = ReadCounted(in);
  } catch (const ETruncatedData&) {
    // What was read so far is all there is.
  }
  return link;
}

TBytes EncodeLinkObject(const THyperLink& link) {
  // The parts are gathered apart because the flags, known only once all are written, come before
  // them.
  ByteWriter parts;
  uint32_t flags = 0;
  // Sets the flag and writes the text together, so that the flags announce just what is there.
  const auto writeOptional = [&](std::u16string_view text, uint32_t flag) {
    if (text.empty()) return;
    flags |= flag;
    WriteCounted(parts, text);
  };
  writeOptional(link.Description, kHasDescription);
  writeOptional(link.TargetFrame, kHasFrame);
  flags |= WriteTarget(parts, link);
  writeOptional(link.TextMark, kHasTextMark);
  return ByteWriter().Append(kHyperlinkClass).U32(kStreamVersion).U32(flags).Append(parts.Bytes()).Release();
}

}  // namespace vantrel
