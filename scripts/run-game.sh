#!/usr/bin/env bash
# Installs what is needed, builds the game in Release, writes the sample's
# data packs into sample/ with the kit in tools/, writes the demo profile
# into the menu's profile 3 unless that slot holds a game, and starts the
# game on it; the game reads its files from the packs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

builddir=build/release
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=OFF
cmake --build "$builddir" -j "$(nproc)" --target fenhaven sample Profile
"$builddir/tools/Profile/Profile" --slot 2 --if-empty

cd sample
exec "../$builddir/App/fenhaven" "$@"
