// The plain values that travel through TExcelFile. Rows and columns are 1-based here, and a colour is a
// 1-based position in the workbook's palette.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/core/exception.h"
#include "platform/core/variant.h"

namespace vantrel {

inline constexpr int kSheetRows = 65536;
inline constexpr int kSheetCols = 256;
inline constexpr int kPaletteSize = 56;

/// In place of a format index: a cell keeps the format it has; a new one takes its row's or its column's.
inline constexpr int kNoXF = -1;

/// The base of the engine's own exception classes.
class EExcelException : public Exception {
 public:
  using Exception::Exception;
};

using BooleanArray = std::vector<bool>;

struct TXlsCellValue {
  TVariant Value;  ///< empty for a missing or blank cell
  int XF = kNoXF;
  bool IsFormula = false;  ///< Value is a cached result; ignored on writing

  bool operator==(const TXlsCellValue&) const = default;
};

struct TRTFRun {
  uint16_t FirstChar = 0;  ///< 0-based, but 1-based in GetCellValueRich and SetCellValueRich
  uint16_t FontIndex = 0;

  bool operator==(const TRTFRun&) const = default;
};

/// In ascending order of FirstChar.
using TRTFRunList = std::vector<TRTFRun>;

struct TRichString {
  std::u16string Value;
  TRTFRunList Runs;

  bool operator==(const TRichString&) const = default;
};

/// A cell with the runs of its text, if it has any.
struct TRichCellValue {
  TXlsCellValue Value;
  TRTFRunList Runs;
};

/// The bits of TCellFont::Style. Subscript wins over superscript.
inline constexpr uint8_t kFontBold = 0x01;
inline constexpr uint8_t kFontItalic = 0x02;
inline constexpr uint8_t kFontStrikeOut = 0x04;
inline constexpr uint8_t kFontSuperscript = 0x08;
inline constexpr uint8_t kFontSubscript = 0x10;

enum class TUnderline : uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };

struct TCellFont {
  std::u16string Name;
  uint16_t Size20 = 0;  ///< twentieths of a point
  int ColorIndex = 0;
  uint8_t Style = 0;
  TUnderline Underline = TUnderline::None;
  uint8_t Family = 0;
  uint8_t CharSet = 0;

  bool operator==(const TCellFont&) const = default;
};

enum class TBorderStyle : uint8_t {
  None,
  Thin,
  Medium,
  Dashed,
  Dotted,
  Thick,
  Double,
  Hair,
  MediumDashed,
  DashDot,
  MediumDashDot,
  DashDotDot,
  MediumDashDotDot,
  SlantedDashDot
};

struct TCellBorder {
  TBorderStyle Style = TBorderStyle::None;
  int Color = 1;

  bool operator==(const TCellBorder&) const = default;
};

struct TCellBorders {
  TCellBorder Left, Right, Top, Bottom, Diagonal;

  bool operator==(const TCellBorders&) const = default;
};

/// The bits of TCellFormat::DiagonalLines.
inline constexpr uint8_t kDiagonalDown = 0x01;
inline constexpr uint8_t kDiagonalUp = 0x02;

/// The first two values of TCellFormat::FillPattern.
inline constexpr uint8_t kNoFill = 1;
inline constexpr uint8_t kSolidFill = 2;

enum class THAlignment : uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcrossSelection };
enum class TVAlignment : uint8_t { Top, Center, Bottom, Justify };

/// The readable form of an XF record. To make a new format, change one that GetFormat gave.
struct TCellFormat {
  TCellFont Font;
  TCellBorders Borders;
  uint8_t DiagonalLines = 0;
  std::u16string Format;  ///< the number format, built-in ones too
  uint8_t FillPattern = kNoFill;
  int FillFgColor = 0;
  int FillBgColor = 0;
  THAlignment HAlignment = THAlignment::General;
  TVAlignment VAlignment = TVAlignment::Bottom;
  bool Locked = true;
  bool Hidden = false;
  int Parent = 0;  ///< the index of the parent style, times 16
  bool WrapText = false;
  bool ShrinkToFit = false;
  uint8_t Rotation = 0;  ///< 0-90 degrees up, 91-180 for 1-90 degrees down, 255 for stacked letters
  uint8_t Indent = 0;

  bool operator==(const TCellFormat&) const = default;
};

