/*
 * Measures how many lines a text takes, how wide the widest is and how high a line must be, either
 * wrapped to an extent or stacked one character to a line. Wrap and Stack each build a TLines,
 * which maps the formatting runs to fonts, starts lines and adds widths to the current one. A line
 * must be started before anything is put on it. The fonts of runs are kept in the layout and
 * shared by its calls.
 */
#include "workbook/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"

namespace vantrel {
namespace {

// The scripts of East Asia, which are written without blanks, and their full-width signs.
bool IsIdeographic(char16_t c) {
  // Surrogates count as ideographic, so characters beyond 16 bits can break on either side. Hangul
  // syllables, from 0xAC00, lie outside the ranges and break at blanks.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool CanBreakBetween(char16_t before, char16_t after) {
  constexpr std::u16string_view kNeverFirst = u" ，。、；：！？）》」』】”’";
  constexpr std::u16string_view kNeverLast = u"（《「『【“‘";
  if (before != u' ' && !IsIdeographic(before) && !IsIdeographic(after)) return false;
  // The low surrogate test keeps a pair whole. As a blank may not come first, a row of blanks
  // stays with the word before it.
  return !IsLowSurrogate(after) && kNeverFirst.find(after) == kNeverFirst.npos &&
         kNeverLast.find(before) == kNeverLast.npos;
}

}  // namespace

// Fills lines with pieces of one text, which are given by their first position and the one after the last.
class TTextLayout::TLines {
 public:
  TLines(TTextLayout& layout, const TRichString& text, const TTextFont& font, double extent)
      : FMeasurer(layout.FMeasurer), FText(text.Value), FExtent(extent), FSpans{{0, &font}} {
    for (const TRTFRun& run : text.Runs) {
      // FirstChar counts from 1. A run that starts before the last span is moved up to it, and one
      // with the same start replaces it, so the starts keep rising and the first stays 0.
      const size_t start = std::max<size_t>(std::max(run.FirstChar - 1, 0), FSpans.back().start);
      if (start >= FText.size()) break;
      if (start == FSpans.back().start) FSpans.pop_back();
      FSpans.push_back({start, &layout.RunFont(run.FontIndex)});
    }
    for (const TSpan& span : FSpans)
      FBlock.lineHeight = std::max(FBlock.lineHeight, FMeasurer.LineHeight(*span.font));
  }

  const TTextBlock& Block() const { return FBlock; }

  void AddParagraph(size_t from, size_t to) {
    StartLine();
    // An empty paragraph ends here too, and still counts as a line.
    if (const double width = Width(from, to); width <= FExtent) return Put(width);
    while (from < to) {
      size_t end = from + 1;
      while (end < to && !CanBreakBetween(FText[end - 1], FText[end])) ++end;
      AddWord(from, end);
      from = end;
    }
  }

  void AddStacked() {
    for (size_t at = 0; at < FText.size(); at = NextCharacter(at)) {
      if (FText[at] == u'\r' || FText[at] == u'\n') continue;
      StartLine();
      Put(Width(at, NextCharacter(at)));
    }
  }

 private:
  struct TSpan {
    size_t start;
    const TTextFont* font;
  };

  size_t NextCharacter(size_t at) const {
    return std::min(at + (IsHighSurrogate(FText[at]) ? 2 : 1), FText.size());
  }

  double Width(size_t from, size_t to) const {
    double width = 0;
    // The span before the first one that starts after the position holds its font. With spans at 0
    // and 3, the range 1 to 5 is measured as 1 to 3 in the first font and 3 to 5 in the second.
    for (auto next = std::ranges::upper_bound(FSpans, from, {}, &TSpan::start); from < to;) {
      const size_t end = next == FSpans.end() ? to : std::min(to, next->start);
      width += FMeasurer.TextWidth(*std::prev(next)->font, FText.substr(from, end - from));
      from = end;
      if (from < to) ++next;
    }
    return width;
  }

  // The blanks after a word may hang over the end of the line.
  void AddWord(size_t from, size_t to) {
    size_t blanks = to;
    while (blanks > from && FText[blanks - 1] == u' ') --blanks;
    const double width = Width(from, blanks);
    MakeRoom(width);
    if (width <= FExtent) {
      Put(width);
    } else {
      AddCharacters(from, blanks);
    }
    // This bypasses Put, so hanging blanks do not widen the block, but they do push the next word.
    // With an extent of 10 and characters 1 wide, "aaaa bbbbb cc" fills 10, hangs to 11 and moves
    // "cc" to a second line.
    FUsed += Width(blanks, to);
  }

  void AddCharacters(size_t from, size_t to) {
    for (; from < to; from = NextCharacter(from)) {
      const double width = Width(from, NextCharacter(from));
      MakeRoom(width);
      Put(width);
    }
  }

  void StartLine() {
    ++FBlock.lines;
    FUsed = 0;
  }

  void MakeRoom(double width) {
    // An empty line is never left behind, so a single character wider than the extent stands on
    // its line and the block grows past the extent.
    if (FUsed > 0 && FUsed + width > FExtent) StartLine();
  }

  void Put(double width) {
    FUsed += width;
    FBlock.width = std::max(FBlock.width, FUsed);
  }

  const ITextMeasurer& FMeasurer;
  std::u16string_view FText;
  double FExtent;
  std::vector<TSpan> FSpans;  // in order, the first at 0
  TTextBlock FBlock;
  double FUsed = 0;  // of the last line
};

TTextFont MeasuringFont(const TCellFont& font) {
  constexpr double kTwipsPerPoint = 20;
  return {.name = font.Name,
          .points = static_cast<int>(std::lrint(font.Size20 / kTwipsPerPoint)),
          .bold = (font.Style & kFontBold) != 0,
          .italic = (font.Style & kFontItalic) != 0};
}

TTextBlock TTextLayout::Wrap(const TRichString& text, const TTextFont& font, double extent) {
  TLines lines(*this, text, font, extent);
  size_t start = 0;
  for (const std::u16string_view paragraph : Split(text.Value, u"\n")) {
    // Positions refer to the whole text, as the spans do. In "ab\r\ncd" the first paragraph is 0
    // to 2, yet the next starts at 4, past both line end characters.
    lines.AddParagraph(start, start + paragraph.size() - (paragraph.ends_with(u'\r') ? 1 : 0));
    start += paragraph.size() + 1;
  }
  return lines.Block();
}

TTextBlock TTextLayout::Stack(const TRichString& text, const TTextFont& font) {
  // The extent of 0 has no effect, since stacking does not call MakeRoom.
  TLines lines(*this, text, font, 0);
  lines.AddStacked();
  return lines.Block();
}

const TTextFont& TTextLayout::RunFont(int index) {
  // Spans point at these entries while further runs are added, so a new entry must not move the
  // older ones.
  const auto [entry, isNew] = FRunFonts.try_emplace(index);
  if (isNew) entry->second = MeasuringFont(FWorkbook.GetFont(index));
  return entry->second;
}

}  // namespace vantrel
