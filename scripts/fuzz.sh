#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# top of its seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFAM_FUZZ=ON -DFAM_BUILD_TESTS=OFF -DFAM_BUILD_BENCH=OFF -DFAM_COMPONENTS="famparse;famgen" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
export LC_ALL=C.UTF-8
for name in infix2prefix register_line famgen_reader; do
  found="$(mktemp -d)"
  artifacts="$(mktemp -d)"
  echo "fuzzing $name for ${seconds}s"
  if ! "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=2048 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$artifacts/" \
      "$found" "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name" >"$artifacts/log" 2>&1; then
    tail -40 "$artifacts/log"
    echo "fuzz target $name failed; the input is in $artifacts" >&2
    exit 1
  fi
  rm -rf "$found" "$artifacts"
done
