#!/usr/bin/env bash
# Frames a second the window program shows on each screen that holds still:
# under a virtual display, with the present counter preloaded
# (presents/PresentCounter.cpp), it plays from a fresh settings folder with
# keys as a player would, waits out each screen's arrival, then counts the
# frames shown over SECONDS (default 3). The floor card, the tutorial window
# (its play button comes in after 3.5 s), the pause window and the
# game-over screen aim at 0: nothing on them moves once they are in. The
# main menu (the helicopter's rotor turns) and floor play are shown beside
# them for scale. Options after SECONDS go to the program (e.g. --renderer
# gles).
# Usage: window_presents.sh PATH/TO/upstairs [SECONDS [OPTION...]]
set -euo pipefail

program="$1"
seconds="${2:-3}"
shift $(($# >= 2 ? 2 : 1))
session_name="window presents"
fail_tail_lines=30
# shellcheck source=SCRIPTDIR/../tests/sdl/xvfb_session.sh
source "$(dirname "$0")/../tests/sdl/xvfb_session.sh"

counter="$(dirname "$program")/../../bench/libupstairs_present_counter.so"
[[ -f "$counter" ]] || fail "no present counter beside the program: $counter"
counter="$(cd "$(dirname "$counter")" && pwd)/$(basename "$counter")"

renderer="sdl"
[[ " $* " == *" --renderer gles "* ]] && renderer="gles"
results=()
still_missed=0
# Counts the frames shown over $seconds once the screen has arrived, $3
# seconds (default 2) after its status line.
measure() {
  local name="$1" still="$2"
  sleep "${3:-2}"
  local before after
  before="$(stat -c %s "$work/presents")"
  sleep "$seconds"
  after="$(stat -c %s "$work/presents")"
  local rate
  rate="$(awk -v n="$((after - before))" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')"
  if [[ "$still" == still ]]; then
    local verdict="met"
    ((after == before)) || { verdict="missed"; still_missed=$((still_missed + 1)); }
    results+=("$name: $rate a second (aim 0: $verdict)")
  else
    results+=("$name: $rate a second")
  fi
}

play() {
  : >"$work/presents"
  UPSTAIRS_PRESENT_LOG="$work/presents" LD_PRELOAD="$counter" start_program --status "$@"
  xdotool windowfocus --sync "$window"
}

stop() {
  kill -0 "$game" 2>/dev/null || fail "the program ended by itself"
  kill -TERM "$game"
  wait_program
  rm -rf "$work/data"
}

start_xvfb
# The renderer SDL picks by itself, as a player's window has.
unset SDL_RENDER_DRIVER

# Floor 1: the story, the menu, the floor card, the tutorial window, play, pause.
play --floor 1 "$@"
expect "^screen: arrival, floor 1"
xdotool key --clearmodifiers Escape
expect "^screen: main menu, floor 1"
measure "main menu" moving
press_until Return "^screen: floor card, floor 1"
measure "floor card" still
press_until Return "^screen: tutorial, floor 1"
measure "tutorial window" still 4
press_until Return "^screen: playing, floor 1"
measure "floor play" moving
press_until Escape "^screen: pause, floor 1"
measure "pause window" still
stop

# Floor 29 has a hole at the hero's left: one key ends the floor.
play --floor 29 "$@"
press_until Return "^screen: floor card, floor 29"
press_until Return "^screen: playing, floor 29"
press_until Left "^screen: game over, floor 29"
measure "game-over screen" still
stop

echo "window presents ($renderer renderer, frames shown over $seconds s after each screen's arrival):"
for line in "${results[@]}"; do echo "  $line"; done
echo "still screens that showed frames: $still_missed"
