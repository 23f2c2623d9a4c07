// Reading fundclient.xml: the time grows with the file's size alone, whether the file is whole or damaged.
#include <benchmark/benchmark.h>

#include "app/session/xml_values.h"
#include "platform/core/exception.h"
#include "platform/core/files.h"

namespace vantrel::bench {
namespace {

// The configuration path followed by `tags` elements that are never closed, or closed when `whole`.
std::string Settings(int64_t tags, bool whole) {
  std::string text = "<Config>\n<configpath configfilepath=\"conf\"/>\n";
  for (int64_t i = 0; i < tags; ++i) text += "<a>";
  for (int64_t i = 0; whole && i < tags; ++i) text += "</a>";
  return text + (whole ? "</Config>\n" : "");
}

void Read(benchmark::State& state, bool whole) {
  const TTempDirectory folder;
  const std::string text = Settings(state.range(0), whole);
  ReplaceFile(folder / "fundclient.xml", AsBytes(text));
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(
          ReadXmlPath(folder / "fundclient.xml", "Config\\configpath", "configfilepath"));
    } catch (const Exception&) {
      if (whole) throw;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
  state.counters["file_kb"] = static_cast<double>(text.size()) / 1024;
}

// Damaged: 200,000 unclosed tags make a file of 600 KB; fewer tags show how the time scales.
BENCHMARK_CAPTURE(Read, damaged, false)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();
BENCHMARK_CAPTURE(Read, whole, true)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Complexity();

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
