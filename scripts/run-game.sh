#!/usr/bin/env bash
# Installs what is needed, builds the game in Release and starts it on the
# sample data in sample/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

builddir=build/release
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=OFF
cmake --build "$builddir" -j "$(nproc)" --target fenhaven

cd sample
exec "../$builddir/App/fenhaven" "$@"
