#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Arguments go to every
# benchmark executable (for example --benchmark_filter=String).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

builddir=build/bench
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=ON
cmake --build "$builddir" -j "$(nproc)"
for exe in "$builddir"/bench/*Bench; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" "$@"
done
