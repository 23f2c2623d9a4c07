// Records as a template sees them. A component that implements IXlsDataSet feeds a report directly; a
// TDataSet is wrapped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/variant.h"

namespace vantrel {

class IXlsField {
 public:
  virtual ~IXlsField() = default;

  /// In the current record.
  virtual TVariant GetValue() const = 0;
  /// A date reads as its day serial number.
  virtual double AsFloat() const = 0;
  virtual bool IsDateTime() const = 0;
  virtual bool IsMemo() const = 0;
  virtual bool Visible() const = 0;
  virtual std::string DisplayName() const = 0;
};

class IXlsDataSet {
 public:
  virtual ~IXlsDataSet() = default;

  /// What tags and band names call it.
  virtual const std::string& Name() const = 0;

  virtual bool GetActive() const = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;

  /// May go to the first record.
  virtual int RecordCount() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual void Last() = 0;
  virtual bool Eof() const = 0;

  /// Hidden fields included.
  virtual int FieldCount() const = 0;
  /// The number of columns that a whole-dataset tag writes.
  virtual int VisibleFieldCount() const = 0;
  /// A field lives as long as this object. `index` counts from 0.
  virtual IXlsField& GetField(int index) = 0;
  /// Fails when there is none.
  virtual IXlsField& FieldByName(std::string_view name) = 0;
};

/// Keeps a wrapper alive. A component that is an IXlsDataSet itself still belongs to its owner.
using TXlsDataSetRef = std::shared_ptr<IXlsDataSet>;

}  // namespace vantrel
