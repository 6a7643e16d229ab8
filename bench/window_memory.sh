#!/usr/bin/env bash
# The window program's peak resident memory over a stretch of floor play:
# under a virtual display it starts the game, presses the main menu's play
# button and the floor card's, steers the hero left and right once a second
# for SECONDS (default 10) of play, and prints the process's high
# water mark of resident memory (VmHWM) beside the aim of 150 MB. Options
# after SECONDS go to the program (e.g. --renderer gles).
# Usage: window_memory.sh PATH/TO/upstairs [SECONDS [OPTION...]]
set -euo pipefail

program="$1"
seconds="${2:-10}"
shift $(($# >= 2 ? 2 : 1))
session_name="window memory"
# shellcheck source=SCRIPTDIR/../tests/sdl/xvfb_session.sh
source "$(dirname "$0")/../tests/sdl/xvfb_session.sh"

start_xvfb
# The memory of the renderer SDL picks by itself, as a player's window has.
unset SDL_RENDER_DRIVER

# Floor 22 has no tutorial window, so play starts on the floor card's button,
# and no zombie, hole or darkness, so a hero steered blind stays in play for
# as long as the stretch lasts.
start_program --floor 22 "$@"
# The launch scene, then the main menu's fade-in. The two presses go three
# times, for a machine slow to bring up the menu: on a floor in play they
# are taps on the field.
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
# Design points (640 × 1136, y down) to the window's.
click() {
  xdotool mousemove --window "$window" "$(($1 * WIDTH / 640))" "$(($2 * HEIGHT / 1136))"
  sleep 0.2
  xdotool click 1
}
for _ in 1 2 3; do
  click 497 443 # the main menu's PLAY
  sleep 1
  click 320 880 # the floor card's play button
  sleep 1
done
# Left and right only: he keeps to one row and never finds the exit.
keys=(Left Right)
for ((s = 0; s < seconds; ++s)); do
  xdotool key --window "$window" "${keys[s % 2]}"
  sleep 1
done
kill -0 "$game" 2>/dev/null || fail "the program ended by itself"
peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")"
kill -TERM "$game"
wait_program
grep -q "^after .* s: playing" "$work/program.log" || fail "the floor was not in play: $(cat "$work/program.log")"
renderer="sdl"
[[ " $* " == *" --renderer gles "* ]] && renderer="gles"
peak_mb=$(((peak_kb + 1023) / 1024))
verdict="met"
((peak_mb <= 150)) || verdict="missed"
echo "window memory ($renderer renderer, $seconds s of floor play): peak resident ${peak_mb} MB, aim 150 MB: $verdict"
