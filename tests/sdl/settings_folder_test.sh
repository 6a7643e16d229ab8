#!/usr/bin/env bash
# The settings folder deleted under the window program while it plays: the
# program makes it again within a few seconds, with a settings file that
# holds this run's progress, says so on screen, keeps the folder locked
# against a second program, and at quit has lost nothing.
# Usage: settings_folder_test.sh PATH/TO/upstairs
set -euo pipefail

program="$1"
session_name="settings folder test"
fail_tail_lines=30
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

start_xvfb
start_program --status --floor 3
xdotool windowfocus --sync "$window"
expect "^screen: arrival, floor 3"
xdotool key --clearmodifiers Escape
expect "^screen: main menu, floor 3"

rm -rf "$work/data"
wait_for 100 test -s "$work/data/settings.db" || fail "the deleted settings folder was not made again"
wait_for 50 grep -q "notice: The settings folder was deleted" "$work/stderr.log" "$work/program.log" ||
  fail "the player was not told that the settings folder was deleted"

status=0
"$program" --data-dir "$work/data" --seconds 1 >"$work/second.log" 2>&1 || status=$?
((status == 1)) || fail "a second program ran on the made-again settings folder (exit $status)"

kill -TERM "$game"
wait_program
((status == 0)) || fail "exit code $status after SIGTERM"
if grep -h "are lost\|readonly database" "$work/stderr.log" "$work/program.log"; then
  fail "progress was lost after the folder was made again"
fi
floor="$(python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from kv where key = ?", ("curLevel",)).fetchone()
print(row[0] if row else "none")' "$work/data/settings.db")"
[[ "$floor" == "3" ]] || fail "the made-again settings file holds floor '$floor', not 3"
echo "settings folder: made again, floor $floor kept, a second program refused"
