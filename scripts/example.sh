#!/usr/bin/env bash
# Installs what is missing, builds the programs, then builds famcalc for the
# delivered example and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/famcalc/famcalc-build" \
  --famparse "$root/build/famparse/famparse" --famgen "$root/build/famgen/famgen" \
  --source "$root/famcalc/main.cpp" -o "$work/famcalc" \
  "$root/examples/mobile.spec" "$root/examples/mobile.queries"
"$work/famcalc"
