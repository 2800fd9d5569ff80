#!/usr/bin/env bash
# Sets up and starts Kavra Client on the demo program folder demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Kavra Client is a desktop program and needs an X or Wayland display." >&2
  echo "Run it inside a desktop session, or under 'xvfb-run bash tools/demo.sh'." >&2
  exit 1
fi
exec build/src/apps/kavra-client --home "$PWD/demo"
