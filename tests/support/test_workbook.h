// A new workbook in memory, and its saved records.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/text.h"
#include "workbook/adapter.h"
#include "workbook/file/container.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"

namespace vantrel::test {

/// A new workbook with its adapter. `book->` reaches the TExcelFile.
class TTestWorkbook {
 public:
  explicit TTestWorkbook(int sheetCount = 1) {
    FFile->Connect();
    FFile->NewFile(sheetCount);
  }

  TExcelFile* operator->() const { return FFile.get(); }
  TExcelFile& operator*() const { return *FFile; }
  TXLSAdapter& Adapter() { return FAdapter; }

  /// The bytes that Save writes.
  std::string Saved() const {
    std::ostringstream out;
    FFile->Save(false, {}, {}, {}, &out);
    return out.str();
  }

  void Open(const std::string& file) {
    std::istringstream in(file);
    FFile->OpenStream(in);
  }
  void Reopen() { Open(Saved()); }

  /// The records of the saved workbook.
  TBaseRecordList Records() const {
    const std::string file = Saved();
    const TWorkbookContainer container = OpenContainer(AsBytes(file), "");
    TBaseRecordList records;
    for (TRecordReader reader(container.workbook.Bytes()); reader.PeekId().value_or(0) != 0;)
      records.emplace_back(reader.LoadRecord());
    return records;
  }

  /// Opens a workbook made of these records.
  void OpenRecords(const TBaseRecordList& records) {
    TRecordWriter stream;
    stream.Write(records);
    std::string file;
    SaveContainer({}, stream.Bytes(), [&](ByteView piece) { file += piece.Chars(); });
    Open(file);
  }

  /// Opens the workbook again with more records, which go before the last one that has the id.
  void InsertRecords(uint16_t beforeId, const TBaseRecordList& added) {
    TBaseRecordList records = Records();
    const auto last = std::ranges::find(records.rbegin(), records.rend(), beforeId, &TBaseRecord::Id);
    records.insert(last.base() - 1, added.begin(), added.end());
    OpenRecords(records);
  }

 private:
  TXLSAdapter FAdapter;
  std::unique_ptr<TExcelFile> FFile = FAdapter.CreateExcelFile();
};

inline std::vector<uint16_t> IdsOf(const TBaseRecordList& records) {
  std::vector<uint16_t> ids;
  for (const TBaseRecord& record : records) ids.push_back(record.Id());
  return ids;
}

/// The data of each record that has the id.
inline std::vector<TBytes> DataOf(const TBaseRecordList& records, uint16_t id) {
  std::vector<TBytes> found;
  for (const TBaseRecord& record : records) {
    if (record.Id() == id) found.push_back(record.View().Joined());
  }
  return found;
}

}  // namespace vantrel::test
