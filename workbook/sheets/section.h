// workbook/sheets is the "Workbook" stream in memory: the globals, then one section for each sheet. A section
// hands the records that other rooms model to those rooms, and keeps the rest as they were read.
#pragma once

#include <optional>

#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

/// How a section may end: with its EOF only, or also with the stream, as the last sheet of a file whose
/// writer left out the final EOF.
enum class TSectionEnd { Eof, EofOrStreamEnd };

/// The records from a BOF to its EOF.
class TBaseSection {
 public:
  virtual ~TBaseSection() = default;

  /// Fills a new section. The reader stands after `bof`, and is left after the EOF.
  void LoadSection(TRecordReader& reader, const TRecordView& bof, TSectionEnd end = TSectionEnd::Eof);

 protected:
  /// Takes one record, and from the reader any that belong to it.
  virtual void TakeRecord(const TRecordView& record, TRecordReader& reader) = 0;
  virtual void AfterLoad() {}

  /// Fails unless the section was loaded.
  void SaveBof(TRecordWriter& out) const;
  static void SaveEof(TRecordWriter& out) { out.Add(rec::kEof, 0); }

 private:
  std::optional<TBaseRecord> FBof;
};

}  // namespace vantrel
