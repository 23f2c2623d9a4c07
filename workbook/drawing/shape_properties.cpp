/*
 * Writes and reads tables of properties: entries of 6 bytes with an id and a value, their number
 * in the header's instance, then the data of the complex entries in the same order. New tables are
 * put together by CreateTable. PictureReferences and ShapeName walk a table entry by entry, within
 * the bounds that TableSize has checked against the record's bytes.
 */
#include "workbook/drawing/shape_properties.h"

#include "workbook/strings/excel_string.h"

namespace vantrel {
namespace {

constexpr uint16_t kTableVersion = 3;
constexpr size_t kPropertySize = 6;
constexpr size_t kValueAt = 2;

// The bits of a property's id. A complex property's value is the size of its data, which follows the table.
constexpr uint16_t kNumberMask = 0x3FFF;
constexpr uint16_t kIsPicture = 0x4000;
constexpr uint16_t kIsComplex = 0x8000;

constexpr uint16_t kTextId = 0x0080;
constexpr uint16_t kTextFlags = 0x00BF;
constexpr uint16_t kPicture = 0x0104;
constexpr uint16_t kPictureFileName = 0x0105;
constexpr uint16_t kConnectionPoints = 0x0158;
constexpr uint16_t kFillColor = 0x0181;
constexpr uint16_t kFillBackColor = 0x0183;
constexpr uint16_t kFillFlags = 0x01BF;
constexpr uint16_t kLineColor = 0x01C0;
constexpr uint16_t kShadowColor = 0x0201;
constexpr uint16_t kShadowFlags = 0x023F;
constexpr uint16_t kShapeName = 0x0380;
constexpr uint16_t kGroupFlags = 0x03BF;

struct TProperty {
  uint16_t id;
  uint32_t value;
};

// The pieces of complexData must stand in the order of their properties, because a reader finds a
// piece only by adding up the sizes before it.
TEscherRecord CreateTable(const std::vector<TProperty>& properties, ByteView complexData = {}) {
  ByteWriter body;
  for (const auto& [id, value] : properties) body.U16(id).U32(value);
  return {{escher::kOPT, kTableVersion, static_cast<uint16_t>(properties.size())},
          body.Append(complexData).Release()};
}

// Fails when the header claims more entries than the body can hold, so the walks below can read
// each entry whole.
size_t TableSize(const TEscherRecord& properties) {
  const size_t size = properties.header.instance * kPropertySize;
  if (size > properties.data.size()) Fail(msg::kEscherLoad);
  return size;
}

TProperty PropertyAt(const TEscherRecord& properties, size_t at) {
  return {properties.Bytes().U16(at), properties.Bytes().U32(at + kValueAt)};
}

}  // namespace

TEscherRecord CreateDefaultProperties() {
  return CreateTable({{kTextFlags, 0x00080008}, {kFillColor, 0x08000009}, {kLineColor, 0x08000040}});
}

TEscherRecord CreateCommentProperties() {
  return CreateTable({{kTextId, 0},
                      {kTextFlags, 0x00080008},
                      {kConnectionPoints, 0},
                      {kFillColor, 0x08000050},
                      {kFillBackColor, 0x08000050},
                      {kFillFlags, 0x00110010},
                      {kShadowColor, 0},
                      {kShadowFlags, 0x00030003},
                      {kGroupFlags, 0x000A0002}});
}

TEscherRecord CreatePictureProperties(TPictureNumber picture, std::u16string_view fileName,
                                      std::u16string_view shapeName) {
  ByteWriter texts;
  // Appends the text with its terminator and returns the entry for it, so the calls must come in
  // table order. The braced list below keeps to that, as its items are evaluated from left to
  // right. A name of 5 characters gives the size (5 + 1) * 2 = 12, and an empty one gives 2.
  const auto textProperty = [&](uint16_t id, std::u16string_view text) {
    texts.Append(AsBytes(text)).U16(0);
    return TProperty{static_cast<uint16_t>(id | kIsComplex),
                     static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t))};
  };
  std::vector<TProperty> properties = {{kPicture | kIsPicture, picture},
                                       textProperty(kPictureFileName | kIsPicture, fileName),
                                       {kFillFlags, 0x00010000}};
  if (!shapeName.empty()) properties.push_back(textProperty(kShapeName, shapeName));
  properties.push_back({kGroupFlags, 0x00080000});
  return CreateTable(properties, texts.Bytes());
}

std::vector<size_t> PictureReferences(const TEscherRecord& record) {
  std::vector<size_t> offsets;
  if (!record.Is(escher::kOPT)) return offsets;
  for (size_t at = 0, end = TableSize(record); at < end; at += kPropertySize) {
    const auto [id, value] = PropertyAt(record, at);
    // An entry that is also complex, such as the picture's file name, holds a size and not a
    // picture number, and 0 names no picture. For the second entry of a table the offset is 6 + 2
    // = 8.
    if ((id & (kIsPicture | kIsComplex)) == kIsPicture && value != 0) offsets.push_back(at + kValueAt);
  }
  return offsets;
}

std::u16string ShapeName(const TEscherRecord& properties) {
  const size_t tableSize = TableSize(properties);
  size_t complexAt = tableSize;
  for (size_t at = 0; at < tableSize; at += kPropertySize) {
    const auto [id, size] = PropertyAt(properties, at);
    if (!(id & kIsComplex)) continue;
    // In a table of five properties with 12 bytes of file name, the shape's name starts at 30 + 12
    // = 42, and a size of 10 gives 10 / 2 - 1 = 4 characters. The test of the size keeps that
    // subtraction from wrapping.
    if ((id & kNumberMask) == kShapeName && size >= sizeof(char16_t)) {
      const size_t length = size / sizeof(char16_t) - 1;  // less the terminator
      return WideFromBytes(properties.Bytes().Sub(complexAt, length * sizeof(char16_t)));
    }
    complexAt += size;
  }
  return {};
}

}  // namespace vantrel
