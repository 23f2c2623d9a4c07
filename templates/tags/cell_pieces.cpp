#include "templates/tags/cell_pieces.h"

#include <algorithm>
#include <array>

#include "templates/marks.h"
#include "templates/tags/expression_parser.h"
#include "templates/tags/tag_parser.h"

namespace vantrel {
namespace {

struct TImageTypeName {
  std::string_view text;
  TXlsImgTypes type;
};
constexpr std::string_view kDefaultImageType = "JPEG";
constexpr std::array kImageTypes = {TImageTypeName{"EMF", imgEmf}, TImageTypeName{"WMF", imgWmf},
                                    TImageTypeName{"JPEG", imgJpeg}, TImageTypeName{"PNG", imgPng}};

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
                             TTagParser& tags) {
  TBandValue pieces;
  if (!MentionsTag(text)) return pieces;
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    end = NextEmbeddedTag(text, start);
    std::u16string_view piece = text.substr(start, end - start);
    if (piece.empty()) {
      const size_t close = text.find(mark::kClose, start);
      if (close == text.npos) throw ESyntaxError(place.Describe(text, msg::kInvalidField));
      piece = text.substr(start + 1, close - start - 1);
      end = close + 1;
    }
    auto content = ParseExpressionCell(ToUtf8(piece), tags);
    if (!content) throw ESyntaxError(place.Describe(text, msg::kMalformedExpression));
    pieces.push_back({std::move(*content), std::u16string(piece), RunsBetween(runs, start, end)});
  }
  const bool isPlainText = pieces.size() == 1 && pieces[0].If<TLiteral>();
  return isPlainText ? TBandValue() : pieces;
}

std::string ImageTypeText(std::u16string_view name) {
  return TypeAfterLastMark(name).value_or(std::string(kDefaultImageType));
}

TXlsImgTypes ImageTypeFromName(std::u16string_view name) {
  const auto found = std::ranges::find(kImageTypes, ImageTypeText(name), &TImageTypeName::text);
  return found == kImageTypes.end() ? imgUnknown : found->type;
}

}  // namespace vantrel
