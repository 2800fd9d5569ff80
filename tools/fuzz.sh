#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (installing it when missing) and runs each for SECONDS
# (default 60) on its own corpus under build-fuzz/corpus/. A crash leaves its input in
# build-fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
KAVRA_FUZZ=1 bash tools/setup.sh
mkdir -p build-fuzz/crashes
for harness in fuzz_gateway_answer fuzz_message_lines fuzz_text_numbers fuzz_settings_registry fuzz_hex_cipher; do
  mkdir -p "build-fuzz/corpus/$harness"
  echo "== $harness, $seconds s"
  QT_QPA_PLATFORM=offscreen "build-fuzz/tests/fuzz/$harness" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="build-fuzz/crashes/$harness-" "build-fuzz/corpus/$harness" tests/fuzz/seeds
done
