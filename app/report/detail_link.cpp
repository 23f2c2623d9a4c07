#include "app/report/detail_link.h"

#include "app/report/drill.h"
#include "platform/core/exception.h"
#include "platform/ui/wait_cursor.h"

namespace vantrel {

TDetailLink::TDetailLink(TLevelPage& report, TLevelPage& detail, TPurpose purpose, bool detailPageActive)
    : FReport(report), FDetail(detail) {
  if (purpose == TPurpose::Editor) {
    LinkForEditor(detailPageActive);
    return;
  }
  // The report walks the report rows; afterwards the grid stands where the user left it.
  if (report.Query().Active()) FReportRow = report.Query().Bookmark();
  FLinked = true;
  try {
    FExports = Link();
  } catch (...) {
    Unlink();  // no destructor follows a constructor that fails
    throw;
  }
}

void TDetailLink::LinkForEditor(bool detailPageActive) {
  TQuery& details = FDetail.Query();
  if (detailPageActive || details.Active() || !FReport.Query().Active()) return;
  FRestore = TDetailState{details.SQL(), details.Parameters()};
  FLinked = true;
  const TWaitCursor waitCursor;
  try {
    if (Link() && !details.Active() && !details.SQL().empty()) details.Open();
  } catch (const Exception&) {
    // The editor's check tells why the detail does not open.
  }
}

TDetailLink::~TDetailLink() {
  if (!FLinked) return;
  try {
    Unlink();
    TQuery& details = FDetail.Query();
    if (FRestore) {
      details.Close();
      details.SetSQL(FRestore->sql);
      details.SetParameters(FRestore->parameters);
    }
    if (FReportRow && FReport.Query().Active()) FReport.Query().GotoBookmark(*FReportRow);
  } catch (const Exception&) {
    // The detail stays untied; a refresh shows its rows again.
  }
}

bool TDetailLink::Link() {
  TQuery& report = FReport.Query();
  TQuery& details = FDetail.Query();
  if (!FDetail.Menu()) return true;
  const TDrillRule* rule = ExportRule(FReport.Menu()->code);
  const bool hasKey = rule && FReport.Grid().Setup().FindColumn(rule->key);

  switch (rule ? rule->exportLink : TExportLink::AsLeft) {
    case TExportLink::Filter:
      if (!hasKey) return false;
      details.Open(DetailSql(*FDetail.Menu()));
      details.SetDataSource(&FReport.DataSource());
      FFilter.emplace(report, details, std::string(rule->key));
      return true;
    case TExportLink::Parameter:
      if (!hasKey) {
        details.SetSQL(DetailSql(*FDetail.Menu()));
        return true;
      }
      details.Open(DrillSql(*FDetail.Menu(), rule->key),
                   {{std::string(rule->key), report.FieldByName(rule->key).Value()}});
      details.SetDataSource(&FReport.DataSource());
      return true;
    case TExportLink::AsLeft:
      // A closed detail may still hold the statement of another report: it runs what a refresh would.
      if (!details.Active()) details.SetSQL(FDetail.Sql());
      if (!rule) Unlink();
      return true;
  }
  return true;
}

void TDetailLink::Unlink() {
  FFilter.reset();
  TQuery& details = FDetail.Query();
  if (details.Active()) details.ClearFilter();
  details.SetDataSource(nullptr);
  FReport.Query().AfterScroll = nullptr;
}

}  // namespace vantrel
