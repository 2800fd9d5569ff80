#!/usr/bin/env bash
# Sets up and starts Kavra Client on the demo program folder demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Kavra Client is a desktop program and needs an X or Wayland display." >&2
  echo "Run it inside a desktop session, or under 'xvfb-run bash tools/demo.sh'." >&2
  exit 1
fi
# The three programs the demo runs; the tests are built by tools/test.sh.
echo "== Building kavra-client, kavra-provision and koneksi into build/ (a first build takes minutes)"
KAVRA_BUILD_TARGETS="kavra-client kavra-provision koneksi" bash tools/setup.sh

# Demo keys, PIN and koneksi login (demo values only; a real terminal gets its own).
DEMO_INSTALLATION_KEY=4B61767261446566656E6365496E7374616C6C
DEMO_TERMINAL_KEY=4B61767261546573745465726D696E6C
DEMO_PIN=123456
# The demo gateway: the simulator on 127.0.0.1, knowing the demo terminal key and PIN.
DEMO_GATEWAY_PORT="${KAVRA_DEMO_GATEWAY_PORT:-8801}"
echo "== Starting the gateway simulator on 127.0.0.1:$DEMO_GATEWAY_PORT"
# What the simulator reports of its failures goes to demo/gateway-simulator.log.
mkdir -p demo
GATEWAY_ERR=demo/gateway-simulator.log
GATEWAY_OUT=$(mktemp)
python3 tools/gateway_simulator.py --port "$DEMO_GATEWAY_PORT" --terminal-key "$DEMO_TERMINAL_KEY" \
  --pin "$DEMO_PIN" >"$GATEWAY_OUT" 2>"$GATEWAY_ERR" &
GATEWAY_PID=$!
trap 'kill "$GATEWAY_PID" 2>/dev/null || true; rm -f "$GATEWAY_OUT"' EXIT
# The client starts only once this simulator listens: its own process still running, having said
# it listens on the port, and the port answering. Otherwise (the port taken by another program, a
# port that is no number) the client would talk to whatever holds the port, or to nothing.
gateway_listening() {
  kill -0 "$GATEWAY_PID" 2>/dev/null &&
    grep -qx "LISTENING $DEMO_GATEWAY_PORT" "$GATEWAY_OUT" &&
    (exec 3<>"/dev/tcp/127.0.0.1/$DEMO_GATEWAY_PORT") 2>/dev/null
}
for _ in $(seq 100); do
  gateway_listening && break
  kill -0 "$GATEWAY_PID" 2>/dev/null || break
  sleep 0.1
done
if ! gateway_listening; then
  echo "The gateway simulator could not listen on 127.0.0.1:$DEMO_GATEWAY_PORT: $(tail -n 1 "$GATEWAY_ERR")" >&2
  echo "Is another program using that port? Choose another with KAVRA_DEMO_GATEWAY_PORT," \
    "e.g. KAVRA_DEMO_GATEWAY_PORT=8802 bash tools/demo.sh" >&2
  exit 1
fi
# The client's gateway is the simulator just started, whatever an earlier start stored: the host
# and port are replaced together, everything else demo/ holds is kept.
echo "== Provisioning the demo program folder demo/ (its gateway: the simulator on 127.0.0.1:$DEMO_GATEWAY_PORT)"
printf '%s\n' "$DEMO_PIN" | build/src/apps/kavra-provision --home "$PWD/demo" \
  --gateway "127.0.0.1:$DEMO_GATEWAY_PORT" --replace-gateway \
  --installation-key "$DEMO_INSTALLATION_KEY" --terminal-key "$DEMO_TERMINAL_KEY" --pin - \
  --koneksi-user teknisi --koneksi-password demo-koneksi \
  --terminal-id 1001 --pos-stand-in pos.db --receipt menurun,printer2
# The stand-in settles every top-up as the store's till would once the customer paid, so the demo
# staff can sell one top-up after another (tools/pos_till.sql).
sqlite3 demo/pos.db <tools/pos_till.sql
# Receipts of the demo go to files: page receipts as PDF files, line-printer receipts to one file;
# the print dialog of a report offers a PDF file in the same folder.
export KAVRA_PRINT_TO_PDF="${KAVRA_PRINT_TO_PDF:-$PWD/demo/printed}"
export KAVRA_LPT1="${KAVRA_LPT1:-$PWD/demo/printed/LPT1.prn}"
mkdir -p "$KAVRA_PRINT_TO_PDF" "$(dirname "$KAVRA_LPT1")"
# Exits non-zero when the client refuses to start (another copy runs on demo/).
echo "== Starting Kavra Client on demo/ (log in as KASIR01, PIN 1234); printed output goes to $KAVRA_PRINT_TO_PDF"
build/src/apps/kavra-client --home "$PWD/demo"
