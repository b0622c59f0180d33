#!/usr/bin/env bash
# Builds one libFuzzer target under clang and runs it on its seed corpus.
#   scripts/fuzz.sh Name [libFuzzer options, e.g. -runs=1000000]
# Name is the folder fuzz/Name; the target is FuzzName.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?name of a folder under fuzz/}
shift

bash scripts/install-deps.sh

builddir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFENHAVEN_FUZZ=ON -DFENHAVEN_SANITIZE=ON -DFENHAVEN_TESTS=OFF -DFENHAVEN_BENCH=OFF
cmake --build "$builddir" -j "$(nproc)" --target "Fuzz$name"
work=$(mktemp -d)
"$builddir/fuzz/$name/Fuzz$name" "$work" "fuzz/$name/corpus" "$@"
