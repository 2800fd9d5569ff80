#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (installing it when missing) and runs each for SECONDS
# (default 60) on its own corpus under build-fuzz/corpus/, seeded from tests/fuzz/seeds/. A crash
# or sanitizer report leaves its input in build-fuzz/crashes/; the other harnesses still run, and
# the script fails at the end. The log of each run is build-fuzz/logs/<harness>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
KAVRA_FUZZ=1 bash tools/setup.sh
mkdir -p build-fuzz/crashes build-fuzz/logs
# The settings harness writes a file per input: on a memory file system that costs no disk sync.
scratch="$(mktemp -d -p /dev/shm kavra-fuzz.XXXXXX 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=()
for harness in fuzz_gateway_answer fuzz_message_lines fuzz_text_numbers fuzz_settings_registry fuzz_hex_cipher \
    fuzz_postpaid_copies; do
  mkdir -p "build-fuzz/corpus/$harness"
  options=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="build-fuzz/crashes/$harness-")
  [ -f "tests/fuzz/${harness#fuzz_}.dict" ] && options+=(-dict="tests/fuzz/${harness#fuzz_}.dict")
  echo "== $harness, $seconds s"
  # Font caches that the page copies fill stay until exit, as in the sanitizer run of the suite.
  if TMPDIR="$scratch" QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0" \
      "build-fuzz/tests/fuzz/$harness" "${options[@]}" \
      "build-fuzz/corpus/$harness" tests/fuzz/seeds >"build-fuzz/logs/$harness.log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "build-fuzz/logs/$harness.log" || true
  else
    failed+=("$harness")
    grep -E 'ERROR|SUMMARY|runtime error|differs|Test unit written' "build-fuzz/logs/$harness.log" || true
  fi
done
if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]} (inputs in build-fuzz/crashes/)"
  exit 1
fi
echo "No findings."
