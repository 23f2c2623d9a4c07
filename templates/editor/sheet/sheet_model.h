// The active sheet of a template as a table for the sheet view: values through their number formats,
// formulas as their text, and the fonts, fills, alignments and borders of the cells' formats. What is typed
// or dropped goes to the document.
#pragma once

#include <array>
#include <optional>
#include <unordered_map>

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>

#include "templates/editor/template_document.h"

namespace vantrel {

/// How a format shows a cell. Each line's colour is invalid where it has no line.
struct TCellLook {
  QFont font;
  QColor textColor;
  std::optional<QBrush> fill;
  THAlignment horizontal = THAlignment::General;
  Qt::Alignment vertical = Qt::AlignBottom;
  bool wrap = false;
  std::u16string numberFormat;
  struct TLine {
    QColor color;
    qreal width = 0;
    Qt::PenStyle style = Qt::NoPen;
  };
  std::array<TLine, 4> lines;  ///< left, top, right, bottom
};

class TSheetModel final : public QAbstractTableModel {
 public:
  explicit TSheetModel(TTemplateDocument& document, QObject* parent = nullptr);

  TTemplateDocument& Document() const { return FDocument; }
  /// After the active sheet changed, or the workbook's formats.
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// Takes an edit as typed text; a failure, such as a formula that does not parse, is shown.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  QStringList mimeTypes() const override;
  Qt::DropActions supportedDropActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  /// A dropped text fills the cell under it, a line to a cell, downwards.
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  /// What the cell's format makes of it.
  const TCellLook& Look(const QModelIndex& index) const;
  /// Empties each cell of the rectangle.
  void Clear(const TXlsCellRange& cells);

 private:
  QColor PaletteColor(int index, QColor automatic) const;
  TCellLook MakeLook(int xf) const;
  /// Announces that the cells of the rectangle changed; rows and columns count from 0.
  void Changed(int firstRow, int lastRow, int firstCol, int lastCol);

  TTemplateDocument& FDocument;
  mutable std::unordered_map<int, TCellLook> FLooks;
};

}  // namespace vantrel
