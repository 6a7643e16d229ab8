#!/usr/bin/env bash
# The authors' editor in the window program under a virtual display, driven
# by synthetic keys and a click as an author drives it: `--edit 83` opens
# the floor (and --status says "editor", never "playing"); V solves it
# beside the window while a P pressed at once is refused, and the verdict
# comes in plain words; a click on the field edits it, so the first Escape
# only warns of unsaved edits and the second leaves for the main menu. Had
# the click not reached the editor, the first Escape would leave and the
# second, from the main menu, would quit the program. Nothing is saved: no
# file changes.
# Usage: editor_window_test.sh PATH/TO/upstairs LEVEL_FOLDER
set -euo pipefail

program="$1"
levels="$2"
session_name="editor window test"
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

before="$(cat "$levels"/Level_*.xml | md5sum)"
start_xvfb
start_program --edit 83 --status
wait_for 300 grep -q "^screen: editor, floor 83" "$work/program.log" || fail "--status did not say the editor shows"
eval "$(xdotool getwindowgeometry --shell "$window")"

# V: the solver works beside the window; a P pressed meanwhile is refused,
# not run after the verdict.
xdotool key --window "$window" v p
wait_for 300 grep -q "^editor: solving" "$work/program.log" || fail "V did not start the solver"
wait_for 600 grep -q "^editor: Solved: " "$work/program.log" || fail "no plain verdict after V"
sleep 0.5
if grep -q "^screen: playing" "$work/program.log"; then fail "the P pressed while solving ran a test play"; fi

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
wait_program
((status == 0)) || fail "exit code $status after SIGTERM"
grep -q "^after .* s: main menu" "$work/program.log" || fail "the editor did not leave for the main menu"
if grep -q "^screen: playing" "$work/program.log"; then fail "--status called the editor play"; fi
grep -q "^screen: main menu, floor 83" "$work/program.log" || fail "--status did not follow the editor to the main menu"
[[ "$(cat "$levels"/Level_*.xml | md5sum)" == "$before" ]] || fail "a level file changed"
echo "editor window: $(grep '^after' "$work/program.log")"
