#!/usr/bin/env bash
# The window program's peak resident memory over a stretch of floor play:
# under a virtual display it starts the game, presses the main menu's play
# button and the floor card's, steers the hero with the arrow keys once a
# second for SECONDS (default 10) of play, and prints the process's high
# water mark of resident memory (VmHWM) beside the aim of 150 MB. Options
# after SECONDS go to the program (e.g. --renderer gles).
# Usage: window_memory.sh PATH/TO/upstairs [SECONDS [OPTION...]]
set -euo pipefail

program="$1"
seconds="${2:-10}"
shift $(($# >= 2 ? 2 : 1))
work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
  [[ -n "$game" ]] && kill -KILL "$game" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill -TERM "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window memory: $*" >&2
  tail -n 20 "$work/stderr.log" >&2 2>/dev/null || true
  exit 1
}

wait_for() {
  local tries="$1"
  shift
  for ((i = 0; i < tries; ++i)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 800x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy

# Floor 3 has no tutorial window: play starts on the floor card's button.
"$program" --data-dir "$work/data" --seed 1 --floor 3 "$@" >"$work/program.log" 2>"$work/stderr.log" &
game=$!
wait_for 150 xdotool search --name '^Upstairs$' || fail "no window appeared"
window="$(xdotool search --name '^Upstairs$' | head -n 1)"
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
keys=(Left Up Right Down)
for ((s = 0; s < seconds; ++s)); do
  xdotool key --window "$window" "${keys[s % 4]}"
  sleep 1
done
kill -0 "$game" 2>/dev/null || fail "the program ended by itself"
peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")"
kill -TERM "$game"
wait "$game" || true
game=""
grep -q "^after .* s: playing" "$work/program.log" || fail "the floor was not in play: $(cat "$work/program.log")"
renderer="sdl"
[[ " $* " == *" --renderer gles "* ]] && renderer="gles"
peak_mb=$(((peak_kb + 1023) / 1024))
verdict="met"
((peak_mb <= 150)) || verdict="missed"
echo "window memory ($renderer renderer, $seconds s of floor play): peak resident ${peak_mb} MB, aim 150 MB: $verdict"
