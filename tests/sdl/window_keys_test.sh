#!/usr/bin/env bash
# The window program under a virtual display, played with synthetic keys
# only, from a fresh settings folder: Escape skips the floor-1 story, Enter
# goes through the menu, the floor card and the tutorial window, losing the
# focus pauses play and Escape resumes it, the arrows win floor 1, Escape
# leaves the next floor's card for the main menu and two Escapes there
# quit with exit code 0. A second program on the same settings folder is
# refused meanwhile. Every step waits for the program's own status lines
# (--status), with generous bounds, never for a fixed time alone.
# Usage: window_keys_test.sh PATH/TO/upstairs
set -euo pipefail

program="$1"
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
  echo "window keys test: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $(basename "$log")" >&2
    tail -n 30 "$log" >&2 || true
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

# True once the status output holds at least $2 lines matching $1.
has_lines() {
  (($(grep -c -- "$1" "$work/program.log" || true) >= ${2:-1}))
}

# Waits (up to 60 s: a loaded machine, a sanitizer build) for the status line.
expect() {
  wait_for 600 has_lines "$@" || fail "no status line '$1' (wanted ${2:-1})"
}

key() {
  xdotool key --clearmodifiers "$@"
}

# Presses the key every half second until the status line appears: a
# button takes no tap until it has faded in, for a key as for a finger.
press_until() {
  local key_name="$1" line="$2" count="${3:-1}"
  for ((try = 0; try < 120; ++try)); do
    has_lines "$line" "$count" && return 0
    key "$key_name"
    wait_for 5 has_lines "$line" "$count" && return 0
  done
  fail "'$key_name' never led to '$line'"
}

Xvfb -displayfd 3 -screen 0 800x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=software
# See window_program_test.sh: the X libraries' leftovers are not leaks of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" --data-dir "$work/data" --seed 1 --status >"$work/program.log" 2>"$work/stderr.log" &
game=$!
wait_for 300 xdotool search --name '^Upstairs$' || fail "no window appeared"
window="$(xdotool search --name '^Upstairs$' | head -n 1)"
root="$(xdotool search --maxdepth 0 --name '' | head -n 1)"
xdotool windowfocus --sync "$window"

# A fresh settings folder starts on floor 1, with the story.
expect "^screen: arrival, floor 1"
key Escape
expect "^screen: main menu, floor 1"
kill -0 "$game" 2>/dev/null || fail "Escape during the story quit the program"

# One program per settings folder.
status=0
"$program" --data-dir "$work/data" --seconds 1 >"$work/second.log" 2>&1 || status=$?
((status == 1)) || fail "a second program on the same settings folder ran (exit $status)"
grep -q "already running" "$work/second.log" || fail "the second program did not say why it stopped"

press_until Return "^screen: floor card, floor 1"
press_until Return "^screen: tutorial, floor 1"
press_until Return "^screen: playing, floor 1"

# Away from the window, play pauses; back, Escape resumes it.
xdotool windowfocus --sync "$root"
expect "^focus: lost"
expect "^screen: pause, floor 1"
xdotool windowfocus --sync "$window"
expect "^focus: back"
press_until Escape "^screen: playing, floor 1" 2

# Floor 1: right along the corridor, up, left, up the long shaft, right to the exit.
key Right
expect "^hero: heading right" 1
key Up
expect "^hero: heading up" 1
key Left
expect "^hero: heading left" 1
key Up
expect "^hero: heading up" 2
key Right
expect "^screen: floor card, floor 2"

press_until Escape "^screen: main menu, floor 2"
key Escape Escape
wait_for 300 bash -c "! kill -0 $game" || fail "two Escapes on the main menu did not quit"
status=0
wait "$game" || status=$?
game=""
((status == 0)) || fail "exit code $status after quitting"
grep -q "^after .* s: main menu, floor 2" "$work/program.log" || fail "no closing state line"
echo "window keys: $(grep '^after' "$work/program.log")"
