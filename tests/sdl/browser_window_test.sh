#!/usr/bin/env bash
# The level browser in the window program under a virtual display, as a
# player meets it after `scripts/play`: F2 lists the 100 shipped floors;
# opened during play it pauses the floor first (Escape closes it onto the
# pause window); a mouse drag that starts on a floor's name scrolls the list
# and chooses nothing; the wheel scrolls; the arrows move a highlight and
# Enter starts the highlighted floor. Every step waits for the program's own
# status lines (--status).
# Usage: browser_window_test.sh PATH/TO/upstairs
set -euo pipefail

program="$1"
session_name="browser window test"
fail_tail_lines=30
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

# The last line about what the browser shows.
last_view() {
  grep "^browser: .* in view" "$work/program.log" | tail -n 1
}

start_xvfb
start_program --status --floor 3
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

expect "^screen: arrival, floor 3"
key Escape
expect "^screen: main menu, floor 3"
key F2
expect "^browser: 100 level files, Level_... to Level_... in view"
key Escape
expect "^screen: main menu, floor 3" 2

press_until Return "^screen: playing, floor 3"
key F2
expect "^screen: level browser, floor 3" 2
key Escape
expect "^screen: pause, floor 3"

# A drag from a name in the middle of the list, upwards by a third of the window.
key F2
expect "^screen: level browser, floor 3" 3
wait_for 100 test -n "$(last_view)"
before="$(last_view)"
x=$((WIDTH / 2))
y=$((HEIGHT / 2))
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
for ((step = 1; step <= 10; ++step)); do
  xdotool mousemove --window "$window" "$x" "$((y - step * HEIGHT / 30))"
  sleep 0.03
done
xdotool mouseup 1
wait_for 100 bash -c "[[ \"\$(grep '^browser: .* in view' '$work/program.log' | tail -n 1)\" != '$before' ]]" ||
  fail "a drag on a name did not scroll the list ($before)"
sleep 0.5
[[ "$(grep '^screen: ' "$work/program.log" | tail -n 1)" == "screen: level browser, floor 3" ]] ||
  fail "a drag on a name left the browser"

before="$(last_view)"
xdotool click --repeat 3 --delay 50 5
wait_for 100 bash -c "[[ \"\$(grep '^browser: .* in view' '$work/program.log' | tail -n 1)\" != '$before' ]]" ||
  fail "the wheel did not scroll the list ($before)"

key Down Down
expect "^browser: highlight on Level_"
sleep 0.3
chosen="$(grep '^browser: highlight on' "$work/program.log" | tail -n 1 | sed 's/.*Level_0*//')"
key Return
expect "^screen: \(playing\|tutorial\), floor $chosen$"

kill -TERM "$game"
wait_program
((status == 0)) || fail "exit code $status after SIGTERM"
echo "browser window: $(grep -c '^browser: ' "$work/program.log") browser lines, floor $chosen chosen by keys"
