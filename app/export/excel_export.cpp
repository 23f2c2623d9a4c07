#include "app/export/excel_export.h"

#include <fmt/format.h>

#include "app/export/grid_workbook.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/progress_window.h"

namespace vantrel {
namespace {

constexpr int kExcelVersion = 11;

}  // namespace

int ExcelVersion() { return kExcelVersion; }

bool ExportGridToExcel(const std::filesystem::path& fileName, const TDataSet& dataSet,
                       const TDataGrid& grid) {
  const int count = dataSet.RecordCount();
  TProgressWindow progress(fmt::format("正在导出到{}文档(共{}条)...", "Excel", count), "导出进度",
                           static_cast<size_t>(count));
  try {
    return SaveGridWorkbook(fileName, dataSet, grid.Setup(), [&](int written) {
      progress.SetPosition(static_cast<size_t>(written));
      return !progress.Cancelled();
    });
  } catch (const std::exception& error) {
    ShowError(fmt::format("生成Excel文件【{}】出错!\n{}", fileName.string(), error.what()));
    return false;
  }
}

}  // namespace vantrel
