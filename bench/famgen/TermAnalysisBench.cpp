// The pure term analysis on sums of many summands, the shape whose left
// operands nest deepest: takeTerm, the right operand of the whole term, and
// the rendering of a ground sum. Run with --benchmark_filter as needed.
#include <benchmark/benchmark.h>

#include <string>

#include "famgen/Eval.h"
#include "famgen/TermAnalysis.h"

namespace {

// The prefix term of x1 + x2 + ... + xn: n-1 operators, then xn ... x1.
std::string sumOf(int tokens, bool ground) {
  int summands = (tokens + 1) / 2;
  std::string term;
  for (int i = 1; i < summands; ++i) term += "+ ";
  for (int i = summands; i >= 1; --i) {
    term += ground ? (i % 2 ? "1" : "0") : "feature" + std::to_string(i);
    if (i > 1) term += ' ';
  }
  return term;
}

void BM_TakeTerm(benchmark::State& state) {
  std::string term = sumOf(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(TermAnalysis::takeTerm(term));
}

void BM_RightTerm(benchmark::State& state) {
  std::string term = sumOf(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(TermAnalysis::getRightTerm(term));
}

void BM_GroundTerm(benchmark::State& state) {
  std::string term = sumOf(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(TermAnalysis::isGroundTerm(term));
}

void BM_Eval(benchmark::State& state) {
  std::string term = sumOf(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(Eval::eval(term));
}

BENCHMARK(BM_TakeTerm)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RightTerm)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundTerm)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Eval)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
