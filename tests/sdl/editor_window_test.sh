#!/usr/bin/env bash
# The authors' editor in the window program under a virtual display, driven
# by synthetic keys and a click as an author drives it: `--edit 7` opens the
# floor, a click on the field edits it, so the first Escape only warns of
# unsaved edits and the second leaves for the main menu. Had the click not
# reached the editor, the first Escape would leave and the second, from the
# main menu, would quit the program. Nothing is saved: no file changes.
# Usage: editor_window_test.sh PATH/TO/upstairs LEVEL_FOLDER
set -euo pipefail

program="$1"
levels="$2"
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
  echo "editor window test: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $(basename "$log")" >&2
    tail -n 20 "$log" >&2 || true
  done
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

before="$(cat "$levels"/Level_*.xml | md5sum)"
Xvfb -displayfd 3 -screen 0 800x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=software
# As in window_program_test.sh: the X libraries keep a little to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" --data-dir "$work/data" --seed 1 --edit 7 >"$work/program.log" 2>"$work/stderr.log" &
game=$!
wait_for 150 xdotool search --name '^Upstairs$' || fail "no window appeared"
window="$(xdotool search --name '^Upstairs$' | head -n 1)"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"

xdotool key --window "$window" Tab r t
xdotool mousemove --window "$window" "$((WIDTH / 2))" "$((HEIGHT / 2))" click 1
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3
kill -0 "$game" 2>/dev/null || fail "the program ended after the first Escape"
xdotool key --window "$window" Escape
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the program ended after the second Escape"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
((status == 0)) || fail "exit code $status after SIGTERM"
grep -q "^after .* s: main menu" "$work/program.log" || fail "the editor did not leave for the main menu"
[[ "$(cat "$levels"/Level_*.xml | md5sum)" == "$before" ]] || fail "a level file changed"
echo "editor window: $(grep '^after' "$work/program.log")"
