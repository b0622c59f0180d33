#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
#   scripts/run-tests.sh              plain build in build/tests
#   scripts/run-tests.sh --sanitize   AddressSanitizer + UBSan build in build/sanitize (what CI runs)
#   scripts/run-tests.sh --thread     ThreadSanitizer build in build/thread (try it with -R Stream|Timer|Music)
# Extra arguments after the options go to ctest (for example -R LibraryCore).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=OFF
thread=OFF
builddir=build/tests
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=ON
  builddir=build/sanitize
  shift
elif [ "${1:-}" = "--thread" ]; then
  thread=ON
  builddir=build/thread
  shift
fi

bash scripts/install-deps.sh

jobs=${JOBS:-$(nproc)}
cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFENHAVEN_SANITIZE="$sanitize" -DFENHAVEN_TSAN="$thread" -DFENHAVEN_TESTS=ON -DFENHAVEN_BENCH=ON
cmake --build "$builddir" -j "$jobs"

# Mesa's driver leaks at unload, which only the leak checker minds; tests that
# open a GL context set detect_leaks=0 themselves through their environment.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$builddir" --output-on-failure -j "$jobs" "$@"
