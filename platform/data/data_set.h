// Datasets, the typed rows in memory that queries fill, and the sources that name them as masters.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/field.h"

namespace vantrel {

class TResultSet;
class TRowOrder;

enum class TDataEvent {
  Opened,
  Closed,       ///< the fields are gone
  RowsChanged,  ///< another order or filter, or other rows for another master row; the fields stay
  Scrolled,
};

struct TSortKey {
  std::string fieldName;
  bool descending = false;
};

struct TRowFilter {
  std::string fieldName;
  TVariant value;
};

/// Finds a record again whatever the order and the filter, as long as the dataset holds the same rows.
struct TBookmark {
  int record = -1;
};

/// Typed rows in memory, with a cursor. Rows are numbered from 0 in the present order and filter.
/// A closed dataset has no fields and no rows; moving, sorting or filtering it fails with EDatabaseError.
class TDataSet : public TComponent {
 public:
  using TObserver = std::function<void(TDataEvent)>;
  /// The observer is called for as long as this is kept.
  using TSubscription = std::shared_ptr<const TObserver>;

  ~TDataSet() override;

  bool Active() const { return FResult != nullptr; }
  /// Reads all rows and stands on the first. Does nothing when open; stays closed when it fails.
  void Open();
  /// Forgets the rows, the fields, the order and the filter.
  void Close();

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField& Field(int index) const;
  /// Without regard to case; null when there is none.
  TField* FindField(std::string_view name) const;
  /// Fails with "NAME: Field 'name' not found".
  TField& FieldByName(std::string_view name) const;

  int RecordCount() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  /// The current row; 0 when there are no rows.
  int Row() const { return FRow; }
  /// True without rows, after Last, and once Next has found no further row; the last row stays current.
  bool Eof() const { return FEof; }
  void First() { MoveTo(0); }
  void Next();
  void Last();
  /// Goes to the row, or the nearest that exists.
  void MoveTo(int row);

  TBookmark Bookmark() const;
  /// Stays where it is when the filter hides the record.
  void GotoBookmark(TBookmark bookmark);

  /// Orders the rows and goes to the first. Equal rows keep the database's order, which no keys restore.
  /// Numbers and dates sort by value, texts by code point, NULL before all.
  void Sort(const std::vector<TSortKey>& keys);
  /// Shows only the rows whose field equals `value`, taken as the field's type, and goes to the first.
  /// NULL equals nothing. The first filter on a field builds an index; later ones only look it up.
  void SetFilter(std::string_view fieldName, const TVariant& value);
  /// Does nothing without a filter.
  void ClearFilter();
  bool Filtered() const { return Filter().has_value(); }
  std::optional<TRowFilter> Filter() const;

  /// For views. The dataset's destruction sends nothing: hold it by a TWeakRef.
  [[nodiscard]] TSubscription Subscribe(TObserver observer);

  /// Runs after the details have followed: on opening, and on every move, even to the row that is current.
  std::function<void(TDataSet&)> AfterScroll;

 protected:
  explicit TDataSet(std::string name = {});

  /// Fills the empty `result`.
  virtual void Fetch(TResultSet& result) = 0;
  /// A Fetch that takes these columns and rows of another open dataset.
  static void CopyRows(const TDataSet& source, std::span<const int> columns, std::span<const int> rows,
                       TResultSet& result);
  /// Fetches again, keeping the fields, the order and the filter. Closes the dataset when it fails.
  void Refetch();
  /// Like Subscribe on `master`, but never held back, and not told of its closing.
  [[nodiscard]] static TSubscription Follow(TDataSet& master, TObserver observer);

 private:
  friend class TField;
  using TObservers = std::vector<std::weak_ptr<const TObserver>>;

  void RequireActive() const;
  void Rewind(TDataEvent event);
  void Announce(TDataEvent event);

  std::unique_ptr<TResultSet> FResult;
  std::unique_ptr<TRowOrder> FOrder;
  std::vector<std::unique_ptr<TField>> FFields;
  int FRow = 0;
  bool FEof = true;
  TObservers FDetails;
  TObservers FViews;
};

/// Names a dataset as the master of detail queries.
class TDataSource : public TComponent {
 public:
  explicit TDataSource(TDataSet& dataSet) : FDataSet(&dataSet) {}

  /// Null once the dataset is destroyed.
  TDataSet* DataSet() const { return FDataSet.Get(); }

 private:
  TWeakRef<TDataSet> FDataSet;
};

}  // namespace vantrel
