#include "templates/editor/sheet/sheet_model.h"

#include <QMimeData>

#include "platform/core/exception.h"
#include "templates/editor/editor_errors.h"
#include "templates/editor/wide_text.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

// An alignment as the plain number that views also take: a QFlags value would register its type from this
// module, and a module that is unloaded and loaded again would leave Qt holding the old registration.
QVariant AlignmentData(Qt::Alignment alignment) { return static_cast<int>(alignment); }

QColor ColorOf(uint32_t bgr) { return QColor(bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF); }

TCellLook::TLine LineOf(TBorderStyle style, QColor color) {
  struct TStroke {
    qreal width;
    Qt::PenStyle pen;
  };
  static constexpr TStroke kStrokes[] = {
      {0, Qt::NoPen},          {1, Qt::SolidLine},   {2, Qt::SolidLine},   {1, Qt::DashLine},
      {1, Qt::DotLine},        {3, Qt::SolidLine},   {3, Qt::SolidLine},   {1, Qt::DotLine},
      {2, Qt::DashLine},       {1, Qt::DashDotLine}, {2, Qt::DashDotLine}, {1, Qt::DashDotDotLine},
      {2, Qt::DashDotDotLine}, {2, Qt::DashDotLine},
  };
  const auto kind = static_cast<size_t>(style);
  if (kind == 0 || kind >= std::size(kStrokes)) return {};
  return {color, kStrokes[kind].width, kStrokes[kind].pen};
}

Qt::Alignment VerticalOf(TVAlignment alignment) {
  switch (alignment) {
    case TVAlignment::Top:
      return Qt::AlignTop;
    case TVAlignment::Center:
    case TVAlignment::Justify:
      return Qt::AlignVCenter;
    case TVAlignment::Bottom:
      break;
  }
  return Qt::AlignBottom;
}

Qt::Alignment HorizontalOf(THAlignment alignment, const TVariant& value) {
  switch (alignment) {
    case THAlignment::Left:
    case THAlignment::Fill:
    case THAlignment::Justify:
      return Qt::AlignLeft;
    case THAlignment::Center:
    case THAlignment::CenterAcrossSelection:
      return Qt::AlignHCenter;
    case THAlignment::Right:
      return Qt::AlignRight;
    case THAlignment::General:
      break;
  }
  // As a spreadsheet does: numbers and dates to the right, truth values in the middle, texts to the left.
  if (value.Is<bool>()) return Qt::AlignHCenter;
  return value.IsNumber() || value.Is<TDateTime>() ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

TSheetModel::TSheetModel(TTemplateDocument& document, QObject* parent)
    : QAbstractTableModel(parent), FDocument(document) {}

void TSheetModel::Reload() {
  beginResetModel();
  FLooks.clear();
  endResetModel();
}

int TSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSheetRows; }

int TSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kSheetCols; }

QVariant TSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TExcelFile& file = FDocument.File();
  const int row = index.row() + 1;
  const int col = index.column() + 1;
  switch (role) {
    case Qt::ToolTipRole:  // the whole text, where the column cuts it off
    case Qt::DisplayRole: {
      // Nothing here computes formulas, and a result that the file keeps is stale once a cell changes.
      if (std::u16string formula = file.GetCellFormula(row, col); !formula.empty()) return ToQString(formula);
      const TVariant value = file.GetCellValue(row, col);
      if (value.IsEmpty()) return {};
      return ToQString(RenderNumberFormat(value, Look(index).numberFormat, file.GetOptions1904Dates()).text);
    }
    case Qt::EditRole: {
      const std::u16string formula = file.GetCellFormula(row, col);
      return ToQString(formula.empty() ? file.GetCellValue(row, col).AsWideText() : formula);
    }
    case Qt::FontRole:
      return Look(index).font;
    case Qt::ForegroundRole: {
      const TVariant value = file.GetCellValue(row, col);
      const TRenderedText shown =
          RenderNumberFormat(value, Look(index).numberFormat, file.GetOptions1904Dates());
      return shown.color ? ColorOf(*shown.color) : Look(index).textColor;
    }
    case Qt::BackgroundRole:
      if (const auto& fill = Look(index).fill) return *fill;
      return {};
    case Qt::TextAlignmentRole: {
      const TCellLook& look = Look(index);
      // A formula shows as its text, which is read from its start: aligned as its number would be, a text
      // wider than its column would lose its beginning.
      if (!file.GetCellFormula(row, col).empty()) return AlignmentData(Qt::AlignLeft | look.vertical);
      return AlignmentData(HorizontalOf(look.horizontal, file.GetCellValue(row, col)) | look.vertical);
    }
    default:
      return {};
  }
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return AlignmentData(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::fromStdString(ColumnLetters(section + 1));
  return section + 1;
}

