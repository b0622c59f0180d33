#!/usr/bin/env bash
# Loads all 32,000 seeded one-byte changes of the sample's big dog and its
# running loop through the engine's Sinew scene on the null device (the test
# runs the first few hundred on every build). Each gives a model or a refusal
# with a log line; a crash fails the run, and so does a hang (an hour at most).
#   scripts/model-sweep.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
builddir=${1:-build}
cmake --build "$builddir" --target LibraryGraphicsSinewTests
FENHAVEN_MODEL_SWEEP=32000 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 3600 \
  "$builddir/tests/LibraryGraphicsSinewTests" --gtest_filter='*OneByteChangesOfTheSample*'
