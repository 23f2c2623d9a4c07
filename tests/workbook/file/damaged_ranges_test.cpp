// Ranges read from a damaged file are made sound when loaded, and edits of the workbook that holds them
// cost what they move.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/core/files.h"
#include "tests/support/failure.h"
#include "tests/support/xls_reader.h"
#include "tests/workbook/file/sheet_records.h"

namespace vantrel::test {
namespace {

// A5:B5 merged, a link on C5, a format on D5:D10 and a comment, a picture and a name around them.
void Furnish(TTestWorkbook& book) {
  for (int row = 1; row <= 12; ++row) book->SetCellValue(row, 4, row);
  book->MergeCells(5, 1, 5, 2);
  book->AddHyperLink({.Left = 3, .Top = 5, .Right = 3, .Bottom = 5}, {.Text = u"https://example.com/"});
  book->AddRange({.Name = u"Band", .RangeFormula = u"=Sheet1!$A$5:$D$5"});
  book->SetCellComment(6, 2, u"note", {.Col1 = 2, .Row1 = 6, .Col2 = 3, .Row2 = 8});
  book->AddImage({}, imgBmp, {.Col1 = 5, .Row1 = 4, .Col2 = 6, .Row2 = 7}, TPictureAnchorType::MoveAndResize);
  TSheetRecords records(book);
  records.AddConditionalFormat(5, 10, 4, AsBytes(std::string_view("\x1D\x01", 2)));  // =TRUE
  records.Open(book);
}

// A report's edits, in one batch: each record of the band copied below the one before, a row deleted.
void Edit(TExcelFile& book) {
  std::vector<TRowEdit> edits;
  for (int copy = 0; copy < 24; ++copy)
    edits.push_back(TRowEdit::InsertAndCopy(5 + copy, 5 + copy, 6 + copy, 1, false));
  edits.push_back(TRowEdit::Delete(3, 1));
  book.ApplyRowEdits(edits);
}

TBaseRecord& LastOf(TBaseRecordList& records, uint16_t id) {
  return *std::ranges::find(records.rbegin(), records.rend(), id, &TBaseRecord::Id);
}

TEST(DamagedRanges, InvertedAreasAreDroppedAndThoseBeyondTheSheetCut) {
  struct TCase {
    const char* name;
    uint16_t id;
    size_t at;  // of the 16-bit field changed
    uint16_t value;
    std::function<std::string(const TTestWorkbook&)> seen;
    const char* expected;
  };
  // How many areas there are, and the rows and columns that they span together.
  const auto summary = [](int count, auto areaOf) {
    if (count == 0) return std::string("none");
    TXlsCellRange hull = areaOf(0);
    for (int i = 1; i < count; ++i) {
      const TXlsCellRange area = areaOf(i);
      hull = {.Left = std::min(hull.Left, area.Left),
              .Top = std::min(hull.Top, area.Top),
              .Right = std::max(hull.Right, area.Right),
              .Bottom = std::max(hull.Bottom, area.Bottom)};
    }
    return fmt::format("{} in R{}C{}:R{}C{}", count, hull.Top, hull.Left, hull.Bottom, hull.Right);
  };
  const auto merges = [&](const TTestWorkbook& book) {
    return summary(book->GetCellMergedListCount(), [&](int i) { return book->GetCellMergedList(i); });
  };
  const auto links = [&](const TTestWorkbook& book) {
    return summary(book->GetHyperLinkCount(), [&](int i) { return book->GetHyperLinkCellRange(i + 1); });
  };
  const auto formats = [&](const TTestWorkbook& book) {
    std::vector<TXlsCellRange> areas;
    for (const TBytes& data : DataOf(book.Records(), rec::kCondFmt)) {
      const ByteView format(data);
      for (size_t at = 14; at < format.size(); at += 8) {
        areas.push_back({.Left = format.U16(at + 4) + 1,
                         .Top = format.U16(at) + 1,
                         .Right = format.U16(at + 6) + 1,
                         .Bottom = format.U16(at + 2) + 1});
      }
    }
    return summary(static_cast<int>(areas.size()), [&](int i) { return areas[i]; });
  };
  // The one changed byte that made a sample template run out of memory: the first row of a merge, 4 (from 0),
  // became 65284.
  const TCase cases[] = {
      {"a merge whose rows are inverted", rec::kMergedCells, 2, 65284, merges, "none"},
      {"a merge beyond the last column", rec::kMergedCells, 8, 300, merges, "25 in R4C1:R28C256"},
      {"a link whose rows are inverted", rec::kHLink, 0, 65284, links, "none"},
      {"a link beyond the last column", rec::kHLink, 6, 300, links, "25 in R4C3:R28C256"},
      {"a format whose columns are inverted", rec::kCondFmt, 18, 200, formats, "none"},
      {"a format beyond the last column", rec::kCondFmt, 20, 400, formats, "1 in R4C4:R33C256"},
  };
  for (const TCase& test : cases) {
    TTestWorkbook book;
    Furnish(book);
    TBaseRecordList records = book.Records();
    LastOf(records, test.id).Bytes().SetU16(test.at, test.value);
    book.OpenRecords(records);
    Edit(*book);
    EXPECT_EQ(test.seen(book), test.expected) << test.name;
  }
}

enum TOutcome { kSaved = 0, kRefused = 1 };

/// Opens the file, edits and saves it in a child process of bounded memory and time, so that a fault that
/// grows without bound shows as a failed child, not as a test that never ends.
int OpenEditAndSave(const std::string& file, const std::filesystem::path& saved) {
  const pid_t child = fork();
  if (child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
#if !defined(__SANITIZE_ADDRESS__)
  constexpr rlim_t kMemory = rlim_t{1} << 30;
  const rlimit memory{kMemory, kMemory};
  setrlimit(RLIMIT_AS, &memory);
#endif
  alarm(20);
  try {
    TTestWorkbook book;
    book.Open(file);
    Edit(*book);
    book->SetAllowOverwritingFiles(true);
    book->Save(false, saved);
  } catch (const Exception& error) {
    _exit(std::string_view(error.what()).empty() ? 2 : kRefused);
  } catch (...) {
    _exit(3);
  }
  _exit(kSaved);
}

// Seeded changes of one to four bytes of the records of a sound workbook: each is opened, edited and
// saved, or refused with a message; whatever is saved opens in a reader that we did not write.
TEST(DamagedRanges, ChangedBytesAreRefusedOrSavedSoundly) {
  constexpr int kMutants = 300;
  TTestWorkbook book;
  Furnish(book);
  TRecordWriter stream;
  stream.Write(book.Records());
  const TBytes sound = ByteView(stream.Bytes()).Copy();
  const TTempDirectory folder("damaged-ranges");
  std::string files;
  std::vector<int> savedSeeds;
  int counts[2] = {};
  for (int seed = 1; seed <= kMutants; ++seed) {
    std::mt19937 random(seed);
    TBytes mutant = sound;
    for (int change = std::uniform_int_distribution(1, 4)(random); change > 0; --change)
      mutant[std::uniform_int_distribution<size_t>(0, mutant.size() - 1)(random)] = random();
    std::string file;
    SaveContainer({}, mutant, [&](ByteView piece) { file += piece.Chars(); });
    const std::filesystem::path saved = folder / fmt::format("{}.xls", seed);
    const int outcome = OpenEditAndSave(file, saved);
    ASSERT_TRUE(outcome == kSaved || outcome == kRefused) << "seed " << seed << ": " << outcome;
    ++counts[outcome];
    if (outcome != kSaved) continue;
    const std::filesystem::path opened = folder / fmt::format("{}-opened.xls", seed);
    std::ofstream(opened, std::ios::binary) << file;
    files += ' ' + ShellQuoted(opened.string()) + ' ' + ShellQuoted(saved.string());
    savedSeeds.push_back(seed);
  }
  EXPECT_GT(counts[kSaved], kMutants / 4);
  // Garbage kept is garbage still: a saved file must open only where the damaged one did.
  const std::string unread = OutputOfPython(VANTREL_SOURCE_DIR "/tests/support/xls_open.py", files);
  for (const int seed : savedSeeds) {
    const auto failed = [&](const std::string& name) {
      return unread.find(fmt::format("/{}:", name)) != std::string::npos;
    };
    EXPECT_TRUE(!failed(fmt::format("{}.xls", seed)) || failed(fmt::format("{}-opened.xls", seed)))
        << "seed " << seed << ": " << unread;
  }
}

}  // namespace
}  // namespace vantrel::test
