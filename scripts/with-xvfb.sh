#!/bin/bash
# Runs a command under a virtual X display of its own (Xvfb with Mesa's
# software renderer), then stops the display. Usage: with-xvfb.sh command [args...]
# XVFB_SCREEN sets the screen, width x height x depth (default 1920x1080x24).
set -euo pipefail

fdfile=$(mktemp)
trap 'rm -f "$fdfile"' EXIT
# -displayfd makes Xvfb choose a free display number and write it when ready.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$fdfile"' EXIT

for _ in $(seq 1 300); do
    [ -s "$fdfile" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-xvfb: Xvfb failed to start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$fdfile" ] || { echo "with-xvfb: Xvfb did not report a display" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$fdfile")"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
