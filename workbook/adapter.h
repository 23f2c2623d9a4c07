// Adapters make workbook objects, so that their users need not know which engine is behind them.
#pragma once

#include <memory>

#include "platform/core/clipboard.h"
#include "platform/core/component.h"
#include "platform/core/text_measurer.h"
#include "workbook/excel_file.h"

namespace vantrel {

class TXlsBaseTemplateStore;

class TExcelAdapter : public TComponent {
 public:
  using TComponent::TComponent;

  /// A new workbook object, not yet connected. The adapter must outlive it.
  virtual std::unique_ptr<TExcelFile> CreateExcelFile() = 0;
};

class TXLSAdapter : public TExcelAdapter {
 public:
  using TExcelAdapter::TExcelAdapter;

  std::unique_ptr<TExcelFile> CreateExcelFile() override;

  /// What Save writes. Read at each save.
  TSetOfExcelSaveFormatNative SaveFormat = {snXLS};
  /// When set, workbooks are opened from the store and not from files. Read at each opening.
  TWeakRef<TXlsBaseTemplateStore> TemplateStore;
  /// Copied into each workbook object when it is made.
  bool AllowOverwritingFiles = false;
  /// What copying and pasting, and autofit, work with; they fail without. platform/ui has the real ones.
  std::shared_ptr<IClipboard> Clipboard;
  std::shared_ptr<const ITextMeasurer> TextMeasurer;
};

}  // namespace vantrel
