#include "templates/editor/edit_template.h"

#include <memory>

#include <QApplication>
#include <QScreen>

#include "platform/ui/wait_cursor.h"
#include "templates/editor/editor_errors.h"
#include "templates/editor/editor_texts.h"
#include "templates/editor/excel_edit.h"
#include "workbook/messages.h"
#include "workbook/text_routines.h"

namespace vantrel {

bool EditTemplate(TTemplateReport& report, std::string_view projectName) {
  std::unique_ptr<TExcelEdit> editor;
  {
    const TWaitCursor wait;  // while the template is found, read and shown; not while it is edited
    std::filesystem::path path;
    try {
      path = report.TemplatePath();
    } catch (const Exception& error) {
      ShowEditorError(Format(msg::kTemplateNotFound, error.what(), projectName));
      return false;
    }
    try {
      editor =
          std::make_unique<TExcelEdit>(report, std::string(projectName), path, QApplication::activeWindow());
    } catch (const Exception& error) {
      ShowEditorError(error.what());
      return false;
    }
  }
  // The size that it keeps where no window manager maximizes it.
  editor->resize(editor->screen()->availableGeometry().size() * 9 / 10);
  editor->setWindowState(Qt::WindowMaximized);
  editor->exec();
  return editor->Saved();
}

}  // namespace vantrel
