#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the suite once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak detection on) in build-asan/ and runs it again. Any sanitizer
# report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash tools/setup.sh
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
cd build-asan
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1" \
LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --output-on-failure --parallel "$jobs" --timeout 600
