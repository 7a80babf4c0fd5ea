// prefixMe on growing terms: sums, compositions and deep nestings, with and
// without a missing last ')'. The reported complexity should be O(N).
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "famparse/Infix2Prefix.h"

namespace {

// Joins n operands with n - 1 operators: n = 3 and '+' give x0+x1+x2, while 0 and 1 both give x0.
std::string sum(std::size_t n, char op) {
  std::string out = "x0";
  // The parentheses make a std::string first; op + "x" alone would be pointer arithmetic on the
  // literal.
  for (std::size_t i = 1; i < n; ++i) out += op + ("x" + std::to_string(i));
  return out;
}

// With closed false, depth must be at least 1, since the unsigned depth - 1 would wrap at 0. Depth
// 2 then gives ((a+b).
std::string nested(std::size_t depth, bool closed) {
  std::string out(depth, '(');
  out += "a+b";
  out += std::string(closed ? depth : depth - 1, ')');
  return out;
}

// The caller builds term beforehand, so only prefixMe is timed. N is the operand count or depth,
// not the length in characters.
void run(benchmark::State& state, const std::string& term) {
  for (auto _ : state) benchmark::DoNotOptimize(Infix2Prefix::prefixMe(term));
  state.SetComplexityN(state.range(0));
}

void Sum(benchmark::State& s) { run(s, sum(static_cast<std::size_t>(s.range(0)), '+')); }
void Composition(benchmark::State& s) { run(s, sum(static_cast<std::size_t>(s.range(0)), '.')); }
void Nested(benchmark::State& s) { run(s, nested(static_cast<std::size_t>(s.range(0)), true)); }
void NestedMissingLastParen(benchmark::State& s) { run(s, "c+" + nested(static_cast<std::size_t>(s.range(0)), false)); }

BENCHMARK(Sum)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();
BENCHMARK(Composition)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();
BENCHMARK(Nested)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();
BENCHMARK(NestedMissingLastParen)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // Without this call the program would stay in the plain "C" locale while the benchmarks run.
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
