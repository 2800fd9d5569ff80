#!/usr/bin/env bash
# Sets up and starts Kavra Client on the demo program folder demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

# Demo keys, PIN and koneksi login (demo values only; a real terminal gets its own).
DEMO_INSTALLATION_KEY=4B61767261446566656E6365496E7374616C6C
DEMO_TERMINAL_KEY=4B61767261546573745465726D696E6C
DEMO_PIN=123456
# The demo gateway: the simulator on 127.0.0.1, knowing the demo terminal key and PIN.
DEMO_GATEWAY_PORT="${KAVRA_DEMO_GATEWAY_PORT:-8801}"
python3 tools/gateway_simulator.py --port "$DEMO_GATEWAY_PORT" --terminal-key "$DEMO_TERMINAL_KEY" \
  --pin "$DEMO_PIN" >/dev/null &
GATEWAY_PID=$!
trap 'kill "$GATEWAY_PID" 2>/dev/null || true' EXIT
printf '%s\n' "$DEMO_PIN" | build/src/apps/kavra-provision --home "$PWD/demo" \
  --gateway "127.0.0.1:$DEMO_GATEWAY_PORT" \
  --installation-key "$DEMO_INSTALLATION_KEY" --terminal-key "$DEMO_TERMINAL_KEY" --pin - \
  --koneksi-user teknisi --koneksi-password demo-koneksi \
  --terminal-id 1001 --pos-stand-in pos.db
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Kavra Client is a desktop program and needs an X or Wayland display." >&2
  echo "Run it inside a desktop session, or under 'xvfb-run bash tools/demo.sh'." >&2
  exit 1
fi
# Receipts of the demo go to files: page receipts as PDF files, line-printer receipts to one file.
export KAVRA_PRINT_TO_PDF="${KAVRA_PRINT_TO_PDF:-$PWD/demo/printed}"
export KAVRA_LPT1="${KAVRA_LPT1:-$PWD/demo/printed/LPT1.prn}"
mkdir -p "$KAVRA_PRINT_TO_PDF" "$(dirname "$KAVRA_LPT1")"
build/src/apps/kavra-client --home "$PWD/demo"