Qt::ItemFlags TSheetModel::flags(const QModelIndex& index) const {
  const TExcelFile& file = FDocument.File();
  if (!file.IsWorksheet(file.GetActiveSheet())) return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
}

bool TSheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // An edit left as it was changes nothing: "001" shown as text would otherwise turn into the number 1.
  if (value.toString() == data(index, Qt::EditRole).toString()) return true;
  const bool entered = ShowingEditorErrors(
      [&] { FDocument.Enter(index.row() + 1, index.column() + 1, ToU16(value.toString())); });
  if (entered) Changed(index.row(), index.row(), index.column(), index.column());
  return entered;
}

QStringList TSheetModel::mimeTypes() const { return {"text/plain"}; }

Qt::DropActions TSheetModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

bool TSheetModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int column,
                                  const QModelIndex& parent) const {
  return data && data->hasText() && (parent.isValid() || (row >= 0 && column >= 0));
}

bool TSheetModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                               const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) return false;
  const QModelIndex target = parent.isValid() ? parent : index(row, column);
  const std::u16string text = ToU16(data->text());
  int lines = 0;
  ShowingEditorErrors([&] { lines = FDocument.EnterLines(target.row() + 1, target.column() + 1, text); });
  // Also when a line failed, after those before it were taken.
  Changed(target.row(), kSheetRows - 1, target.column(), target.column());
  return lines > 0;
}

void TSheetModel::Clear(const TXlsCellRange& cells) {
  for (int row = cells.Top; row <= cells.Bottom; ++row) {
    for (int col = cells.Left; col <= cells.Right; ++col) {
      if (!FDocument.File().GetCellValue(row, col).IsEmpty() ||
          !FDocument.File().GetCellFormula(row, col).empty())
        FDocument.Enter(row, col, {});
    }
  }
  Changed(cells.Top - 1, cells.Bottom - 1, cells.Left - 1, cells.Right - 1);
}

void TSheetModel::Changed(int firstRow, int lastRow, int firstCol, int lastCol) {
  emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
}

const TCellLook& TSheetModel::Look(const QModelIndex& index) const {
  // An empty cell shows the format of its row, or else of its column.
  const TExcelFile& file = FDocument.File();
  int xf = file.GetCellFormat(index.row() + 1, index.column() + 1);
  if (xf == kNoXF) xf = file.GetRowFormat(index.row() + 1);
  if (xf == kNoXF) xf = file.GetColumnFormat(index.column() + 1);
  const auto found = FLooks.find(xf);
  if (found != FLooks.end()) return found->second;
  return FLooks.emplace(xf, MakeLook(xf)).first->second;
}

QColor TSheetModel::PaletteColor(int index, QColor automatic) const {
  if (index < 1 || index > kPaletteSize) return automatic;
  uint32_t bgr = 0;
  try {
    bgr = FDocument.File().GetColorPalette(index);
  } catch (const Exception&) {
    return automatic;  // some writers leave a palette shorter than the standard one
  }
  return ColorOf(bgr);
}

TCellLook TSheetModel::MakeLook(int xf) const {
  // Without any format, as format 0, which is what the engine gives for any index out of its list.
  const TCellFormat format = FDocument.File().GetFormat(xf < 0 ? 0 : xf);
  TCellLook look;
  look.font.setFamily(ToQString(format.Font.Name));
  if (format.Font.Size20 > 0) look.font.setPointSizeF(format.Font.Size20 / 20.0);
  look.font.setBold(format.Font.Style & kFontBold);
  look.font.setItalic(format.Font.Style & kFontItalic);
  look.font.setStrikeOut(format.Font.Style & kFontStrikeOut);
  look.font.setUnderline(format.Font.Underline != TUnderline::None);
  look.textColor = PaletteColor(format.Font.ColorIndex, Qt::black);
  if (format.FillPattern == kSolidFill) {
    look.fill = QBrush(PaletteColor(format.FillFgColor, Qt::white));
  } else if (format.FillPattern > kSolidFill) {
    look.fill = QBrush(PaletteColor(format.FillFgColor, Qt::white), Qt::Dense4Pattern);
  }
  look.horizontal = format.HAlignment;
  look.vertical = VerticalOf(format.VAlignment);
  look.wrap = format.WrapText;
  look.numberFormat = format.Format;
  const TCellBorders& borders = format.Borders;
  int side = 0;
  for (const TCellBorder* border : {&borders.Left, &borders.Top, &borders.Right, &borders.Bottom})
    look.lines[side++] = LineOf(border->Style, PaletteColor(border->Color, Qt::black));
  return look;
}

}  // namespace vantrel
