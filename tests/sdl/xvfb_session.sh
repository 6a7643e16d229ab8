# Sourced by the window program's shell tests and benches: a scratch folder
# ($work) that is removed on exit, with the program ($game) and the virtual
# display ($xvfb) killed first, whichever way the script ends; `fail` with the
# tail of every log in $work; `wait_for`; the start of Xvfb and of the
# program in its window; and the waits on the program's status lines
# (--status) and the keys that drive it. The caller sets `program` (the program's path) and
# `session_name` (the word its failures begin with) before sourcing this.
# shellcheck shell=bash disable=SC2034,SC2154 # the variables it shares with its callers

work="$(mktemp -d)"
xvfb=""
game=""
session_cleanup() {
  if [[ -n "$game" ]]; then kill -KILL "$game" 2>/dev/null || true; fi
  if [[ -n "$xvfb" ]]; then kill -TERM "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap session_cleanup EXIT

# Says what failed, with the last $fail_tail_lines (default 20) lines of
# every log, and ends the script.
fail() {
  echo "$session_name: $*" >&2
  for log in "$work"/*.log; do
    [[ -e "$log" ]] || continue
    echo "--- $(basename "$log")" >&2
    tail -n "${fail_tail_lines:-20}" "$log" >&2 || true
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

# Starts Xvfb on a display it picks itself (it writes the number to fd 3)
# and points SDL at it, with the dummy sound driver: no sound card needed.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 800x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  # Up to 30 s: a loaded machine is slow to bring up even the display.
  wait_for 300 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  export SDL_AUDIODRIVER=dummy
  # SDL's software renderer: the same pictures on every machine, with or
  # without a GL driver.
  export SDL_RENDER_DRIVER=software
  # Under the sanitizers, leaks are not looked for here: the X libraries that
  # SDL loads keep a few hundred bytes to the end and are unloaded before the
  # leak check can name them. The renderer, fonts and mixer are leak-checked
  # by sdl_tests, offscreen.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts the program on a fresh settings folder with seed 1 and the options
# given, its output in program.log and stderr.log, and waits (up to 30 s) for
# its window; sets `game` and `window`.
start_program() {
  "$program" --data-dir "$work/data" --seed 1 "$@" >"$work/program.log" 2>"$work/stderr.log" &
  game=$!
  wait_for 300 xdotool search --name '^Upstairs$' || fail "no window appeared"
  window="$(xdotool search --name '^Upstairs$' | head -n 1)"
}

# Waits for the program to end; sets `status` to its exit code.
wait_program() {
  status=0
  wait "$game" 2>/dev/null || status=$?
  game=""
}

# True once the program's output holds at least $2 (default 1) lines matching $1.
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
