/*
 * Makes each workbook as a TXLSFile that is given this adapter.
 */
#include "workbook/adapter.h"

#include "workbook/file/xls_file.h"

namespace vantrel {

std::unique_ptr<TExcelFile> TXLSAdapter::CreateExcelFile() {
  return std::make_unique<TXLSFile>(this, AllowOverwritingFiles);
}

}  // namespace vantrel
