#include "workbook/records/record.h"

#include "workbook/messages.h"
#include "workbook/records/record_reader.h"
#include "workbook/records/record_writer.h"

namespace vantrel {

TBytes TRecordView::Joined() const {
  TRecordCursor cursor(*this);
  return cursor.Take(cursor.Remaining());
}

void TRecordView::FailInvalid() const { Fail(msg::kRecordInvalid, id); }

void TBaseRecord::SetData(TBytes data) {
  TRecordWriter continues;
  if (data.size() > kMaxRecordDataSize) {
    continues.Write(rec::kContinue, ByteView(data).From(kMaxRecordDataSize));
    data.resize(kMaxRecordDataSize);
  }
  FData = std::move(data);
  FContinues = continues.Release();
}

}  // namespace vantrel
