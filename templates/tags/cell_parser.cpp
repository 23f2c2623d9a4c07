#include "templates/tags/cell_parser.h"

#include <algorithm>
#include <array>

#include "templates/marks.h"
#include "templates/tags/expression_parser.h"

namespace vantrel {
namespace {

struct TImageTypeName {
  std::string_view text;
  TXlsImgTypes type;
};
constexpr std::string_view kDefaultImageType = "JPEG";
constexpr std::array kImageTypes = {TImageTypeName{"EMF", imgEmf}, TImageTypeName{"WMF", imgWmf},
                                    TImageTypeName{"JPEG", imgJpeg}, TImageTypeName{"PNG", imgPng}};

bool StartsWith(std::u16string_view text, std::string_view mark) {
  return std::ranges::equal(text.substr(0, mark.size()), mark);
}

bool Contains(std::u16string_view text, std::string_view mark) {
  return !std::ranges::search(text, mark).empty();
}

// The end of the text when there is none.
size_t NextTagStart(std::u16string_view text, size_t from) {
  for (size_t at = text.find(mark::kOpen, from); at != text.npos; at = text.find(mark::kOpen, at + 1)) {
    const std::u16string_view inside = text.substr(at + 1);
    if (StartsWith(inside, mark::kField) || StartsWith(inside, mark::kProperty)) return at;
  }
  return text.size();
}

TRTFRunList RunsBetween(const TRTFRunList& runs, size_t start, size_t end) {
  TRTFRunList inside;
  for (const TRTFRun& run : runs) {
    if (run.FirstChar >= start && run.FirstChar < end)
      inside.push_back({static_cast<uint16_t>(run.FirstChar - start), run.FontIndex});
  }
  return inside;
}

}  // namespace

TBandValue ParseTemplateCell(std::u16string_view text, const TRTFRunList& runs, const TCellPlace& place,
                             TTagResolver& resolver) {
  TBandValue pieces;
  if (!MentionsTag(text)) return pieces;
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = NextTagStart(text, start);
    std::u16string_view piece = text.substr(start, end - start);
    if (piece.empty()) {
      const size_t close = text.find(mark::kClose, start);
      if (close == text.npos) throw ESyntaxError(place.Describe(text, msg::kInvalidField));
      piece = text.substr(start + 1, close - start - 1);
      end = close + 1;
    }
    auto content = ParseExpressionCell(ToUtf8(piece), resolver);
    if (!content) throw ESyntaxError(place.Describe(text, msg::kMalformedExpression));
    pieces.push_back({std::move(*content), std::u16string(piece), RunsBetween(runs, start, end)});
  }
  const bool isPlainText = pieces.size() == 1 && pieces[0].If<TLiteral>();
  return isPlainText ? TBandValue() : pieces;
}

bool MentionsTag(std::u16string_view text) {
  return Contains(text, mark::kField) || Contains(text, mark::kProperty) || MentionsGroup(text);
}

bool MentionsGroup(std::u16string_view text) { return Contains(text, mark::kGroup); }

std::string ImageTypeText(std::u16string_view name) {
  const std::string text = UpperCase(ToUtf8(name));
  for (const std::string_view mark : {mark::kField, mark::kProperty}) {
    if (const size_t at = text.rfind(mark); at != text.npos) return text.substr(at + mark.size());
  }
  return std::string(kDefaultImageType);
}

TXlsImgTypes ImageTypeFromName(std::u16string_view name) {
  const auto found = std::ranges::find(kImageTypes, ImageTypeText(name), &TImageTypeName::text);
  return found == kImageTypes.end() ? imgUnknown : found->type;
}

}  // namespace vantrel
