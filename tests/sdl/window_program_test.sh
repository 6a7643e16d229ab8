#!/usr/bin/env bash
# The window program under a virtual display: it opens its window, plays the
# launch scene into the main menu, takes a click, and closes cleanly (exit
# code 0) on SIGTERM, which SDL turns into a quit event. No sound card is
# needed: SDL's dummy audio driver stands in, and the mixer must load every
# sound the game preloads (it logs "audio: ..." for one it cannot). Options
# after the program's path go to it (--renderer gles: the GL ES renderer in
# an ES 2.0 context of Mesa's software driver).
# Usage: window_program_test.sh PATH/TO/upstairs [OPTION...]
set -euo pipefail

program="$1"
shift
session_name="window program test"
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

start_xvfb
start_program "$@"

# The launch scene hands over to the main menu after 1.5 s.
sleep 2
# Sets WINDOW, X, Y, WIDTH, HEIGHT and SCREEN.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" "$((WIDTH / 2))" "$((HEIGHT * 3 / 4))" click 1
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the program ended by itself"

kill -TERM "$game"
wait_program
((status == 0)) || fail "exit code $status after SIGTERM"
grep -q "^after .* s: [a-z ]*, floor [0-9]*, " "$work/program.log" || fail "no closing state line"
! grep -h "audio: " "$work/program.log" "$work/stderr.log" || fail "the sound did not open or load"
if [[ " $* " == *" --renderer gles "* ]]; then
  grep -q "^window: GL ES renderer on OpenGL ES" "$work/stderr.log" || fail "the window has no GL ES renderer"
fi
echo "window program: $(grep '^after' "$work/program.log")"