/// Where a picture or a comment box goes. Dx is in 1/1024 of the column, Dy in 1/255 of the row.
struct TImageProperties {
  int Col1 = 1, Dx1 = 0, Row1 = 1, Dy1 = 0;
  int Col2 = 1, Dx2 = 0, Row2 = 1, Dy2 = 0;
  std::u16string FileName = {};
  std::u16string Name = {};  ///< for AddImage: what GetPictureName will give
};

/// Where a picture is. Flag is 0 (moves and sizes with the cells), 2 (only moves) or 3 (neither). The file
/// keeps each field in 16 bits; here they are wider, as the last row counted from 1 is 65536.
struct TPictureAnchor {
  int Flag = 0;
  int Col1 = 0, Dx1 = 0, Row1 = 0, Dy1 = 0;
  int Col2 = 0, Dx2 = 0, Row2 = 0, Dy2 = 0;

  bool operator==(const TPictureAnchor&) const = default;
};

enum class TPictureAnchorType : uint8_t { MoveAndResize, MoveOnly, Fixed };

enum TXlsImgTypes : uint8_t { imgEmf, imgWmf, imgJpeg, imgPng, imgBmp, imgUnknown };

struct TPictureInfo {
  TXlsImgTypes ImageType = imgUnknown;
  TPictureAnchor Anchor;
  /// Only a picture that moves with its cells is copied with them.
  TPictureAnchorType AnchorType = TPictureAnchorType::MoveAndResize;
};

enum class THyperLinkType : uint8_t { Url, LocalFile, Unc, CurrentWorkbook };

struct THyperLink {
  THyperLinkType LinkType = THyperLinkType::Url;
  std::u16string Description = {};
  std::u16string TargetFrame = {};
  std::u16string TextMark = {};  ///< the place inside the target: what follows "#"
  std::u16string Text = {};      ///< the address or file name
  std::u16string Hint = {};

  bool operator==(const THyperLink&) const = default;
};

struct TXlsCellRange {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool operator==(const TXlsCellRange&) const = default;
};

struct TCellPosition {
  int Row = 0, Col = 0;

  bool operator==(const TCellPosition&) const = default;
};

/// In twentieths of a point; 0 where the window is not split.
struct TSplitOffsets {
  int XOffset = 0, YOffset = 0;

  bool operator==(const TSplitOffsets&) const = default;
};

/// In inches.
struct TXlsMargins {
  double Left = 0, Top = 0, Right = 0, Bottom = 0, Header = 0, Footer = 0;

  bool operator==(const TXlsMargins&) const = default;
};

struct TPrinterDriverSettings {
  uint16_t OperatingEnvironment = 0;
  TBytes Data;

  bool operator==(const TPrinterDriverSettings&) const = default;
};

struct TXlsNamedRange {
  std::u16string Name;
  std::u16string RangeFormula;
  int OptionFlags = 0;
  int NameSheetIndex = 0;  ///< the sheet the name belongs to, or 0 for the workbook
};

enum class TXlsSheetVisible : uint8_t { Visible, Hidden, VeryHidden };

/// One step of TExcelFile::ApplyRowEdits. Rows are numbered as the steps before it leave them.
struct TRowEdit {
  enum class TKind : uint8_t { InsertAndCopy, Delete };

  static TRowEdit InsertAndCopy(int firstRow, int lastRow, int destRow, int count, bool onlyFormulas) {
    return {TKind::InsertAndCopy, destRow, count, firstRow, lastRow, onlyFormulas};
  }
  static TRowEdit Delete(int row, int count) { return {TKind::Delete, row, count}; }

  TKind kind;
  int row;
  int count;
  int firstRow = 0;
  int lastRow = 0;
  bool onlyFormulas = false;
};

enum TExcelSaveFormatNative : uint8_t { snXLS, snCSVComma, snCSVSemiColon, snTabDelimited };

class TSetOfExcelSaveFormatNative {
 public:
  constexpr TSetOfExcelSaveFormatNative(std::initializer_list<TExcelSaveFormatNative> formats = {}) {
    for (const TExcelSaveFormatNative format : formats) FBits |= 1u << format;
  }

  constexpr bool Contains(TExcelSaveFormatNative format) const { return (FBits >> format & 1u) != 0; }
  bool operator==(const TSetOfExcelSaveFormatNative&) const = default;

 private:
  unsigned FBits = 0;
};

}  // namespace vantrel
