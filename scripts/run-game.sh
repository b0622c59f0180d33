#!/usr/bin/env bash
# Installs what is needed, builds the game in Release, writes the sample
# data into sample/ with the kit in tools/ and starts the game on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

builddir=build/release
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=OFF
cmake --build "$builddir" -j "$(nproc)" --target fenhaven sample

cd sample
exec "../$builddir/App/fenhaven" "$@"
