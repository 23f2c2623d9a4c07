// The BIFF8 records that belong to a shape and stand between the pieces of a sheet's drawing data.
//
// Drawing data may go on in CONTINUE records after them. Loading tells those from the client's own, and
// leaves them in `trailing`.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "workbook/drawing/sheet_services.h"

namespace vantrel {

/// An OBJ record, with the chart or the IMDATA record that follows it.
class TMsObj {
 public:
  static constexpr int kMaxObjectId = 0xFFFF;

  static TMsObj CreatePictureObj();
  static TMsObj CreateCommentObj();
  static TMsObj LoadFromStream(TRecordReader& stream, const TChartLoader& loadChart, ByteView& trailing);

  /// Fails for an embedded OLE object, whose storage would not be copied with it.
  void CheckCopyable() const;
  TMsObj(const TMsObj& other);
  TMsObj(TMsObj&&) = default;
  TMsObj& operator=(TMsObj&&) = default;

  uint16_t ObjectId() const;
  void SetObjectId(uint16_t id);
  IEmbeddedChart* Chart() const { return FChart.get(); }
  /// For the chart's links, and for a control's macro, cell and list.
  void FixCopiedSheetRefs(const TSheetChange& change);

  void SaveToStream(TRecordWriter& out) const;

 private:
  explicit TMsObj(const TRecordView& obj) { FRecords.emplace_back(obj); }

  TBaseRecordList FRecords;  // the OBJ, and any IMDATA
  std::unique_ptr<IEmbeddedChart> FChart;
  bool FHasPictureFormula = false;
};

/// A TXO record, whose CONTINUEs hold a shape's text and its formatting runs.
class TTXO {
 public:
  static TTXO CreateNew(std::u16string_view text);
  static TTXO LoadFromStream(TRecordReader& stream, ByteView& trailing);

  std::u16string GetText() const;
  /// The whole text gets the default font. Fails above 32767 characters.
  void SetText(std::u16string_view text);

  void SaveToStream(TRecordWriter& out) const { out.Write(FRecord); }

 private:
  explicit TTXO(const TRecordView& txo) : FRecord(txo) {}

  TBaseRecord FRecord;
};

}  // namespace vantrel
