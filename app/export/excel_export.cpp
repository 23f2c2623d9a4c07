/*
 * Runs the grid export under a progress window and words the note on shortened texts.
 * SaveGridWorkbook does the writing and reports its steps to a callback, which moves the bar and
 * passes the cancel button's state back.
 */
#include "app/export/excel_export.h"

#include <fmt/format.h>

#include "platform/ui/font_measurer.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/progress_window.h"
#include "workbook/text_routines.h"

namespace vantrel {
namespace {

constexpr int kExcelVersion = 11;

}  // namespace

int ExcelVersion() { return kExcelVersion; }

TExportOutcome ExportGridToExcel(const std::filesystem::path& fileName, const TDataSet& dataSet,
                                 const TDataGrid& grid) {
  const int count = dataSet.RecordCount();
  // Stands outside the try block, so the window is still there when the error box opens.
  TProgressWindow progress(fmt::format("正在导出到{}文档(共{}条)...", "Excel", count), "导出进度",
                           static_cast<size_t>(count));
  try {
    return SaveGridWorkbook(fileName, dataSet, grid.Setup(), std::make_shared<TFontMeasurer>(),
                            [&](TExportStep step) {
                              if (step.saving)
                                progress.SetMaximum(0);  // the bar only shows that the work goes on
                              progress.SetPosition(static_cast<size_t>(step.written));
                              // False asks the writer to stop.
                              return !progress.Cancelled();
                            });
  } catch (const std::exception& error) {
    ShowError(fmt::format("生成Excel文件【{}】出错!\n{}", fileName.string(), error.what()));
    // A failure gives a default outcome, since the user has already been told.
    return {};
  }
}

std::string CutTextsNote(int cutTexts) {
  // The note starts with a line break, so it can be appended to a message as it is.
  if (cutTexts <= 0) return {};
  return fmt::format("\n有 {} 个单元格的文字超过 {} 个字符，只写入了前 {} 个字符。", cutTexts, kMaxCellChars,
                     kMaxCellChars);
}

}  // namespace vantrel
