#!/usr/bin/env bash
# Sets up, builds every test and every benchmark (the benchmarks are built, not run: none of them
# stops building unseen) and runs every test; then builds the suite once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak detection on) in build-asan/ and runs it again. Any sanitizer
# report fails the run. Last, the fuzz harnesses are built with clang in build-fuzz/ and each runs
# for a few seconds (KAVRA_FUZZ_SECONDS, default 5) on its corpus, so that none of them stops
# building or crashes unseen; a finding fails the run (docs/fuzzing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash tools/setup.sh -DKAVRA_BUILD_BENCH=ON
echo "== Running the suite in build/"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
echo "== Configuring build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRA_SANITIZE=ON
echo "== Building the suite in build-asan/ ($jobs jobs)"
cmake --build build-asan --parallel "$jobs"
echo "== Running the suite in build-asan/"
(
  cd build-asan
  # intercept_tls_get_addr=0: with this compiler's runtime, the leak check's tracer can read a
  # bogus dynamic-TLS record of the main thread at exit and crash ("Tracer caught signal 11"),
  # a crash of the runtime itself, not a finding in the program. Without the interception the leak check
  # still runs whole; a pointer kept only in a loaded library's thread-local storage could then be
  # reported as a leak, never hidden.
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0" \
  LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --output-on-failure --parallel "$jobs" --timeout 600
)

echo "== Building and briefly running the fuzz harnesses in build-fuzz/"
bash tools/fuzz.sh "${KAVRA_FUZZ_SECONDS:-5}"
