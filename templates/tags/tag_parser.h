// The tag language: what marks a tag, and what a tag's names refer to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "templates/custom_template_report.h"
#include "templates/data/groups.h"
#include "templates/data/opened_data_sets.h"
#include "templates/tags/tags.h"

namespace vantrel {

/// Whether the text begins as a tag does.
bool HasTagMark(std::string_view text);
/// Whether the text may hold a tag; nothing is resolved.
bool MentionsTag(std::u16string_view text);
/// Such cells are parsed before the others, which may name the datasets that a group tag makes.
bool MentionsGroup(std::u16string_view text);
/// Where the next "<##...>" or "<#....>" within a longer text begins, from `from` on; the text's end when
/// none does.
size_t NextEmbeddedTag(std::u16string_view text, size_t from);
/// The text after the last "##" or "#." of a picture's name, in capitals; none when it has neither.
std::optional<std::string> TypeAfterLastMark(std::u16string_view name);

/// Finds what tags and band names refer to, for one run or one check of a report. The datasets that it
/// opens stay open as long as it lives.
class TTagParser {
 public:
  explicit TTagParser(TCustomTemplateReport& report) : FReport(report) {}

  TCustomTemplateReport& Report() const { return FReport; }
  void Open(const TXlsDataSetRef& dataSet) { FOpenedDataSets.AddIfNotActive(dataSet); }

  /// `text` is one tag, from its mark on. Fails when a name in it finds nothing.
  TTag ParseTag(std::string_view text);
  /// Null when there is none. The datasets of a group are found once a tag has named the group.
  TXlsDataSetRef FindBandDataSet(std::string_view name) const;

 private:
  TXlsDataSetRef OpenDataSet(std::string_view name);
  TTag ParseFieldTag(std::string_view body);
  TTag ParseMemberTag(std::string_view body) const;
  TTag ParseGroupTag(std::string_view body);

  TCustomTemplateReport& FReport;
  TGroups FGroups;
  TExcelDbList FOpenedDataSets;
};

}  // namespace vantrel
