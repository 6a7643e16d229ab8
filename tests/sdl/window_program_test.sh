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
  echo "window program test: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $(basename "$log")" >&2
    tail -n 20 "$log" >&2 || true
  done
  exit 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  local tries="$1"
  shift
  for ((i = 0; i < tries; ++i)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 800x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# SDL's software renderer: the same pictures on every machine, with or
# without a GL driver.
export SDL_RENDER_DRIVER=software
# Under the sanitizers, leaks are not looked for here: the X libraries that
# SDL loads keep a few hundred bytes to the end and are unloaded before the
# leak check can name them. The renderer, fonts and mixer are leak-checked
# by sdl_tests, offscreen.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" --data-dir "$work/data" --seed 1 "$@" >"$work/program.log" 2>"$work/stderr.log" &
game=$!
wait_for 150 xdotool search --name '^Upstairs$' || fail "no window appeared"
window="$(xdotool search --name '^Upstairs$' | head -n 1)"

# The launch scene hands over to the main menu after 1.5 s.
sleep 2
# Sets WINDOW, X, Y, WIDTH, HEIGHT and SCREEN.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" "$((WIDTH / 2))" "$((HEIGHT * 3 / 4))" click 1
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the program ended by itself"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
((status == 0)) || fail "exit code $status after SIGTERM"
grep -q "^after .* s: main menu\|^after .* s: playing" "$work/program.log" || fail "no closing state line"
! grep -h "audio: " "$work/program.log" "$work/stderr.log" || fail "the sound did not open or load"
if [[ " $* " == *" --renderer gles "* ]]; then
  grep -q "^window: GL ES renderer on OpenGL ES" "$work/stderr.log" || fail "the window has no GL ES renderer"
fi
echo "window program: $(grep '^after' "$work/program.log")"
