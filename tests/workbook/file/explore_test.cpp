// Random sequences of operations, applied to a workbook and to the model of what each promises. After each
// step the two must agree, before and after a save and a reopening; an operation that fails must leave the
// saved bytes as they were. A failure prints its seed and its steps. VANTREL_EXPLORE_SEED replays one seed,
// VANTREL_EXPLORE_STEPS sets the steps of each seed and VANTREL_EXPLORE_SEEDS how many seeds run.
#include <cstdlib>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/failure.h"
#include "tests/support/printers.h"
#include "tests/workbook/file/explore_checks.h"
#include "tests/workbook/file/explore_steps.h"

namespace vantrel::test {
namespace {

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

class TExplorer {
 public:
  explicit TExplorer(unsigned seed) : FSeed(seed), FSteps(FDice, FModel) {
    FDefaults = ReadPrinterDefaults(*FBook);
  }

  void Run(int steps) {
    for (int step = 1; step <= steps && !testing::Test::HasFailure(); ++step) {
      // An exception outside the operation itself, in reading or reopening the workbook, is a failure too.
      if (const std::string failure = FailureOf([&] { Step(); }); failure != "(no failure)")
        ADD_FAILURE() << "it threw: " << failure;
      if (testing::Test::HasFailure()) ADD_FAILURE() << Replay();
    }
  }

 private:
  void Step() {
    TStep step = FSteps.Next(*FBook);
    FLog.push_back(step.description);
    const std::string before = FBook.Saved();
    TModelBook next = FModel;
    const TOutcome expected = step.model(next);
    const std::string failure = FailureOf([&] { step.engine(*FBook); });
    if (failure != "(no failure)") {
      EXPECT_NE(expected, TOutcome::Succeeds) << "it failed: " << failure;
      EXPECT_TRUE(FBook.Saved() == before) << "the failure \"" << failure << "\" changed the workbook";
      if (FBook.Saved() != before) FBook.Open(before);
    } else {
      EXPECT_NE(expected, TOutcome::Fails) << "it did not fail";
      FModel = std::move(next);
    }
    ExpectLike(FModel, *FBook, FDefaults, "after the step");
    FBook.Reopen();
    FBook->SetActiveSheet(FModel.active);
    ExpectLike(FModel, *FBook, FDefaults, "after reopening");
  }

  std::string Replay() const {
    std::string text = fmt::format("seed {}; replay with VANTREL_EXPLORE_SEED={} VANTREL_EXPLORE_STEPS={}\n",
                                   FSeed, FSeed, FLog.size());
    for (size_t at = 0; at < FLog.size(); ++at) text += fmt::format("{:5}. {}\n", at + 1, FLog[at]);
    return text;
  }

  unsigned FSeed;
  std::mt19937 FDice{FSeed};
  TModelBook FModel;
  TStepMaker FSteps;
  TTestWorkbook FBook;
  std::map<int, int> FDefaults;
  std::vector<std::string> FLog;
};

TEST(Explore, EveryOperationKeepsItsPromiseAndAFailureChangesNothing) {
  const int steps = FromEnvironment("VANTREL_EXPLORE_STEPS", 100);
  if (const char* seed = std::getenv("VANTREL_EXPLORE_SEED")) {
    TExplorer(static_cast<unsigned>(std::atoi(seed))).Run(steps);
    return;
  }
  const int seeds = FromEnvironment("VANTREL_EXPLORE_SEEDS", 3);
  for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) TExplorer(seed).Run(steps);
}

}  // namespace
}  // namespace vantrel::test
