#!/usr/bin/env bash
# Installs what is missing, builds the programs and runs the delivered example.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" >/dev/null

# famparse on the example specification; the register file it writes:
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/build/famparse/famparse" "$root/examples/mobile.spec" "$work/mobile.reg"
cat "$work/mobile.reg"
