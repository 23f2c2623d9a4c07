/*
 * Builds the record trees of new shapes and finds the atom that anchors a shape. Picture and
 * comment shapes go through CreateAnchoredShape, while the patriarch is built apart, as a group
 * without an anchor. Shape ids are left 0 and anchors blank: TShapeTree gives the ids when it
 * takes a shape in, and writes the anchor when it saves.
 */
#include "workbook/drawing/shape.h"

#include "workbook/drawing/shape_properties.h"

namespace vantrel {
namespace {

// The Sp record ([MS-ODRAW] 2.2.40), whose instance is the kind of shape
constexpr uint16_t kSpVersion = 2;
constexpr uint16_t kNotPrimitive = 0;
constexpr uint16_t kPictureFrame = 75;
constexpr uint16_t kTextBox = 202;
constexpr uint32_t kIsGroup = 0x001;
constexpr uint32_t kIsPatriarch = 0x004;
constexpr uint32_t kHasAnchor = 0x200;
constexpr uint32_t kHasKind = 0x800;

constexpr uint16_t kSpgrVersion = 1;
constexpr size_t kSpgrSize = 16;

// The kind goes into the header's instance. The body is the id and then the flags, 8 bytes in all.
TEscherRecord CreateSp(uint16_t kind, uint32_t flags) {
  return {{escher::kSp, kSpVersion, kind}, ByteWriter().U32(0).U32(flags).Release()};
}

TEscherRecord CreateAnchoredShape(uint16_t kind, TEscherRecord properties, TMsObj object) {
  TEscherRecord shape = TEscherRecord::Container(escher::kSpContainer);
  shape.children.push_back(CreateSp(kind, kHasAnchor | kHasKind));
  shape.children.push_back(std::move(properties));
  // These zeros only reserve room; on saving, TShape::anchor is written over them.
  shape.children.push_back({{escher::kClientAnchor}, TBytes(TEscherClientAnchorRecord::kSize)});
  shape.children.push_back({.header = {escher::kClientData}, .clientData = std::move(object)});
  return shape;
}

}  // namespace

const TEscherRecord* AnchorRecord(const TEscherRecord& shape) {
  // A group is described by the first shape in it.
  const TEscherRecord* own =
      shape.Is(escher::kSpgrContainer) ? FindChild(shape, escher::kSpContainer) : &shape;
  // A group that has no shape container as a child gives null, and so does a shape without an
  // anchor atom.
  return own ? FindChild(*own, escher::kClientAnchor) : nullptr;
}

TEscherRecord CreatePatriarchShape() {
  TEscherRecord shape = TEscherRecord::Container(escher::kSpContainer);
  shape.children.push_back({{escher::kSpgr, kSpgrVersion}, TBytes(kSpgrSize)});
  shape.children.push_back(CreateSp(kNotPrimitive, kIsGroup | kIsPatriarch));
  return shape;
}

TEscherRecord CreatePictureShape(TEscherRecord properties) {
  return CreateAnchoredShape(kPictureFrame, std::move(properties), TMsObj::CreatePictureObj());
}

TEscherRecord CreateCommentShape(std::u16string_view text) {
  TEscherRecord shape = CreateAnchoredShape(kTextBox, CreateCommentProperties(), TMsObj::CreateCommentObj());
  shape.children.push_back({.header = {escher::kClientTextBox}, .clientData = TTXO::CreateNew(text)});
  return shape;
}

}  // namespace vantrel
