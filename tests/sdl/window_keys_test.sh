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
session_name="window keys test"
fail_tail_lines=30
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

start_xvfb
start_program --status
root="$(xdotool search --maxdepth 0 --name '' | head -n 1)"
xdotool windowfocus --sync "$window"

# A fresh settings folder starts on floor 1, with the story, and the status
# says so while it shows.
expect "^screen: intro, floor 1"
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
wait_program
((status == 0)) || fail "exit code $status after quitting"
grep -q "^after .* s: main menu, floor 2" "$work/program.log" || fail "no closing state line"
echo "window keys: $(grep '^after' "$work/program.log")"
