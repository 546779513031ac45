#!/usr/bin/env bash
# Runs a command on an X server of its own: tests that move the server's pointer and press its
# keys then reach no other test running beside them. Xvfb picks a free display and names it.
set -euo pipefail

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$fifo" 2> /dev/null &
server=$!
trap 'kill "$server" 2> /dev/null || true; wait "$server" 2> /dev/null || true; rm -f "$fifo"' EXIT

read -r display < "$fifo"
DISPLAY=":$display" "$@"
