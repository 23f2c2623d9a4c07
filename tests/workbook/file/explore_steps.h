// The random operations of the exploring test, each with what it does to the model.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "tests/workbook/file/explore_model.h"
#include "workbook/excel_file.h"

namespace vantrel::test {

enum class TOutcome { Succeeds, Fails, Either };

inline TOutcome FailsUnless(bool succeeds) { return succeeds ? TOutcome::Succeeds : TOutcome::Fails; }

inline constexpr int kRows = 30, kCols = 8;  // where most things happen
inline constexpr int kMostSheets = 6;

struct TStep {
  std::string description;
  std::function<void(TExcelFile&)> engine;
  /// Changes the model as the operation promises to change the workbook, and says whether it may fail.
  std::function<TOutcome(TModelBook&)> model;
};

class TStepMaker {
 public:
  TStepMaker(std::mt19937& dice, const TModelBook& model) : FDice(dice), FModel(model) {}

  /// May ask the workbook what an index stands for.
  TStep Next(TExcelFile& book);

 private:
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(FDice); }
  bool OneIn(int chances) { return Between(1, chances) == 1; }
  /// Mostly in the first rows and columns, at times on the sheet's last ones, seldom beyond the sheet.
  TSpot Spot(bool mayLeave);
  TXlsCellRange Area();

  TStep Value();
  TStep Formula(TExcelFile& book);
  TStep Format(const TExcelFile& book);
  TStep LineEdit();
  TStep Size();
  TStep Merge();
  TStep Unmerge();
  TStep AddName(TExcelFile& book);
  TStep NameBound();
  TStep DeleteName();
  TStep AddLink();
  TStep DeleteLink(const TExcelFile& book);
  TStep Break();
  TStep Comment();
  TStep AddPicture();
  TStep DeleteOrClearPicture(const TExcelFile& book);
  TStep InsertSheets();
  TStep DeleteSheets();
  TStep Activate();
  TStep SheetSetting();

  std::mt19937& FDice;
  const TModelBook& FModel;
  int FSerial = 0;  // makes names, texts and pictures that differ
};

}  // namespace vantrel::test
