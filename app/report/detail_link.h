// While a template is filled or edited, the detail follows the report rows as the report's drill rule says;
// afterwards everything is as it was.
#pragma once

#include <optional>
#include <string>

#include "app/export/detail_filter.h"
#include "app/report/level_page.h"
#include "platform/data/data_set.h"

namespace vantrel {

/// Ties the detail to the report rows by the export rule of the report's code (drill.h) while it lives, and
/// unties it when it goes: the detail loses its filter and its data source, and the report stands on the row
/// where it stood. A detail that the link opened for the editor gets its statement and parameters back,
/// closed.
class TDetailLink {
 public:
  enum class TPurpose {
    /// Exports() is false when the rule needs a key column that the report lacks.
    Export,
    /// The editor lists the detail's fields and checks its tags: a closed detail gets what an export would
    /// give it, and is opened. A detail that shows the user's rows, on its page or open, serves as it is; so
    /// does one without report rows to follow.
    Editor,
  };

  TDetailLink(TLevelPage& report, TLevelPage& detail, TPurpose purpose, bool detailPageActive = false);
  TDetailLink(const TDetailLink&) = delete;
  TDetailLink& operator=(const TDetailLink&) = delete;
  ~TDetailLink();

  bool Exports() const { return FExports; }

 private:
  /// What the editor's link changed of the detail, and gives back.
  struct TDetailState {
    std::string sql;
    TParameters parameters;
  };

  void LinkForEditor(bool detailPageActive);
  /// False when the report lacks the rule's key column.
  bool Link();
  void Unlink();

  TLevelPage& FReport;
  TLevelPage& FDetail;
  std::optional<TBookmark> FReportRow;
  std::optional<TDetailState> FRestore;
  std::optional<TDetailFilter> FFilter;
  bool FLinked = false;
  bool FExports = true;
};

}  // namespace vantrel
