#!/usr/bin/env bash
# Installs what is needed, builds the game in Release, writes the sample
# data into sample/ with the kit in tools/ (the loose files, then the data
# packs made from them) and starts the game on it; the game reads its
# files from the packs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

builddir=build/release
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=OFF
cmake --build "$builddir" -j "$(nproc)" --target fenhaven sample

cd sample
exec "../$builddir/App/fenhaven" "$@"
